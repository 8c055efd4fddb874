#pragma once
// SHA-256 over libcrypto, which takes the processor's own SHA instructions where it has them (a
// few times faster than a portable one): the upload record's digests are taken from the bytes as
// they go, and must cost nothing next to the network.
#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// The digest of bytes handed in parts.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* data, qint64 size);
    // The 32 bytes of the digest of everything added; the digest starts anew afterwards.
    QByteArray result();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The digest of a file's bytes; empty when it cannot be opened or read.
QByteArray sha256OfFile(const QString& path);

} // namespace platform
