// The EXIF reader on any file: segment walk, TIFF block, IFD chains and value decoding.
#include "FuzzInput.h"
#include "picture/modEXIF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::writeInput(data, size, QStringLiteral("input.jpg"));
    modEXIF::ReadEXIF(path);
    // What the picture list reads of every file.
    QString name, value;
    for (int id : {modEXIF::IdManufacturer, modEXIF::IdModel, modEXIF::IdGenerationDate})
        modEXIF::GetEXIFEntry(id, name, value);
    modEXIF::FormatEXIFDate(value);
    return 0;
}
