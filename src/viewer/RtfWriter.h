#pragma once

#include <QByteArray>

class QIODevice;
class QTextDocument;

/**
 * Writes a QTextDocument as RTF that word processors open: every paragraph
 * with its alignment, spacing, indents, line spacing and page break, tables
 * row by row with their column widths and borders, text runs with font,
 * size, bold, italic, underline, strike-out, colour and highlight, Unicode as \uN with a Windows-1252 fallback, and pictures as
 * PNG or JPEG data (hex) with their display size. What the writer saves, the
 * RtfReader reads back unchanged.
 */
class RtfWriter
{
public:
    /// Writes the document to the device; false when the device refused bytes.
    static bool write(const QTextDocument *document, QIODevice *device);

    /// The document as RTF in memory.
    static QByteArray toRtf(const QTextDocument *document);
};
