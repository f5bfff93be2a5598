/*
 * Turns RTF font character sets into code page numbers and turns bytes written in a code page into
 * text. decode takes pure ASCII straight through as Latin-1; otherwise it asks decoder, which
 * builds one stateless QStringDecoder per code page on first use and keeps it in m_decoders. If
 * the code page yields no valid decoder, the bytes are read as kDefault, and if that has no
 * decoder either, a built-in Windows-1252 table is used. windows1252Byte maps a character back
 * through the same table.
 */
#include "RtfCodePages.h"

namespace {

// A code page not listed here becomes "cp" plus its number, e.g. 437 gives "cp437"; decoder checks
// whether the name is usable.
QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 874:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
        return "windows-" + QByteArray::number(codePage);
    case 10000:
        return "macintosh";
    case 932:
        return "windows-932";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "windows-950";
    case 65001:
        return "UTF-8";
    default:
        return "cp" + QByteArray::number(codePage);
    }
}

// Windows-1252 at 0x80..0x9F; the rest of its upper half is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

int RtfCodePages::codePageForCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;  // Mac Roman
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Korean
    case 134: return 936;   // GBK
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;
    }
}

QStringDecoder *RtfCodePages::decoder(int codePage)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        // Stateless: each decode call starts fresh, so nothing carries over from an earlier call.
        auto made = std::make_unique<QStringDecoder>(decoderName(codePage).constData(),
                                                     QStringConverter::Flag::Stateless);
        if (!made->isValid())
            made.reset();
        // A decoder that could not be made is kept as a null entry, so later calls for that code
        // page return nullptr at once instead of trying again.
        it = m_decoders.emplace(codePage, std::move(made)).first;
    }
    return it->second.get();
}

QString RtfCodePages::decode(int codePage, QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Every code page RTF names agrees with ASCII on its lower half (a
    // double-byte trail byte only counts after a lead byte of 0x80 or more).
    if (ascii)
        return QString::fromLatin1(bytes);
    if (QStringDecoder *d = decoder(codePage))
        return d->decode(bytes);
    // Recursion goes at most one level deep, since the second call uses kDefault.
    if (codePage != kDefault)
        return decode(kDefault, bytes);
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0xE9 passes through as U+00E9; a byte in 0x80..0x9F goes through the table, and a 0
        // entry there becomes U+FFFD on the next line.
        const char16_t ch = (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char16_t(b);
        text.append(QChar(ch ? ch : 0xFFFD));
    }
    return text;
}

char RtfCodePages::windows1252Byte(char16_t ch)
{
    // ASCII and 0xA0..0xFF share their value with the byte.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return char(ch);
    // Only 0x80..0x9F differ from Latin-1, so the table index gives the byte: entry i is byte 0x80
    // + i.
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] == ch)
            return char(0x80 + i);
    }
    return 0;
}
