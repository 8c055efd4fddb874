// Type, size and depth from the first bytes of any file (GIF, JPEG, PNG, BMP headers).
#include "FuzzInput.h"
#include "picture/modImageInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::writeInput(data, size, QStringLiteral("input.pic"));
    QString typeName;
    int width = 0, height = 0, depth = 0;
    modImageInfo::GetImageInfo(path, typeName, width, height, depth);
    return 0;
}
