#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

/**
 * What a picture's data says about itself, read from its own header before
 * any decoder sees the bytes: the format (PNG, JPEG, GIF, BMP), the size in
 * pixels, and whether the structure fits in the bytes present. Decoders
 * allocate by the header's word (libpng once cleared 1.6 GB for a text
 * chunk that claimed to be that long in an 89-byte input), so every length
 * the header gives is checked against the data first, and a picture that
 * would take far more memory than its data could justify is refused.
 */
class PictureHeader
{
public:
    enum class Verdict {
        Usable,    ///< the structure fits and the size is within the limits
        NoPicture, ///< not one of the four formats (or empty data)
        Damaged,   ///< a length, a size or a field that the data cannot hold
        TooLarge,  ///< well-formed, but more pixels than a picture may have here
    };

    /// The most pixels any picture may have: about a 40-megapixel photo,
    /// 160 MB once decoded, which still decodes in well under a second.
    /// Qt's own allocation limit for image readers lowers it further
    /// (fitsMemoryBudget).
    static constexpr qint64 kMaxPixels = 40'000'000;

    /// Reads the header of `data` and walks its structure; never decodes.
    static PictureHeader inspect(QByteArrayView data);

    /// True when a decoded picture of `size` stays within a small multiple of
    /// `dataSize` plus a fixed allowance, within kMaxPixels, and within what
    /// Qt's image readers agree to allocate (QImageReader::allocationLimit())
    /// at `bytesPerPixel`.
    static bool fitsMemoryBudget(QSize size, qint64 dataSize, int bytesPerPixel = 4);

    Verdict verdict() const { return m_verdict; }
    bool isUsable() const { return m_verdict == Verdict::Usable; }
    /// "png", "jpeg", "gif" or "bmp" by the signature; empty for anything else.
    QByteArray format() const { return m_format; }
    /// The size in pixels that the header gives; invalid when it gives none.
    QSize size() const { return m_size; }

private:
    Verdict m_verdict = Verdict::NoPicture;
    QByteArray m_format;
    QSize m_size;
};
