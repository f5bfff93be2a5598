#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>

/**
 * The single- and double-byte code pages of RTF text: \ansicpgN, \fcharsetN
 * and \cpgN name them, \'hh bytes and 8-bit text are written in them.
 * Decoders are made once per code page and kept.
 */
class RtfCodePages
{
public:
    static constexpr int kDefault = 1252;

    /// The code page of a font character set (\fcharsetN); 0 when the
    /// set means "the document's code page" (ANSI, default) or is unknown.
    static int codePageForCharset(int charset);

    /// Decodes bytes written in the code page; bytes the code page does not
    /// define become U+FFFD, an unknown code page is read as Windows-1252.
    QString decode(int codePage, QByteArrayView bytes);

    /// The byte of ch in Windows-1252, or 0 when that code page lacks it.
    static char windows1252Byte(char16_t ch);

private:
    QStringDecoder *decoder(int codePage);

    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};
