#pragma once
// Photos stored on their side: cameras keep the sensor's rows and say in the Exif orientation tag
// how the picture is to be turned or mirrored to stand upright. Everything the program shows or
// builds from a photo is the upright picture: read the orientation once from the file's start,
// decode, then turn the decoded (or decoded and scaled) picture with upright().
//
// The eight orientations, by how the stored picture lies:
//   1 upright            2 mirrored left-right      3 turned half round     4 mirrored top-bottom
//   5 mirrored along the diagonal from top left (rows become columns)
//   6 to be turned a quarter clockwise              7 mirrored along the other diagonal
//   8 to be turned a quarter counter-clockwise
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace platform {

// How much of a file's start the orientation is looked for in: the Exif segment comes before the
// picture data, behind at most a JFIF and one more application segment (each at most 64 KiB). Every
// reader looks at exactly these bytes, so the shown picture and the size stated for it agree.
constexpr qint64 kOrientationHeadBytes = 3 * 65536 + 16;

// The orientation stated by a JPEG file's Exif segment (the first application segment 1 that starts
// with "Exif" before the first scan, within the file's first kOrientationHeadBytes): IFD0's
// orientation field, a single SHORT from 1 to 8. Anything else is 1 (as stored): no such segment or
// field, a field of another type or count, a value out of range, a byte order or offset that does not
// hold, a block cut short. head is the file or its start.
int jpegOrientation(const QByteArray& head);

// The same from an open file at its start; the position is left where it was.
int jpegOrientation(QIODevice& file);

// Whether the upright picture's width is the stored height (orientations 5 to 8).
bool swapsSides(int orientation);

// The upright size of a picture stored at size stored.
PictureSize uprightSize(PictureSize stored, int orientation);

// For a decoder that is told the stored size and asked for a stored size: target is told the upright
// size and answers with the upright size wanted; the answer is turned back for the decoder.
TargetSize storedTarget(const TargetSize& target, int orientation);

// The one home of quarter turns and mirrors, for photos turned upright and for the user's turn and
// flip commands alike: the picture turned and mirrored as orientation says of a stored picture.
// Orientations 2 to 4 (and 1, and values out of range, which leave it as it is) work in the picture's
// own memory (a flip top-bottom moves whole rows, padding included); 5 to 8 make the turned picture
// (its padding 0) and then let the old one go, so two copies are held only while the turn runs.
// False, and the picture as it was, when the memory for the turned picture cannot be had.
bool turn(Picture& picture, int orientation, QString* error = nullptr);

// The orientations that are the user's commands on the shown picture.
constexpr int kMirrorLeftRight = 2;
constexpr int kFlipTopBottom = 4;
constexpr int kQuarterTurnRight = 6;
constexpr int kQuarterTurnLeft = 8;

// The stored picture turned and mirrored to stand upright (see turn); empty when the memory for the
// turned picture cannot be had, and the stored picture is then let go.
std::optional<Picture> upright(Picture&& stored, int orientation, QString* error = nullptr);

} // namespace platform
