/*
 * Wraps a libcrypto digest context that takes bytes in parts, and digests whole files through it.
 * The context is set up in the constructor and again after each result, so add may be called at
 * any time.
 */
#include "platform/Sha256.h"

#include <QFile>

#include <openssl/evp.h>

#include <new>

namespace platform {

struct Sha256::Impl {
    EVP_MD_CTX* context = nullptr;
};

Sha256::Sha256() : m_impl(std::make_unique<Impl>()) {
    m_impl->context = EVP_MD_CTX_new();
    // Without memory for the context nothing could be digested at all.
    if (!m_impl->context || EVP_DigestInit_ex(m_impl->context, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(m_impl->context);
}

void Sha256::add(const char* data, qint64 size) {
    if (size > 0)
        EVP_DigestUpdate(m_impl->context, data, static_cast<size_t>(size));
}

QByteArray Sha256::result() {
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_impl->context, reinterpret_cast<unsigned char*>(digest.data()), &length);
    // The buffer has room for libcrypto's longest digest; SHA-256 fills 32 bytes of it.
    digest.truncate(static_cast<qsizetype>(length));
    // A finalised context takes no more data until it is initialised again.
    EVP_DigestInit_ex(m_impl->context, EVP_sha256(), nullptr);
    return digest;
}

QByteArray sha256OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Sha256 digest;
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        // A failed read drops what was digested so far: a partial digest would pass for the
        // file's.
        if (got < 0)
            return {};
        if (got == 0)
            break;
        digest.add(buffer.constData(), got);
    }
    return digest.result();
}

} // namespace platform
