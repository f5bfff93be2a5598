#include "PictureHeader.h"

#include <QImageReader>

namespace {

// A decoded picture may take this much beyond what its data could justify:
// every small picture passes, whatever it compresses to.
constexpr qint64 kFixedAllowance = qint64(32) << 20;
// ... and this many times its data's size on top.
constexpr qint64 kDataMultiple = 64;
// Deflate cannot expand data more than 1032-fold; a PNG whose pixel rows
// need more than that from its image data is cut short or lies.
constexpr qint64 kDeflateRatio = 1100;

using Verdict = PictureHeader::Verdict;

class Bytes
{
public:
    explicit Bytes(QByteArrayView data)
        : m_data(data)
    {
    }
    qint64 size() const { return m_data.size(); }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && count <= size() - pos; }
    quint32 u8(qint64 pos) const { return static_cast<unsigned char>(m_data[pos]); }
    quint32 be16(qint64 pos) const { return u8(pos) << 8 | u8(pos + 1); }
    quint32 be32(qint64 pos) const { return be16(pos) << 16 | be16(pos + 2); }
    quint32 le16(qint64 pos) const { return u8(pos) | u8(pos + 1) << 8; }
    quint32 le32(qint64 pos) const { return le16(pos) | le16(pos + 2) << 16; }
    bool startsWith(QByteArrayView prefix) const
    {
        return m_data.size() >= prefix.size() && m_data.first(prefix.size()) == prefix;
    }
    QByteArrayView at(qint64 pos, qint64 count) const { return m_data.sliced(pos, count); }

private:
    QByteArrayView m_data;
};

struct Inspection
{
    Verdict verdict = Verdict::Damaged;
    QSize size;
};

Inspection sized(qint64 width, qint64 height, qint64 dataSize, int bytesPerPixel = 4)
{
    // Every format's fields fit in an int; the pixel count is checked in 64 bits.
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff)
        return {Verdict::Damaged, {}};
    const QSize size{int(width), int(height)};
    return {PictureHeader::fitsMemoryBudget(size, dataSize, bytesPerPixel) ? Verdict::Usable : Verdict::TooLarge, size};
}

int pngBitsPerPixel(quint32 colourType, quint32 depth)
{
    auto depthIn = [depth](std::initializer_list<quint32> allowed) {
        for (quint32 d : allowed) {
            if (d == depth)
                return true;
        }
        return false;
    };
    switch (colourType) {
    case 0: return depthIn({1, 2, 4, 8, 16}) ? int(depth) : 0;     // grey
    case 2: return depthIn({8, 16}) ? int(depth) * 3 : 0;           // RGB
    case 3: return depthIn({1, 2, 4, 8}) ? int(depth) : 0;          // palette
    case 4: return depthIn({8, 16}) ? int(depth) * 2 : 0;           // grey and alpha
    case 6: return depthIn({8, 16}) ? int(depth) * 4 : 0;           // RGBA
    default: return 0;
    }
}

Inspection inspectPng(const Bytes &b)
{
    // The first chunk is the 13-byte IHDR.
    if (!b.has(8, 8 + 13 + 4) || b.be32(8) != 13 || b.at(12, 4) != "IHDR")
        return {};
    const qint64 width = b.be32(16);
    const qint64 height = b.be32(20);
    const int bitsPerPixel = pngBitsPerPixel(b.u8(25), b.u8(24));
    if (width > 0x7fffffff || height > 0x7fffffff || bitsPerPixel == 0 || b.u8(26) != 0 || b.u8(27) != 0
        || b.u8(28) > 1)
        return {};

    // Every chunk must lie within the data, up to IEND.
    qint64 imageData = 0;
    bool ended = false;
    for (qint64 pos = 8; b.has(pos, 12);) {
        const qint64 length = b.be32(pos);
        if (length > 0x7fffffff || !b.has(pos + 12, length))
            return {};
        const QByteArrayView type = b.at(pos + 4, 4);
        if (type == "IDAT")
            imageData += length;
        if (type == "IEND") {
            ended = true;
            break;
        }
        pos += 12 + length;
    }
    if (!ended || imageData == 0)
        return {};

    // Qt decodes a PNG of 16 bits a channel into 8 bytes a pixel.
    Inspection result = sized(width, height, b.size(), b.u8(24) == 16 ? 8 : 4);
    if (result.verdict != Verdict::Usable)
        return result;
    const qint64 rowBytes = 1 + (width * bitsPerPixel + 7) / 8; // with the filter byte
    if (rowBytes * height > kDeflateRatio * imageData)
        return {Verdict::Damaged, result.size};
    return result;
}

bool isStartOfFrame(quint32 marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

Inspection inspectJpeg(const Bytes &b)
{
    // Segments up to the first scan; the frame header gives the size.
    qint64 width = 0;
    qint64 height = 0;
    qint64 pos = 2;
    for (;;) {
        if (!b.has(pos, 1) || b.u8(pos) != 0xff)
            return {};
        while (b.has(pos, 1) && b.u8(pos) == 0xff)
            ++pos; // fill bytes
        if (!b.has(pos, 1))
            return {};
        const quint32 marker = b.u8(pos++);
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
            continue; // markers without a segment
        if (marker == 0xd9 || !b.has(pos, 2))
            return {};
        const qint64 length = b.be16(pos);
        if (length < 2 || !b.has(pos, length))
            return {};
        if (isStartOfFrame(marker)) {
            if (length < 8 || width > 0)
                return {};
            height = b.be16(pos + 3);
            width = b.be16(pos + 5);
            if (width == 0 || height == 0 || b.u8(pos + 7) == 0)
                return {}; // a height given only after the scan is not supported
        }
        if (marker == 0xda)
            return width > 0 ? sized(width, height, b.size()) : Inspection{};
        pos += length;
    }
}

// Skips a GIF's data sub-blocks up to their terminator; -1 when they run past the end.
qint64 skipSubBlocks(const Bytes &b, qint64 pos)
{
    for (;;) {
        if (!b.has(pos, 1))
            return -1;
        const qint64 count = b.u8(pos++);
        if (count == 0)
            return pos;
        if (!b.has(pos, count))
            return -1;
        pos += count;
    }
}

Inspection inspectGif(const Bytes &b)
{
    if (!b.has(0, 13))
        return {};
    qint64 width = b.le16(6);
    qint64 height = b.le16(8);
    qint64 pos = 13;
    if (b.u8(10) & 0x80)
        pos += qint64(3) << ((b.u8(10) & 7) + 1); // global colour table
    // Extensions up to the first image, whose frame may reach beyond the screen.
    while (b.has(pos, 1)) {
        const quint32 block = b.u8(pos++);
        if (block == 0x21) {
            pos = b.has(pos, 1) ? skipSubBlocks(b, pos + 1) : -1;
        } else if (block == 0x2c) {
            if (!b.has(pos, 10))
                return {};
            width = qMax<qint64>(width, b.le16(pos) + b.le16(pos + 4));
            height = qMax<qint64>(height, b.le16(pos + 2) + b.le16(pos + 6));
            const quint32 flags = b.u8(pos + 8);
            pos += 9;
            if (flags & 0x80)
                pos += qint64(3) << ((flags & 7) + 1); // local colour table
            if (!b.has(pos, 1))
                return {};
            pos = skipSubBlocks(b, pos + 1); // after the LZW code size
            return pos < 0 ? Inspection{} : sized(width, height, b.size());
        } else {
            return {}; // the trailer, or no block at all, before any image
        }
        if (pos < 0)
            return {};
    }
    return {};
}

Inspection inspectBmp(const Bytes &b)
{
    if (!b.has(0, 18))
        return {};
    const qint64 pixelOffset = b.le32(10);
    const qint64 infoSize = b.le32(14);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        if (!b.has(14, 12))
            return {};
        width = b.le16(18);
        height = b.le16(20);
        bitsPerPixel = b.le16(24);
    } else if (infoSize >= 40 && infoSize <= 1024) {
        if (!b.has(14, infoSize))
            return {};
        width = qint32(b.le32(18));
        height = qint32(b.le32(22));
        height = height < 0 ? -height : height; // negative: rows from the top
        bitsPerPixel = b.le16(28);
        compression = b.le32(30);
    } else {
        return {};
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16
        && bitsPerPixel != 24 && bitsPerPixel != 32)
        return {};
    if (pixelOffset < 14 + infoSize || pixelOffset >= b.size())
        return {};

    Inspection result = sized(width, height, b.size());
    if (result.verdict != Verdict::Usable)
        return result;
    switch (compression) {
    case 0: // plain rows
    case 3: { // plain rows with bit fields
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (!b.has(pixelOffset, rowBytes * height))
            return {Verdict::Damaged, result.size};
        return result;
    }
    case 1: // run-length 8 bits
        return bitsPerPixel == 8 ? result : Inspection{Verdict::Damaged, result.size};
    case 2: // run-length 4 bits
        return bitsPerPixel == 4 ? result : Inspection{Verdict::Damaged, result.size};
    default: // embedded JPEG or PNG, and the rest: not for the bitmap reader
        return {Verdict::Damaged, result.size};
    }
}

} // namespace

bool PictureHeader::fitsMemoryBudget(QSize size, qint64 dataSize, int bytesPerPixel)
{
    if (size.isEmpty())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kMaxPixels || pixels * 4 > kFixedAllowance + kDataMultiple * qMax<qint64>(dataSize, 0))
        return false;
    // Qt's image readers refuse a picture beyond their allocation limit (128 MB
    // by default, about 33 megapixels), and would call it unreadable: such a
    // picture is too large here too. Rows are counted in whole 32-bit words, as Qt does.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    const qint64 rowBytes = (qint64(size.width()) * qMax(1, bytesPerPixel) * 8 + 31) / 32 * 4;
    return limit <= 0 || rowBytes * size.height() <= limit;
}

PictureHeader PictureHeader::inspect(QByteArrayView data)
{
    const Bytes bytes(data);
    PictureHeader header;
    Inspection inspection{Verdict::NoPicture, {}};
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        header.m_format = "png";
        inspection = inspectPng(bytes);
    } else if (bytes.startsWith("\xff\xd8\xff")) {
        header.m_format = "jpeg";
        inspection = inspectJpeg(bytes);
    } else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        header.m_format = "gif";
        inspection = inspectGif(bytes);
    } else if (bytes.startsWith("BM") && bytes.size() > 26) {
        header.m_format = "bmp";
        inspection = inspectBmp(bytes);
    }
    header.m_verdict = inspection.verdict;
    header.m_size = inspection.size;
    return header;
}
