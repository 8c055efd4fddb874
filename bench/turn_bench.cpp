// Times the picture page's turn and flip commands on the working picture.
//
// turn_bench right|left|mirror|flip [width] [height] [repeats]: a picture of that size (6001 x 3999
// by default, a 24-megapixel photo with odd sides) made the working picture, then the command given
// that many times (5 by default). Prints the time per command and a checksum of the result, so two
// builds can be compared for their pixels as well as their time.
#include "picture/clsPictureEx.h"

#include <QElapsedTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "right";
    const int width = argc > 2 ? std::atoi(argv[2]) : 6001;
    const int height = argc > 3 ? std::atoi(argv[3]) : 3999;
    const int repeats = argc > 4 ? std::atoi(argv[4]) : 5;
    int type = clsPictureEx::RotateImage;
    int flipDirection = 0;
    int rotateDirection = 0;
    if (std::strcmp(command, "right") == 0) {
        rotateDirection = 1;
    } else if (std::strcmp(command, "left") == 0) {
        rotateDirection = 0;
    } else if (std::strcmp(command, "mirror") == 0 || std::strcmp(command, "flip") == 0) {
        type = clsPictureEx::FlipImage;
        flipDirection = std::strcmp(command, "mirror") == 0 ? 1 : 0;
    } else {
        std::fprintf(stderr, "usage: turn_bench right|left|mirror|flip [width] [height] [repeats]\n");
        return 2;
    }
    if (width < 1 || height < 1 || repeats < 1) {
        std::fprintf(stderr, "usage: turn_bench right|left|mirror|flip [width] [height] [repeats]\n");
        return 2;
    }
    auto picture = platform::Picture::create(width, height);
    if (!picture)
        return 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture->rowFromBottom(y);
        for (int k = 0; k < picture->bytesPerLine(); ++k)
            row[k] = static_cast<std::uint8_t>((y * 7 + k * 13) ^ (k >> 3));
    }
    clsPictureEx working;
    working.setPicture(std::move(*picture));

    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < repeats; ++r)
        if (!working.ProcessImage(type, 0, flipDirection, rotateDirection))
            return 1;
    const double ms = clock.nsecsElapsed() / 1e6 / repeats;

    const platform::Picture& result = working.buffer();
    std::uint64_t sum = 1469598103934665603ull;
    for (int y = 0; y < result.height(); ++y) {
        const std::uint8_t* row = result.rowFromBottom(y);
        for (int k = 0; k < result.bytesPerLine(); ++k)
            sum = (sum ^ row[k]) * 1099511628211ull;
    }
    std::printf("%s %dx%d: %.1f ms per command, result %dx%d, checksum %016llx\n", command, width, height, ms,
                result.width(), result.height(), static_cast<unsigned long long>(sum));
    return 0;
}
