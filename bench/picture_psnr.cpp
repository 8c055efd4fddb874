// Compares two built galleries: every JPEG file under the first folder against the file of the same
// name under the second, decoded, by peak signal-to-noise ratio; every other file byte for byte.
// Prints every picture under 45 dB, the lowest ratio with its file, and every file that is missing, differs
// in size or (not a JPEG) differs in a byte. Exit status 1 when any file is missing or differs other than by
// its pixels.
//
// picture_psnr <gallery folder> <earlier gallery folder>
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: picture_psnr <gallery folder> <earlier gallery folder>\n");
        return 2;
    }
    const QDir mine(args[0]);
    const QDir earlier(args[1]);
    double lowest = INFINITY;
    QString lowestName;
    int pictures = 0;
    int others = 0;
    bool differs = false;
    QDirIterator it(mine.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = mine.relativeFilePath(path);
        const auto a = platform::loadFile(path);
        const auto b = platform::loadFile(earlier.filePath(name));
        if (!a || !b) {
            std::printf("missing or unreadable: %s\n", qPrintable(name));
            differs = true;
            continue;
        }
        if (!name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) {
            ++others;
            if (*a != *b) {
                std::printf("differs: %s\n", qPrintable(name));
                differs = true;
            }
            continue;
        }
        const auto p = platform::decodeJpeg(*a);
        const auto q = platform::decodeJpeg(*b);
        if (!p || !q || p->width() != q->width() || p->height() != q->height()) {
            std::printf("not the same size: %s\n", qPrintable(name));
            differs = true;
            continue;
        }
        ++pictures;
        const double db = platform::psnr(*p, *q);
        if (db < 45)
            std::printf("%.2f dB: %s\n", db, qPrintable(name));
        if (db < lowest) {
            lowest = db;
            lowestName = name;
        }
    }
    std::printf("%d pictures, lowest PSNR %.2f dB (%s); %d other files %s\n", pictures, lowest,
                qPrintable(lowestName), others, differs ? "NOT all the same" : "byte for byte the same");
    return differs ? 1 : 0;
}
