// Makes a repeatable folder of photo-like JPEG files for the picture benchmark: smooth light
// gradients, soft shapes and sensor-like noise, so the files compress like real photographs.
// Every fourth picture stands upright. Usage: make_pictures <folder> [count] [width] [height] [quality]
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QDir>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Paints each picture in memory from a seed, then encodes it and writes it to the folder, one at a
// time. The main loop derives the seed from the picture's index, so the same index and size give
// the same pixels however many files are asked for. Random draws come in a fixed order, so adding
// or moving one changes everything drawn after it.
platform::Picture photoLike(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Xorshift never leaves a state of zero; the + 1 keeps seed 0 from starting there.
    std::uint32_t noiseState = seed * 2654435761u + 1;
    auto noise = [&noiseState] {
        // xorshift: fast, repeatable sensor-like noise of about +-8 levels.
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return static_cast<int>(noiseState % 17) - 8;
    };
    struct Blob {
        double x, y, r, strength[3];
    } blobs[12];
    for (auto& b : blobs) {
        // The radius is 5 to 30 percent of the shorter side: 100 to 600 pixels at 3000 x 2000.
        b = {unit(rng) * w, unit(rng) * h, (0.05 + 0.25 * unit(rng)) * std::min(w, h), {}};
        for (double& s : b.strength)
            s = 140 * (unit(rng) - 0.5);
    }
    const double base[3] = {60 + 120 * unit(rng), 60 + 120 * unit(rng), 60 + 120 * unit(rng)};
    platform::Picture p = *platform::Picture::create(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = p.rowFromTop(y);
        for (int x = 0; x < w; ++x) {
            double c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = base[k] + 50.0 * (x - w / 2.0) / w - 40.0 * (y - h / 2.0) / h;
            for (const auto& b : blobs) {
                // Squared distance in units of the blob's radius, which needs no square root.
                const double d2 = ((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y)) / (b.r * b.r);
                // Beyond three radii the blob is skipped to save time. At the cut-off the falloff
                // is 1 / (10 * 10) = 0.01, so a strength of 70 drops out by just 0.7 levels and
                // leaves no visible edge.
                if (d2 < 9.0) {
                    const double fall = 1.0 / ((1.0 + d2) * (1.0 + d2));
                    for (int k = 0; k < 3; ++k)
                        c[k] += b.strength[k] * fall;
                }
            }
            // Fine texture: a few stripes and per-pixel noise.
            const double texture = 10.0 * std::sin(x * 0.21 + y * 0.05) * std::sin(y * 0.17);
            // Noise is drawn anew for each channel, so the grain is coloured, while the texture
            // shifts all three alike.
            for (int k = 0; k < 3; ++k) {
                const double v = c[k] + texture + noise();
                // Channels are stored in reverse, k = 0 in the pixel's third byte. The clamp must
                // precede the cast, since converting an out-of-range double is undefined.
                row[x * 3 + (2 - k)] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
            }
        }
    }
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [count=100] [width=3000] [height=2000] [quality=90]\n",
                     argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    const int width = argc > 3 ? std::atoi(argv[3]) : 3000;
    const int height = argc > 4 ? std::atoi(argv[4]) : 2000;
    const int quality = argc > 5 ? std::atoi(argv[5]) : 90;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const bool upright = i % 4 == 3;
        const platform::Picture p = photoLike(upright ? height : width, upright ? width : height, 1000u + i);
        QString error;
        const auto bytes = platform::encodeJpeg(p, platform::JpegOptions{quality, 0, false}, &error);
        // Numbers start at 1 and are padded to three digits, so name order matches creation order
        // up to photo999.jpg.
        const QString name =
            QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0')));
        // The encoder's result is tested first, so a failed encode is never dereferenced. The
        // first failure ends the run and leaves earlier files in place.
        if (!bytes || !platform::storeFile(name, *bytes, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            return 1;
        }
        std::printf("%s (%lld bytes)\n", qPrintable(name), static_cast<long long>(bytes->size()));
    }
    return 0;
}
