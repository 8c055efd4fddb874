#pragma once
// What makes a build's thumbnails and resized pictures, as a build record names it: the program's
// version and a digest of the files the picture steps make of a small reference photo. The reference
// is made the first time the maker is asked for, with the decoder, scaler and encoder in use, so a
// change anywhere on the way from a photo to its files (the program's own code, or a JPEG library
// that codes the same settings into other bytes) gives another maker. Files of another maker are not
// what this program makes of their photos: an only-new build makes them again.
#include <QByteArray>

namespace generator {

// The hexadecimal SHA-256 of the reference photo's outputs: a photo stored upright and the same
// photo stored on its side, each made into a thumbnail and a picture in one pass and alone, with
// and without the optimise option, at three qualities.
QByteArray referenceOutputsDigest();

// The program's version and the reference digest, as one line of text without tabs or line ends;
// made once per process.
QByteArray outputMaker();

} // namespace generator
