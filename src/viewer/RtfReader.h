#pragma once

#include <QByteArrayView>

#include <functional>

class QTextDocument;

/**
 * Reads RTF as common word processors write it into a QTextDocument: text
 * with its paragraphs and line breaks, font, size, bold, italic, underline,
 * strike-out, text colour and highlight, paragraph alignment, spacing,
 * indents, line spacing and page breaks, tables (their rows, cells, column
 * widths and borders; a table inside a cell comes out as text with tabs
 * between its cells), list items as indented paragraphs that start with their
 * bullet or number, and pictures (PNG, JPEG, also GIF and BMP data) with their
 * display size. Everything else is skipped.
 *
 * Broken input loads what can be read: the reader never fails, allocates at
 * most a small multiple of the input size and takes time linear in it.
 */
class RtfReader
{
public:
    struct Result
    {
        bool rtfHeader = false;   ///< the input holds "{\rtf"; otherwise it was read as plain RTF text
        bool balanced = true;     ///< every group was closed, and none too often
        int pictures = 0;         ///< pictures placed in the document
        int picturesSkipped = 0;  ///< pictures in formats the program cannot show (metafiles)
    };

    /// Told now and then how far the reader has come: it will not look at the
    /// input before that offset again, so a caller that mapped a file can let
    /// those pages go.
    using Progress = std::function<void(qsizetype consumed)>;

    /// Replaces the document's content with the RTF's. The undo history is
    /// cleared; the document counts as unmodified afterwards.
    static Result read(QByteArrayView rtf, QTextDocument *document, const Progress &progress = {});
};
