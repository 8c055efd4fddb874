#include "platform/JpegCoder.h"

#include "platform/AreaScale.h"
#include "platform/BlockMemory.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// jerror.h needs jpeglib.h (and the configuration it pulls in) first.
#include <jpeglib.h>

#include <jerror.h>

// libjpeg reports fatal errors through error_exit, whose default ends the process. Ours jumps back
// to the function that started the work. The functions that call setjmp keep every C++ object with
// a destructor outside their own frame (in a job passed by reference), so the jump skips nothing
// that needs cleaning up; libjpeg's own memory goes with jpeg_destroy_*.

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings that mean picture data is missing or damaged: the decoder would go on and fill the
// picture with grey or garbage, which must never end up in a gallery.
bool losesPictureData(int code) {
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

void emitMessage(j_common_ptr cinfo, int level) {
    // Trace messages (level >= 0) and harmless warnings are dropped silently.
    if (level < 0 && losesPictureData(cinfo->err->msg_code))
        errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

void installErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.emit_message = emitMessage;
    err.pub.output_message = outputMessage;
    err.message[0] = '\0';
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString tooBig(long long width, long long height) {
    return QStringLiteral("The picture is too big (%1 x %2 pixels).").arg(width).arg(height);
}

// A stored CMYK pixel turned into blue, green, red. Adobe's files keep the ink amounts inverted
// (255 = no ink); others keep them straight.
inline void cmykToBgr(const std::uint8_t* in, std::uint8_t* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        out[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// libjpeg keeps the coefficients of a picture that comes in several scans (progressive) in block
// arrays as big as the picture, which its memory manager clears row by row on first use, in memory
// that is itself fresh from the system and cleared by it page by page: the same tens of megabytes
// cleared twice per picture. The decoder's methods for these arrays are replaced: every array of the
// picture lies in one block taken from the system (BlockMemory), which reads as zeros already, or
// handed on from an earlier picture by the caller's pool, whose rows are cleared as they are first
// used. An array's record lives in libjpeg's image pool; the block belongs to the decode job.
struct BlockArray {
    JBLOCKARRAY rows = nullptr; // one pointer per row of blocks, set when the arrays are realised
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rowCount = 0;
    JDIMENSION maxAccess = 0;
    JDIMENSION firstUnwrittenRow = 0;
    JDIMENSION firstUnclearedRow = 0; // rows from here on may hold an earlier picture's coefficients
    bool preZero = false;
    BlockArray* next = nullptr;
};

struct WholePictureArrays {
    BlockArray* first = nullptr;
    BlockPool* pool = nullptr; // where the block comes from and goes back to; none: the system
    MemoryBlock block;
    void (*realizeOthers)(j_common_ptr) = nullptr; // libjpeg's own, for its sample arrays
    WholePictureArrays() = default;
    WholePictureArrays(const WholePictureArrays&) = delete;
    WholePictureArrays& operator=(const WholePictureArrays&) = delete;
    ~WholePictureArrays() {
        if (pool)
            pool->give(block);
        else
            unmapBlock(block);
    }
};

// A source that reads the file as libjpeg asks for more, in pieces of a fixed buffer. Its end, or a
// failed read, gives libjpeg the same made-up end of picture as its memory source does at the end of
// the bytes, with the same warning (which our handler makes an error).
struct DeviceSource {
    jpeg_source_mgr pub;
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer;
    bool readFailed = false;
};

void initDeviceSource(j_decompress_ptr) {}

boolean fillDeviceBuffer(j_decompress_ptr cinfo) {
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    auto* source = reinterpret_cast<DeviceSource*>(cinfo->src);
    const qint64 got = source->device->read(reinterpret_cast<char*>(source->buffer.data()),
                                            static_cast<qint64>(source->buffer.size()));
    if (got <= 0) {
        source->readFailed = got < 0;
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->pub.next_input_byte = kEndOfImage;
        source->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    source->pub.next_input_byte = source->buffer.data();
    source->pub.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void skipDeviceData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        (*source->fill_input_buffer)(cinfo);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void termDeviceSource(j_decompress_ptr) {}

struct DecodeJob {
    const QByteArray* bytes = nullptr;
    DeviceSource* source = nullptr; // read from a file instead of bytes
    // The sizes to resample to, each into its own picture in one pass; none: decode at full size.
    std::vector<const TargetSize*> targetSizes;
    std::vector<PictureSize> targets; // what targetSizes gave for the full-size picture
    // A size the scale is chosen for as well, though no picture is made at it; none when null.
    const TargetSize* alsoCovered = nullptr;
    std::optional<PictureSize> coveredToo;
    // The decode scale in eighths (8: full size). With target sizes and no full-size picture kept,
    // it is chosen from the largest target instead.
    int eighths = 8;
    int cover = kCloseCover; // see jpegDecodeScale
    // With target sizes: the full-size picture is kept as well, and the scalers read its rows.
    bool keepWhole = false;
    bool headerOnly = false;
    PictureSize decoded;
    qint64 wholePictureBytes = 0;                 // header only: see jpegWholePictureBytes
    std::optional<Picture> picture;               // full size
    Picture recycled;                             // memory for the full-size picture, when it fits
    std::vector<std::unique_ptr<Picture>> scaled; // one per target size; the scalers write into them
    // For a picture to be shown: the first of them made in the memory of recycledScaled when that
    // fits, else on large pages.
    bool scaledForView = false;
    Picture recycledScaled;
    std::vector<std::uint8_t> cmykRow;
    std::vector<std::uint8_t> ring;
    int ringRows = 0;
    std::vector<std::unique_ptr<AreaScaler>> scalers;
    QString error;
    // With the full-size picture kept: the scalers run on a thread of their own behind the decode,
    // which counts the rows it has finished.
    std::thread scaling;
    std::atomic<int> rowsDecoded{0};
    WholePictureArrays arrays;

    // Lets the scalers finish (on rows left undefined when the decode failed) and waits for them.
    void endScaling() {
        if (!scaling.joinable())
            return;
        rowsDecoded.store(std::numeric_limits<int>::max(), std::memory_order_release);
        rowsDecoded.notify_all();
        scaling.join();
    }
    ~DecodeJob() { endScaling(); }
};

WholePictureArrays& arraysOf(j_common_ptr cinfo) {
    return static_cast<DecodeJob*>(cinfo->client_data)->arrays;
}

jvirt_barray_ptr requestBlockArray(j_common_ptr cinfo, int poolId, boolean preZero, JDIMENSION blocksPerRow,
                                   JDIMENSION rowCount, JDIMENSION maxAccess) {
    // The decoder asks for its arrays for one image only, as libjpeg's own manager demands too.
    if (poolId != JPOOL_IMAGE)
        ERREXIT1(cinfo, JERR_BAD_POOL_ID, poolId);
    void* memory = (*cinfo->mem->alloc_small)(cinfo, JPOOL_IMAGE, sizeof(BlockArray));
    WholePictureArrays& arrays = arraysOf(cinfo);
    auto* array = new (memory) BlockArray{};
    array->blocksPerRow = blocksPerRow;
    array->rowCount = rowCount;
    array->maxAccess = maxAccess;
    array->firstUnclearedRow = rowCount;
    array->preZero = preZero != FALSE;
    array->next = arrays.first;
    arrays.first = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void realizeBlockArrays(j_common_ptr cinfo) {
    WholePictureArrays& arrays = arraysOf(cinfo);
    arrays.realizeOthers(cinfo);
    constexpr std::size_t kMost = std::size_t{1} << 46;
    std::size_t total = 0;
    for (const BlockArray* a = arrays.first; a; a = a->next) {
        const std::size_t rowBytes = std::size_t{a->blocksPerRow} * sizeof(JBLOCK);
        if (a->rows || rowBytes == 0 || a->rowCount == 0)
            continue;
        if (a->rowCount > (kMost - total) / rowBytes)
            ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
        total += rowBytes * a->rowCount;
    }
    if (total == 0)
        return;
    arrays.block = arrays.pool ? arrays.pool->take(total) : mapZeroedBlock(total);
    if (!arrays.block.data)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 11);
    std::uint8_t* at = arrays.block.data;
    for (BlockArray* a = arrays.first; a; a = a->next) {
        const std::size_t rowBytes = std::size_t{a->blocksPerRow} * sizeof(JBLOCK);
        if (a->rows || rowBytes == 0 || a->rowCount == 0)
            continue;
        a->rows = static_cast<JBLOCKARRAY>(
            (*cinfo->mem->alloc_large)(cinfo, JPOOL_IMAGE, std::size_t{a->rowCount} * sizeof(JBLOCKROW)));
        for (JDIMENSION r = 0; r < a->rowCount; ++r, at += rowBytes)
            a->rows[r] = reinterpret_cast<JBLOCKROW>(at);
        if (a->preZero && !arrays.block.zeroed)
            a->firstUnclearedRow = 0;
    }
}

JBLOCKARRAY accessBlockArray(j_common_ptr cinfo, jvirt_barray_ptr ptr, JDIMENSION startRow,
                             JDIMENSION rowCount, boolean writable) {
    auto* array = reinterpret_cast<BlockArray*>(ptr);
    const JDIMENSION endRow = startRow + rowCount;
    if (endRow < startRow || endRow > array->rowCount || rowCount > array->maxAccess || !array->rows)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    // Rows are written in order. Rows not written yet read as zeros in an array asked for cleared;
    // in any other, reading them is a fault of the caller, as with libjpeg's own arrays.
    if (array->firstUnwrittenRow < endRow) {
        if (writable) {
            if (array->firstUnwrittenRow < startRow)
                ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
            array->firstUnwrittenRow = endRow;
        } else if (!array->preZero) {
            ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
        }
    }
    // Cleared just before first use, while the rows go into the cache anyway.
    if (array->firstUnclearedRow < endRow) {
        const std::size_t rowBytes = std::size_t{array->blocksPerRow} * sizeof(JBLOCK);
        std::memset(array->rows[array->firstUnclearedRow], 0, (endRow - array->firstUnclearedRow) * rowBytes);
        array->firstUnclearedRow = endRow;
    }
    return array->rows + startRow;
}

// Our arrays in place of libjpeg's: between reading the header and starting the decompression,
// before the decoder asks for any.
void useBlockArrays(jpeg_decompress_struct& cinfo, DecodeJob& job) {
    cinfo.client_data = &job;
    job.arrays.realizeOthers = cinfo.mem->realize_virt_arrays;
    cinfo.mem->request_virt_barray = requestBlockArray;
    cinfo.mem->realize_virt_arrays = realizeBlockArrays;
    cinfo.mem->access_virt_barray = accessBlockArray;
}

// Pieces of the decode that allocate C++ objects; they run inside the jump frame but catch their own
// exceptions, so nothing is thrown through libjpeg.
// Asks every target size for the full-size picture: the placement and every size worked out from it
// are those of the picture as stored, whatever scale it is then decoded at.
bool chooseTargets(DecodeJob& job) {
    try {
        for (const TargetSize* targetSize : job.targetSizes) {
            const std::optional<PictureSize> target = (*targetSize)(job.decoded);
            if (!target) {
                job.error = QStringLiteral("No size was given for the picture.");
                return false;
            }
            job.targets.push_back(*target);
        }
        if (job.alsoCovered && *job.alsoCovered)
            job.coveredToo = (*job.alsoCovered)(job.decoded);
        return true;
    } catch (const std::bad_alloc&) {
        job.error = QStringLiteral("Not enough memory to decode the picture.");
        return false;
    }
}

// The width and height of the largest target, each taken apart.
PictureSize largestTarget(const std::vector<PictureSize>& targets) {
    PictureSize largest;
    for (const PictureSize& t : targets) {
        largest.width = std::max(largest.width, t.width);
        largest.height = std::max(largest.height, t.height);
    }
    return largest;
}

bool prepareOutput(DecodeJob& job, int width, int height, bool cmyk) {
    try {
        if (cmyk)
            job.cmykRow.resize(static_cast<std::size_t>(width) * 4);
        if (job.targetSizes.empty() || job.keepWhole) {
            job.picture = Picture::create(width, height, std::move(job.recycled), &job.error);
            if (!job.picture)
                return false;
        }
        for (const PictureSize& target : job.targets) {
            auto picture = job.scaledForView && job.scaled.empty()
                               ? Picture::createOnLargePages(target.width, target.height,
                                                             std::move(job.recycledScaled), &job.error)
                               : Picture::create(target.width, target.height, &job.error);
            if (!picture)
                return false;
            job.scaled.push_back(std::make_unique<Picture>(std::move(*picture)));
            // Decoded at a reduced scale, each pixel stands for a square of the picture at full size.
            const int span = 8 / job.eighths;
            const bool reduced = span > 1 && (job.decoded.width + span - 1) / span == width &&
                                 (job.decoded.height + span - 1) / span == height;
            job.scalers.push_back(reduced
                                      ? std::make_unique<AreaScaler>(job.decoded.width, job.decoded.height,
                                                                     span, *job.scaled.back())
                                      : std::make_unique<AreaScaler>(width, height, *job.scaled.back()));
            job.ringRows = std::max(job.ringRows, job.scalers.back()->maxRowsAtOnce());
        }
        if (!job.keepWhole)
            job.ring.resize(static_cast<std::size_t>(job.ringRows) * width * 3);
        return true;
    } catch (const std::bad_alloc&) {
        job.error = QStringLiteral("Not enough memory to decode the picture.");
        return false;
    }
}

// Reads the next scanline into out as blue, green, red.
void readRow(jpeg_decompress_struct& cinfo, DecodeJob& job, std::uint8_t* out, bool cmyk, bool inverted) {
    if (cmyk) {
        JSAMPROW row = job.cmykRow.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        cmykToBgr(job.cmykRow.data(), out, static_cast<int>(cinfo.output_width), inverted);
    } else {
        JSAMPROW row = out;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
}

// Decodes the next rows (up to 16 at once) into the full-size picture.
void readNextRows(jpeg_decompress_struct& cinfo, DecodeJob& job, bool cmyk, bool inverted) {
    Picture& picture = *job.picture;
    if (cmyk) {
        readRow(cinfo, job, picture.rowFromTop(static_cast<int>(cinfo.output_scanline)), true, inverted);
        return;
    }
    JSAMPROW rows[16];
    const int first = static_cast<int>(cinfo.output_scanline);
    const int count = std::min<int>(16, static_cast<int>(cinfo.output_height) - first);
    for (int k = 0; k < count; ++k)
        rows[k] = picture.rowFromTop(first + k);
    jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
}

// Makes every scaler's rows. With several scalers, the one whose next target row starts lowest goes
// next, so the source rows are asked for in order.
template <class RowSource> void runScalers(DecodeJob& job, RowSource&& rowSource) {
    for (;;) {
        AreaScaler* lowest = nullptr;
        for (const auto& scaler : job.scalers)
            if (!scaler->finished() && (!lowest || scaler->nextSourceRow() < lowest->nextSourceRow()))
                lowest = scaler.get();
        if (!lowest)
            break;
        lowest->step(rowSource);
    }
}

// Starts the scalers on a thread of their own; they read rows of the full-size picture as soon as
// the decode has finished them, so the smaller copies cost the caller next to no time. False when
// no thread could be had.
bool startScaling(DecodeJob& job) {
    try {
        job.scaling = std::thread([&job] {
            runScalers(job, [&job](int r) {
                for (int done = job.rowsDecoded.load(std::memory_order_acquire); done <= r;
                     done = job.rowsDecoded.load(std::memory_order_acquire))
                    job.rowsDecoded.wait(done, std::memory_order_acquire);
                return static_cast<const std::uint8_t*>(job.picture->rowFromTop(r));
            });
        });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void readAllRows(jpeg_decompress_struct& cinfo, DecodeJob& job, bool cmyk, bool inverted) {
    if (!job.scalers.empty() && !startScaling(job)) {
        // The scalers read rows of the full-size picture while they are fresh in the cache.
        runScalers(job, [&](int r) {
            while (static_cast<int>(cinfo.output_scanline) <= r)
                readNextRows(cinfo, job, cmyk, inverted);
            return static_cast<const std::uint8_t*>(job.picture->rowFromTop(r));
        });
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        readNextRows(cinfo, job, cmyk, inverted);
        if (job.scaling.joinable()) {
            job.rowsDecoded.store(static_cast<int>(cinfo.output_scanline), std::memory_order_release);
            job.rowsDecoded.notify_one();
        }
    }
}

void readRowsScaled(jpeg_decompress_struct& cinfo, DecodeJob& job, bool cmyk, bool inverted) {
    // Rows are decoded on demand into a ring just big enough for the rows of one target row. The
    // scaler whose next target row starts lowest goes next: the rows it asks for reach at most its
    // own row count past the start of every other scaler's next row, so the ring of the largest row
    // count still holds every row that some scaler has yet to use.
    const int ringRows = job.ringRows;
    const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * 3;
    std::uint8_t* ring = job.ring.data();
    runScalers(job, [&](int r) {
        while (static_cast<int>(cinfo.output_scanline) <= r) {
            const int next = static_cast<int>(cinfo.output_scanline);
            readRow(cinfo, job, ring + (next % ringRows) * rowBytes, cmyk, inverted);
        }
        return static_cast<const std::uint8_t*>(ring + (r % ringRows) * rowBytes);
    });
    // Every source row is used by some target row, so this only finishes the file's end.
    while (cinfo.output_scanline < cinfo.output_height)
        readRow(cinfo, job, ring, cmyk, inverted);
}

bool runDecode(DecodeJob& job) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = &err.pub;
    installErrorManager(err);
    if (setjmp(err.jump)) {
        job.error = QString::fromLocal8Bit(err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    if (job.source) {
        jpeg_source_mgr& source = job.source->pub;
        source.init_source = initDeviceSource;
        source.fill_input_buffer = fillDeviceBuffer;
        source.skip_input_data = skipDeviceData;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = termDeviceSource;
        source.bytes_in_buffer = 0;
        source.next_input_byte = nullptr;
        cinfo.src = &source;
    } else {
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(job.bytes->constData()),
                     static_cast<unsigned long>(job.bytes->size()));
    }
    jpeg_read_header(&cinfo, TRUE);
    job.decoded = PictureSize{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
    if (job.headerOnly) {
        // libjpeg keeps every block's coefficients when the first scan does not hold every
        // component in full: 64 coefficients of two bytes, blocks padded to whole units.
        if (cinfo.progressive_mode || cinfo.comps_in_scan < cinfo.num_components) {
            for (int c = 0; c < cinfo.num_components; ++c) {
                const jpeg_component_info& comp = cinfo.comp_info[c];
                const auto padded = [](qint64 blocks, int unit) { return (blocks + unit - 1) / unit * unit; };
                job.wholePictureBytes += padded(comp.width_in_blocks, comp.h_samp_factor) *
                                         padded(comp.height_in_blocks, comp.v_samp_factor) * 64 * 2;
            }
        }
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // Refuse before libjpeg or we take any memory for the pixels.
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        job.error = tooBig(cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool inverted = cmyk && cinfo.saw_Adobe_marker;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.dct_method = JDCT_ISLOW;
    if (!chooseTargets(job)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!job.targets.empty() && !job.keepWhole) {
        std::vector<PictureSize> chosenFor = job.targets;
        if (job.coveredToo)
            chosenFor.push_back(*job.coveredToo);
        job.eighths = jpegDecodeScale(job.decoded, largestTarget(chosenFor), job.cover);
    }
    cinfo.scale_num = static_cast<unsigned>(job.eighths);
    cinfo.scale_denom = 8;
    useBlockArrays(cinfo, job);
    jpeg_start_decompress(&cinfo);
    if (!prepareOutput(job, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       cmyk)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!job.scalers.empty() && !job.keepWhole)
        readRowsScaled(cinfo, job, cmyk, inverted);
    else
        readAllRows(cinfo, job, cmyk, inverted);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool decodeFromSource(DecodeJob& job, QString* error) {
    const bool decoded = runDecode(job);
    job.endScaling();
    if (!decoded) {
        setError(error, job.error);
        return false;
    }
    return true;
}

bool decode(DecodeJob& job, const QByteArray& bytes, QString* error) {
    if (bytes.isEmpty()) {
        setError(error, QStringLiteral("The file is empty."));
        return false;
    }
    job.bytes = &bytes;
    return decodeFromSource(job, error);
}

// Destination manager that grows a QByteArray.
struct ByteArrayDestination {
    jpeg_destination_mgr pub;
    QByteArray* out;
};

bool growOutput(ByteArrayDestination& dest) {
    const qsizetype old = dest.out->size();
    try {
        dest.out->resize(old * 2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    dest.pub.next_output_byte = reinterpret_cast<JOCTET*>(dest.out->data()) + old;
    dest.pub.free_in_buffer = static_cast<std::size_t>(dest.out->size() - old);
    return true;
}

void initDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET*>(dest->out->data());
    dest->pub.free_in_buffer = static_cast<std::size_t>(dest->out->size());
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    if (!growOutput(*dest))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    dest->out->resize(dest->out->size() - static_cast<qsizetype>(dest->pub.free_in_buffer));
}

struct EncodeJob {
    const Picture* picture = nullptr;
    JpegOptions options;
    QByteArray out;
    QString error;
};

bool runEncode(EncodeJob& job) {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    ByteArrayDestination dest;
    cinfo.err = &err.pub;
    installErrorManager(err);
    if (setjmp(err.jump)) {
        job.error = QString::fromLocal8Bit(err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyOutputBuffer;
    dest.pub.term_destination = termDestination;
    dest.out = &job.out;
    cinfo.dest = &dest.pub;

    const Picture& picture = *job.picture;
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // The defaults already give YCbCr with a JFIF header; the sampling is set here because the
    // galleries rely on it: luminance 2 x 2, both colour components 1 x 1 (4:2:0).
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    jpeg_set_quality(&cinfo, std::clamp(job.options.quality, 0, 100), TRUE);
    cinfo.smoothing_factor = std::clamp(job.options.smoothing, 0, 100);
    cinfo.optimize_coding = job.options.optimizeCoding ? TRUE : FALSE;
    cinfo.dct_method = JDCT_ISLOW;

    jpeg_start_compress(&cinfo, TRUE);
    JSAMPROW rows[16];
    while (cinfo.next_scanline < cinfo.image_height) {
        const int first = static_cast<int>(cinfo.next_scanline);
        const int count = std::min<int>(16, picture.height() - first);
        for (int k = 0; k < count; ++k)
            rows[k] = const_cast<JSAMPROW>(picture.rowFromTop(first + k));
        jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

std::optional<PictureSize> readJpegSize(const QByteArray& bytes, QString* error) {
    if (bytes.isEmpty()) {
        setError(error, QStringLiteral("The file is empty."));
        return std::nullopt;
    }
    DecodeJob job;
    job.bytes = &bytes;
    job.headerOnly = true;
    if (!runDecode(job)) {
        setError(error, job.error);
        return std::nullopt;
    }
    return job.decoded;
}

std::optional<qint64> jpegWholePictureBytes(const QByteArray& head) {
    DecodeJob job;
    job.headerOnly = true;
    if (!decode(job, head, nullptr))
        return std::nullopt;
    return job.wholePictureBytes;
}

namespace {

// Whether a side of length photo, decoded at eighths / 8, is fit to be area-averaged to target: it
// covers the target cover times over, or an exact whole number of times. The decoded pixels that a
// target cell's edge cuts, each standing for the mean of a square of the photo, are what takes the
// result away from the photo's own mean; the more decoded pixels a cell spans, the less they weigh,
// and a cell of exactly whole ones cuts none.
bool fitSide(qint64 photo, qint64 target, int eighths, int cover) {
    const qint64 scaled = photo * eighths; // the decoded length, in eighths of a pixel
    return scaled >= qint64{cover} * 8 * target || (target > 0 && scaled % (8 * target) == 0);
}

} // namespace

int jpegDecodeScale(PictureSize photo, PictureSize largestTarget, int cover) {
    // Exact products, no rounding. The scales between (3/8, 5/8 ...) are left out: libjpeg has no
    // fast transform for them, and they would save little over the next larger of these.
    cover = std::max(cover, 1);
    for (const int eighths : {1, 2, 4}) { // 8 / eighths must be whole (see prepareOutput)
        if (fitSide(photo.width, largestTarget.width, eighths, cover) &&
            fitSide(photo.height, largestTarget.height, eighths, cover))
            return eighths;
    }
    return 8;
}

std::optional<Picture> decodeJpeg(const QByteArray& bytes, QString* error, int eighths, Picture recycled) {
    DecodeJob job;
    job.eighths = std::clamp(eighths, 1, 8);
    job.recycled = std::move(recycled);
    if (!decode(job, bytes, error))
        return std::nullopt;
    return std::move(job.picture);
}

std::optional<Picture> decodeJpegScaled(const QByteArray& bytes, const TargetSize& targetSize, QString* error,
                                        BlockPool* blocks, int cover, const TargetSize& alsoCovered) {
    DecodeJob job;
    job.cover = cover;
    job.alsoCovered = &alsoCovered;
    job.arrays.pool = blocks;
    job.targetSizes = {&targetSize};
    if (!decode(job, bytes, error))
        return std::nullopt;
    return std::move(*job.scaled.front());
}

std::optional<Picture> decodeJpegForView(const QByteArray& bytes, const TargetSize& targetSize,
                                         Picture recycled, QString* error) {
    DecodeJob job;
    job.cover = kViewCover;
    job.targetSizes = {&targetSize};
    job.scaledForView = true;
    job.recycledScaled = std::move(recycled);
    if (!decode(job, bytes, error))
        return std::nullopt;
    return std::move(*job.scaled.front());
}

std::optional<std::pair<Picture, Picture>> decodeJpegScaledTwice(const QByteArray& bytes,
                                                                 const TargetSize& first,
                                                                 const TargetSize& second, QString* error,
                                                                 BlockPool* blocks) {
    DecodeJob job;
    job.arrays.pool = blocks;
    job.targetSizes = {&first, &second};
    if (!decode(job, bytes, error))
        return std::nullopt;
    return std::pair<Picture, Picture>(std::move(*job.scaled[0]), std::move(*job.scaled[1]));
}

std::optional<std::pair<Picture, Picture>> decodeJpegWithPreview(const QByteArray& bytes,
                                                                 const TargetSize& previewSize,
                                                                 QString* error, Picture recycled) {
    DecodeJob job;
    job.targetSizes = {&previewSize};
    job.keepWhole = true;
    job.recycled = std::move(recycled);
    if (!decode(job, bytes, error))
        return std::nullopt;
    return std::pair<Picture, Picture>(std::move(*job.picture), std::move(*job.scaled.front()));
}

std::optional<std::pair<Picture, Picture>> decodeJpegWithPreview(QIODevice& file,
                                                                 const TargetSize& previewSize,
                                                                 QString* error, Picture recycled,
                                                                 bool* readFailed) {
    DeviceSource source;
    source.device = &file;
    DecodeJob job;
    job.source = &source;
    job.targetSizes = {&previewSize};
    job.keepWhole = true;
    job.recycled = std::move(recycled);
    try {
        // Large enough that the reads cost little, small enough to stay in the cache.
        source.buffer.resize(std::size_t{1} << 16);
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory to decode the picture."));
        return std::nullopt;
    }
    const bool decoded = decodeFromSource(job, error);
    if (readFailed)
        *readFailed = source.readFailed;
    if (!decoded)
        return std::nullopt;
    return std::pair<Picture, Picture>(std::move(*job.picture), std::move(*job.scaled.front()));
}

std::optional<QByteArray> encodeJpeg(const Picture& picture, const JpegOptions& options, QString* error) {
    if (picture.isNull()) {
        setError(error, QStringLiteral("There is no picture to encode."));
        return std::nullopt;
    }
    EncodeJob job;
    job.picture = &picture;
    job.options = options;
    try {
        // A first guess that most pictures fit into; the destination grows when needed.
        const qsizetype guess = static_cast<qsizetype>(picture.width()) * picture.height() / 4;
        job.out.resize(std::clamp<qsizetype>(guess, 4096, qsizetype{8} << 20));
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory to encode the picture."));
        return std::nullopt;
    }
    if (!runEncode(job)) {
        setError(error, job.error);
        return std::nullopt;
    }
    return std::move(job.out);
}

namespace {
std::atomic<int> memoryScopes{0};
} // namespace

PictureMemoryScope::PictureMemoryScope() {
#ifdef __GLIBC__
    if (memoryScopes.fetch_add(1) == 0) {
        // Threads that start now share the arenas that exist instead of each growing one of its
        // own: otherwise every worker keeps its own largest picture's memory. (The allocator fixes
        // its arena limit once: it holds for the rest of the run.) Blocks of a megabyte and more (a
        // source file) are mapped for themselves and go back to the system when freed: served from
        // the heap, blocks of ever other sizes leave holes that the next ones do not fit, and the
        // heap, with the peak, grows with the number of pictures. The small blocks stay in the heap
        // for the next picture.
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    }
#endif
}

PictureMemoryScope::~PictureMemoryScope() {
#ifdef __GLIBC__
    if (memoryScopes.fetch_sub(1) == 1) {
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
    }
#endif
}

} // namespace platform
