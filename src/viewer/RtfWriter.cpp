/*
 * Turns a QTextDocument into RTF in two passes. collectFonts first walks every block and fragment
 * to fill the font and colour tables, because each \fN and \cfN written later is an index into
 * them. run then writes the header and both tables, and walks the blocks a second time, writing
 * paragraph properties, character runs, pictures and table rows. Output gathers in m_out and goes
 * to the device once it reaches kFlushSize, and again at the end. A short write sets m_failed,
 * which stops any later writes and makes run return false.
 */
#include "RtfWriter.h"

#include "DocumentPictures.h"
#include "RtfCodePages.h"
#include "RtfControlWords.h"

#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextTable>

#include <cmath>

namespace {

using RtfControlWords::Id;

// Hex picture data is broken into lines of this many bytes, as word
// processors write it.
constexpr qsizetype kBytesPerLine = 64;
// Size of m_out at which flush passes it to the device (1 MiB, 1048576 bytes), so a document with
// large pictures is not held twice in memory.
constexpr qsizetype kFlushSize = 1 << 20;

// Writes one document to one device. Its tables must be filled by collectFonts before any body
// text is written, since charProps and colourIndex read them.
class Writer
{
public:
    Writer(const QTextDocument *document, QIODevice *device)
        : m_document(document)
        , m_device(device)
    {
    }

    bool run();

private:
    void word(Id id);
    void word(Id id, long long parameter);
    void text(const QString &text, bool fontName = false);
    void charProps(const QTextCharFormat &format);
    void picture(const QTextImageFormat &format);
    void collectFonts();
    void collectColours(const QTextCharFormat &format);
    int colourIndex(const QColor &colour) const;
    void paragraphProps(const QTextBlockFormat &format);
    void rowDefinition(const QTextTable *table);
    QString family(const QTextCharFormat &format) const;
    void flush(bool force = false);

    const QTextDocument *m_document;
    QIODevice *m_device;
    QByteArray m_out;
    bool m_failed = false;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QString m_defaultFamily;
    QList<QRgb> m_colours; // the colour table after its "automatic" entry 0
    double m_defaultSize = 12.0;
};

// Writes only the backslash and the name. Callers add the parameter, a space or a brace that ends
// the word.
void Writer::word(Id id)
{
    const std::string_view name = RtfControlWords::name(id);
    m_out.append('\\');
    m_out.append(name.data(), qsizetype(name.size()));
}

void Writer::word(Id id, long long parameter)
{
    word(id);
    m_out.append(QByteArray::number(parameter));
}

void Writer::text(const QString &text, bool fontName)
{
    bool delimit = false; // a letter word was written last and wants a space before what follows
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        // A semicolon ends a font table entry, so it is dropped from font names.
        if (fontName && ch == u';')
            continue;
        if (const RtfControlWords::Word *w = RtfControlWords::wordForCharacter(ch)) {
            m_out.append('\\');
            m_out.append(w->name.data(), qsizetype(w->name.size()));
            // Letter words such as a tab need a space before any ASCII text that follows, or the
            // text would be read as part of the word. Symbol words such as an escaped brace do
            // not.
            delimit = w->name.size() > 1 || (w->name[0] >= 'a' && w->name[0] <= 'z');
            continue;
        }
        if (ch < 0x20 || ch == 0xFFFC || ch == 0xFDD0 || ch == 0xFDD1 || ch == 0x2029)
            continue; // control characters, object and frame marks: not text
        if (ch < 0x80) {
            if (delimit)
                m_out.append(' ');
            delimit = false;
            m_out.append(char(ch));
            continue;
        }
        // \uN with a signed 16-bit N, then one fallback character for readers
        // that do not know \u (\uc1 in the header).
        word(Id::Unicode, static_cast<qint16>(ch));
        const char fallback = QChar::isSurrogate(ch) ? 0 : RtfCodePages::windows1252Byte(ch);
        if (static_cast<unsigned char>(fallback) >= 0x80) {
            static const char digits[] = "0123456789abcdef";
            word(Id::HexByte);
            m_out.append(digits[static_cast<unsigned char>(fallback) >> 4]);
            m_out.append(digits[static_cast<unsigned char>(fallback) & 15]);
            delimit = false;
        } else {
            m_out.append(' ');
            m_out.append('?');
            delimit = false;
        }
    }
    // Ends a trailing letter word before whatever the caller appends next.
    if (delimit)
        m_out.append(' ');
}

// A format that names no family uses the document's default family, which collectFonts registered
// as font 0.
QString Writer::family(const QTextCharFormat &format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_defaultFamily;
}

// \fs is in half-points, so 10.5 pt becomes \fs21. Bold starts at DemiBold weight. Only properties
// that are set get written: the reset comes from the \plain before them and from the braces around
// each run. The final space ends the last word before text follows.
void Writer::charProps(const QTextCharFormat &format)
{
    word(Id::Font, m_fontIndex.value(family(format)));
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultSize;
    word(Id::FontSize, std::lround(points * 2));
    if (format.fontWeight() >= QFont::DemiBold)
        word(Id::Bold);
    if (format.fontItalic())
        word(Id::Italic);
    if (format.fontUnderline())
        word(Id::Underline);
    if (format.fontStrikeOut())
        word(Id::Strike);
    if (format.foreground().style() != Qt::NoBrush)
        word(Id::Foreground, colourIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        word(Id::Background, colourIndex(format.background().color()));
    m_out.append(' ');
}

// Converts column widths to twips at 15 twips per logical pixel. Example: three columns, the first
// fixed at 100 px (1500 twips), the other two shared, gives a share of (9000 − 1500) / 2 = 3750.
// The \cellx right edges are then 1500, 5250 and 9000. If the fixed columns fill the line, each
// shared column still gets at least 360 twips.
void Writer::rowDefinition(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Columns without a fixed width share what is left of a 6.25 inch line.
    constexpr qreal kLineTwips = 9000;
    qreal fixed = 0;
    int shared = 0;
    for (int column = 0; column < table->columns(); ++column) {
        if (column < widths.size() && widths.at(column).type() == QTextLength::FixedLength)
            fixed += widths.at(column).rawValue() * 15;
        else
            ++shared;
    }
    const qreal share = shared > 0 ? qMax<qreal>(kLineTwips - fixed, 360 * shared) / shared : 0;
    word(Id::RowDefaults);
    // The cell padding is written as the row's gap between cells, in twips.
    word(Id::CellGap, std::lround(format.cellPadding() * 15));
    qreal right = 0;
    for (int column = 0; column < table->columns(); ++column) {
        if (format.border() > 0) {
            // The four sides share one id in the table of words; each is looked up there.
            for (const char *side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                const RtfControlWords::Word *border = RtfControlWords::find(QByteArrayView(side));
                Q_ASSERT(border && border->id == Id::CellBorder);
                m_out.append('\\');
                m_out.append(border->name.data(), qsizetype(border->name.size()));
                word(Id::BorderSingle);
                word(Id::BorderWidth, std::lround(format.border() * 15));
            }
        }
        if (column < widths.size() && widths.at(column).type() == QTextLength::FixedLength)
            right += widths.at(column).rawValue() * 15;
        else
            right += share;
        word(Id::CellRight, std::lround(right));
    }
    m_out.append('\n');
}

// A colour missing from the table gives indexOf −1, which becomes 0, the automatic colour. Real
// entries start at 1 because entry 0 is that automatic one.
int Writer::colourIndex(const QColor &colour) const
{
    return int(m_colours.indexOf(colour.rgb())) + 1;
}

// Keeps each distinct RGB value once, in the order first seen, so the indices stay stable between
// collection and use.
void Writer::collectColours(const QTextCharFormat &format)
{
    for (const QBrush &brush : {format.foreground(), format.background()}) {
        if (brush.style() != Qt::NoBrush && !m_colours.contains(brush.color().rgb()))
            m_colours.append(brush.color().rgb());
    }
}

// Margins and indents of zero are skipped. Line spacing follows the RTF rule: proportional 150 %
// gives \sl360\slmult1 (and 100 % is omitted), a minimum height gives a positive \sl in twips, and
// a fixed height gives a negative \sl.
void Writer::paragraphProps(const QTextBlockFormat &format)
{
    // The document's logical pixels to twips.
    auto twips = [](qreal pixels) { return std::lround(pixels * 15); };
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        word(Id::PageBreakBefore);
    if (const long space = twips(format.topMargin()))
        word(Id::SpaceBefore, space);
    if (const long space = twips(format.bottomMargin()))
        word(Id::SpaceAfter, space);
    if (const long indent = twips(format.leftMargin()))
        word(Id::LeftIndent, indent);
    if (const long indent = twips(format.rightMargin()))
        word(Id::RightIndent, indent);
    if (const long indent = twips(format.textIndent()))
        word(Id::FirstIndent, indent);
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (height > 0 && std::lround(height) != 100) {
            word(Id::LineSpacing, std::lround(height * 240 / 100));
            word(Id::LineMultiple, 1);
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        if (height > 0) {
            word(Id::LineSpacing, twips(height));
            word(Id::LineMultiple, 0);
        }
        break;
    case QTextBlockFormat::FixedHeight:
        if (height > 0) {
            word(Id::LineSpacing, -twips(height));
            word(Id::LineMultiple, 0);
        }
        break;
    default:
        break;
    }
}

// A picture with no stored data is left out entirely. \picw and \pich give its size in pixels; the
// goal width and height give its display size in twips, taken from the format or else from the
// pixel size.
void Writer::picture(const QTextImageFormat &format)
{
    const DocumentPictures::Stored stored = DocumentPictures::stored(m_document, format);
    if (stored.data.isEmpty())
        return;
    const double width = format.width() > 0 ? format.width() : stored.pixelSize.width();
    const double height = format.height() > 0 ? format.height() : stored.pixelSize.height();
    m_out.append('{');
    word(Id::Picture);
    word(stored.format == "png" ? Id::PngBlip : Id::JpegBlip);
    word(Id::PictureWidth, stored.pixelSize.width());
    word(Id::PictureHeight, stored.pixelSize.height());
    word(Id::PictureGoalWidth, std::lround(width * 15));
    word(Id::PictureGoalHeight, std::lround(height * 15));
    m_out.append('\n');

    static const char digits[] = "0123456789abcdef";
    const qsizetype size = stored.data.size();
    const auto *bytes = reinterpret_cast<const unsigned char *>(stored.data.constData());
    const qsizetype start = m_out.size();
    // Reserves two hex digits per byte, one newline per 64 bytes and one spare byte. For 130 bytes
    // that is 260 + 2 + 1 = 263, of which 262 are used; the truncate trims the rest.
    m_out.resize(start + size * 2 + size / kBytesPerLine + 1);
    char *out = m_out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 15];
        if ((i + 1) % kBytesPerLine == 0)
            *out++ = '\n';
    }
    m_out.truncate(out - m_out.constData());
    m_out.append("}\n");
    // Pictures can be large, so the buffer is checked for flushing after each one.
    flush();
}

// The default family is added first so that it gets index 0, matching \deff0 in the header. Each
// block's own character format is also collected, because run writes it for every paragraph. A
// font sized in pixels has no point size, so 12 pt is kept as the default size then.
void Writer::collectFonts()
{
    const QFont font = m_document->defaultFont();
    m_defaultFamily = font.family();
    if (font.pointSizeF() > 0)
        m_defaultSize = font.pointSizeF();
    auto add = [this](const QString &name) {
        if (!m_fontIndex.contains(name)) {
            m_fontIndex.insert(name, int(m_fonts.size()));
            m_fonts.append(name);
        }
    };
    add(m_defaultFamily);
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        add(family(block.charFormat()));
        collectColours(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            add(family(it.fragment().charFormat()));
            collectColours(it.fragment().charFormat());
        }
    }
}

// Once a write has failed, nothing more goes to the device.
void Writer::flush(bool force)
{
    if (m_failed || (!force && m_out.size() < kFlushSize))
        return;
    if (m_device->write(m_out) != m_out.size())
        m_failed = true;
    m_out.clear();
}

bool Writer::run()
{
    collectFonts();
    m_out.append('{');
    word(Id::Rtf, 1);
    word(Id::Ansi);
    word(Id::AnsiCodePage, RtfCodePages::kDefault);
    word(Id::DefaultFont, 0);
    word(Id::UnicodeSkip, 1);
    m_out.append('\n');
    m_out.append('{');
    word(Id::FontTable);
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out.append('{');
        word(Id::Font, i);
        word(Id::FontCharset, 0);
        m_out.append(' ');
        text(m_fonts.at(i), true);
        m_out.append(";}");
    }
    m_out.append("}\n");
    // The colour table is written only when some run uses a colour. Its leading semicolon is the
    // empty automatic entry 0.
    if (!m_colours.isEmpty()) {
        m_out.append('{');
        word(Id::ColourTable);
        m_out.append(';');
        for (const QRgb rgb : std::as_const(m_colours)) {
            word(Id::Red, qRed(rgb));
            word(Id::Green, qGreen(rgb));
            word(Id::Blue, qBlue(rgb));
            m_out.append(';');
        }
        m_out.append("}\n");
    }

    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        // A block in a table cell: the row's definition before its first
        // cell, \cell after the cell's last paragraph, \row after the row.
        const QTextTable *table = QTextCursor(block).currentTable();
        QTextTableCell cell;
        if (table) {
            // The row definition goes before the first paragraph of the row's first cell.
            cell = table->cellAt(block.position());
            if (block.position() == cell.firstPosition() && cell.column() == 0)
                rowDefinition(table);
        }
        word(Id::ParagraphDefault);
        if (table)
            word(Id::InTable);
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            word(Id::AlignCenter);
        else if (alignment & Qt::AlignRight)
            word(Id::AlignRight);
        else if (alignment & Qt::AlignJustify)
            word(Id::AlignJustify);
        paragraphProps(block.blockFormat());
        // The paragraph's own format gives an empty line its height.
        word(Id::Plain);
        charProps(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                // One fragment holds neighbouring pictures of the same format.
                for (int i = 0; i < fragment.length(); ++i)
                    picture(format.toImageFormat());
                continue;
            }
            m_out.append('{');
            charProps(format);
            text(fragment.text());
            m_out.append('}');
        }
        // The block's last position reaching the cell's last position marks the cell's last
        // paragraph. The row ends at the cell whose column plus span reaches the column count: for
        // example column 1 with span 2 in a three-column table gives 1 + 2 = 3.
        if (table && block.position() + block.length() - 1 >= cell.lastPosition()) {
            word(Id::TableCell);
            if (cell.column() + cell.columnSpan() >= table->columns()) {
                // The row's properties again at its end, as word processors expect them.
                m_out.append('{');
                rowDefinition(table);
                word(Id::TableRow);
                m_out.append('}');
            }
            m_out.append('\n');
        } else if (block.next().isValid()) {
            word(Id::Paragraph);
            m_out.append('\n');
        }
        flush();
    }
    m_out.append("}\n");
    flush(true);
    return !m_failed;
}

} // namespace

// A null document or device writes nothing and gives false.
bool RtfWriter::write(const QTextDocument *document, QIODevice *device)
{
    if (!document || !device)
        return false;
    return Writer(document, device).run();
}

// The result of write is not checked: a null document gives an empty array.
QByteArray RtfWriter::toRtf(const QTextDocument *document)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    write(document, &buffer);
    return rtf;
}
