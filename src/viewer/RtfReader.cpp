#include "RtfReader.h"

#include "DocumentPictures.h"
#include "RtfCodePages.h"
#include "RtfControlWords.h"
#include "RtfTokenizer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace {

using RtfControlWords::Id;
using Token = RtfTokenizer::Token;
using TokenType = RtfTokenizer::Type;

// Groups nested deeper than this share the state of the deepest one, so that
// a flood of braces costs no memory.
constexpr int kMaxDepth = 1024;
// Display sizes beyond these come from broken or hostile input.
constexpr double kMaxPictureSide = 10000.0; // logical pixels
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultHalfPoints = 24;
constexpr qsizetype kHeaderSearch = 1024;
constexpr qsizetype kProgressStep = 8 << 20;

// Control characters, and the characters the document itself uses to mark
// pictures and frames, have no place in the text.
bool isTextCharacter(char16_t ch)
{
    if (ch < 0x20)
        return ch == u'\t';
    return ch != 0xFFFC && ch != 0xFDD0 && ch != 0xFDD1 && ch != 0x2029;
}

enum class Destination : quint8 {
    Body,      // text goes into the document
    Container, // own text dropped, pictures and text destinations inside are read
    FontTable,
    ColourTable,
    Picture,
    Skip,      // everything up to the group's end is dropped
};

struct CharProps
{
    int halfPoints = kDefaultHalfPoints;
    int font = -1; // -1: the document's default font
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0; // index into the colour table; 0: the automatic colour
    int background = 0; // 0: none

    bool operator==(const CharProps &) const = default;
};

// What \pard sets back: spacing and indents in twips.
struct ParagraphProps
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int lineSpacing = 0; // 0: single
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    bool inTable = false;
};

// A table row as \trowd and the words after it define it.
struct RowDefinition
{
    std::vector<int> cellRight; // twips from the row's left edge
    int gap = 0;                // half the space between cells, twips
    bool borders = false;
};

constexpr int kMaxColumns = 63; // as many as word processors allow
constexpr int kMaxRows = 32767;
constexpr int kMaxCellRight = 200000; // twips; a row wider than this is broken
constexpr int kDefaultCellTwips = 1440;

constexpr int kMaxTwips = 31680; // 22 inches, more than any page is wide

struct State
{
    Destination destination = Destination::Body;
    CharProps chars;
    ParagraphProps paragraph;
    int unicodeSkip = 1;
    bool ignorable = false;   // after \*: the group is dropped unless a known destination follows
    bool ownsPicture = false; // this group opened the picture being read
};

struct Font
{
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct PictureData
{
    QByteArray data;
    int goalWidth = 0; // twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    int pendingNibble = -1;
};

class Parser
{
public:
    Parser(QByteArrayView input, QTextDocument *document, const RtfReader::Progress &progress)
        : m_input(input)
        , m_document(document)
        , m_cursor(document)
        , m_progress(progress)
    {
    }

    RtfReader::Result run();

private:
    State &state() { return m_stack.back(); }

    void groupStart();
    void groupEnd();
    void controlWord(const Token &token);
    void enterDestination(const RtfControlWords::Word &word);
    void text(QByteArrayView bytes);
    void hexByte(unsigned char byte);
    void unicode(int value);
    void character(char16_t ch);

    bool consumesFallback();
    int codePage() const;
    QTextCharFormat charFormat(const CharProps &props) const;
    QTextBlockFormat blockFormat(const ParagraphProps &props);
    void colourTableWord(Id id, int param);

    // Body text, gathered into runs of one format before it goes into the document.
    void appendBytes(QByteArrayView bytes);
    void appendChar(char16_t ch);
    void prepareRun();
    void decodeBytes();
    void flushRun();
    void endParagraph();
    void finishPicture();

    // Tables: content goes into the cell the RTF stands at.
    void placeContent();
    void startTable();
    void nextRow();
    void enterCell();
    void endCell();
    void leaveTable();
    void setColumnWidths();

    // Font table.
    void fontTableText(QByteArrayView bytes);
    void appendFontNameChar(char16_t ch);
    int fontEntryCodePage() const;
    void finishFontEntry();

    QByteArrayView m_input;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    const RtfReader::Progress &m_progress;
    RtfReader::Result m_result;
    RtfCodePages m_codePages;

    std::vector<State> m_stack;
    State m_lastState; // the state of the last outermost group as it closed
    int m_overflowDepth = 0;   // groups opened beyond kMaxDepth
    int m_skipDepth = 0;       // groups opened inside a skipped group
    int m_fallbackToSkip = 0;  // characters after \uN that stand in for it
    char16_t m_highSurrogate = 0;

    int m_ansiCodePage = RtfCodePages::kDefault;
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    int m_fontEntry = -1;
    int m_fontEntryCodePage = 0;
    QByteArray m_fontNameBytes;
    QString m_fontName;

    std::vector<QColor> m_colours; // the colour table; an invalid colour is "automatic"
    QColor m_colourEntry;
    bool m_pageBreakPending = false; // a \page ended the last paragraph

    RowDefinition m_row;
    QTextTable *m_table = nullptr;
    int m_tableRow = 0;
    int m_tableColumn = 0;
    bool m_rowEnded = false;   // a \row ended the row; the next cell starts a new one
    bool m_cellPending = false; // a \cell ended a cell; content goes into the next one
    bool m_blockPending = false; // a paragraph ended; the next one is begun by what follows

    std::optional<PictureData> m_picture;
    QByteArray m_pictureBytes; // the data of the picture being read

    CharProps m_runProps;
    QByteArray m_runBytes;
    int m_runBytesCodePage = 0;
    QString m_run;
};

RtfReader::Result Parser::run()
{
    qsizetype start = m_input.first(qMin(m_input.size(), kHeaderSearch)).indexOf("{\\rtf");
    m_result.rtfHeader = start >= 0;
    if (start < 0)
        start = 0;
    RtfTokenizer tokenizer(m_input.sliced(start));

    m_stack.reserve(64);
    m_stack.push_back(State{});
    m_cursor.beginEditBlock();

    qsizetype nextProgress = kProgressStep;
    bool documentEnded = false;
    for (;;) {
        const qsizetype tokenStart = tokenizer.position();
        const Token token = tokenizer.next();
        if (token.type == TokenType::End)
            break;
        if (m_progress && tokenStart >= nextProgress) {
            // What came before this token has been copied where it is needed.
            m_progress(start + tokenStart);
            nextProgress = tokenStart + kProgressStep;
        }
        if (token.type == TokenType::GroupStart) {
            groupStart();
            continue;
        }
        if (token.type == TokenType::GroupEnd) {
            groupEnd();
            // The document ends with the group that "{\rtf" opened; what
            // follows it is not part of it.
            if (m_result.rtfHeader && m_stack.size() == 1 && m_skipDepth == 0 && m_overflowDepth == 0) {
                documentEnded = true;
                break;
            }
            continue;
        }
        const Destination destination = state().destination;
        if (destination == Destination::Skip)
            continue;
        if (state().ignorable && token.type != TokenType::ControlWord) {
            state().ignorable = false;
            state().destination = Destination::Skip;
            continue;
        }
        switch (token.type) {
        case TokenType::ControlWord:
        case TokenType::ControlSymbol:
            controlWord(token);
            break;
        case TokenType::HexByte:
            hexByte(token.byte);
            break;
        case TokenType::Text:
            text(token.data);
            break;
        case TokenType::Binary:
            if (destination == Destination::Picture && m_picture) {
                m_pictureBytes.append(token.data.data(), token.data.size());
                m_picture->pendingNibble = -1;
            } else {
                consumesFallback();
            }
            break;
        default:
            break;
        }
    }

    // The last paragraph has no \par: it takes the properties that stood when
    // the document's group closed, or where the input ended.
    const State last = documentEnded ? m_lastState : state();
    if (m_stack.size() > 1 || m_skipDepth > 0 || m_overflowDepth > 0)
        m_result.balanced = false;
    // A truncated file: close what is open, keeping a picture that was read so far.
    while (m_stack.size() > 1) {
        m_skipDepth = 0;
        m_overflowDepth = 0;
        groupEnd();
    }
    flushRun();
    if (m_blockPending) {
        m_blockPending = false;
        m_cursor.insertBlock();
    }
    leaveTable();
    m_cursor.setBlockFormat(blockFormat(last.paragraph));
    m_cursor.setBlockCharFormat(charFormat(last.chars));
    m_cursor.endEditBlock();
    return m_result;
}

void Parser::groupStart()
{
    m_fallbackToSkip = 0;
    if (state().destination == Destination::Skip) {
        ++m_skipDepth;
        return;
    }
    if (m_stack.size() >= size_t(kMaxDepth)) {
        ++m_overflowDepth;
        return;
    }
    if (state().ignorable) {
        // "{\*{": no destination word followed the star.
        state().ignorable = false;
        state().destination = Destination::Skip;
        ++m_skipDepth;
        return;
    }
    State inner = state();
    inner.ownsPicture = false;
    inner.ignorable = false;
    m_stack.push_back(inner);
}

void Parser::groupEnd()
{
    m_fallbackToSkip = 0;
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.size() <= 1) {
        m_result.balanced = false; // one closing brace too many
        return;
    }
    const State closing = state();
    if (closing.destination == Destination::FontTable)
        finishFontEntry();
    m_stack.pop_back();
    if (m_stack.size() == 1)
        m_lastState = closing;
    if (closing.ownsPicture)
        finishPicture();
}

void Parser::controlWord(const Token &token)
{
    const RtfControlWords::Word *word = RtfControlWords::find(token.name);
    State &s = state();
    if (s.ignorable) {
        s.ignorable = false;
        if (!word || word->kind != RtfControlWords::Kind::Destination) {
            s.destination = Destination::Skip;
            return;
        }
    }
    if (!word) {
        // Unknown words are dropped; one still stands in for a \uN character.
        consumesFallback();
        return;
    }
    if (word->kind == RtfControlWords::Kind::Destination) {
        enterDestination(*word);
        return;
    }
    if (word->id == Id::Ignorable) {
        s.ignorable = true;
        return;
    }
    const int param = token.parameter;
    const bool on = !token.hasParameter || param != 0;

    if (s.destination == Destination::Picture) {
        if (!m_picture)
            return;
        switch (word->id) {
        case Id::PictureGoalWidth: m_picture->goalWidth = param; break;
        case Id::PictureGoalHeight: m_picture->goalHeight = param; break;
        case Id::PictureScaleX: m_picture->scaleX = param; break;
        case Id::PictureScaleY: m_picture->scaleY = param; break;
        default: break; // the data's own signature tells its format
        }
        return;
    }

    if (s.destination == Destination::ColourTable) {
        colourTableWord(word->id, param);
        return;
    }

    if (s.destination == Destination::FontTable) {
        switch (word->id) {
        case Id::Font:
            finishFontEntry();
            m_fontEntry = param;
            m_fontEntryCodePage = 0;
            break;
        case Id::FontCharset:
            if (m_fontEntryCodePage == 0)
                m_fontEntryCodePage = RtfCodePages::codePageForCharset(param);
            break;
        case Id::FontCodePage:
            if (param > 0)
                m_fontEntryCodePage = param;
            break;
        case Id::Unicode:
            unicode(param);
            break;
        case Id::UnicodeSkip:
            s.unicodeSkip = qBound(0, param, 16);
            break;
        case Id::Character:
            if (!consumesFallback())
                appendFontNameChar(word->symbol);
            break;
        default:
            break;
        }
        return;
    }

    switch (word->id) {
    case Id::Character:
        if (!consumesFallback())
            character(word->symbol);
        return;
    case Id::Unicode:
        unicode(param);
        return;
    default:
        break;
    }
    m_fallbackToSkip = 0;

    switch (word->id) {
    case Id::Paragraph:
    case Id::Row:
        if (s.destination == Destination::Body && !s.chars.hidden)
            endParagraph();
        break;
    case Id::TableCell:
        if (s.destination == Destination::Body && !s.chars.hidden) {
            if (s.paragraph.inTable)
                endCell();
            else
                character(u'\t'); // a cell outside any row: as the text it was before
        }
        break;
    case Id::TableRow:
        if (s.destination == Destination::Body && !s.chars.hidden) {
            if (m_table)
                m_rowEnded = true;
            else
                endParagraph();
        }
        break;
    case Id::RowDefaults: m_row = RowDefinition{}; break;
    case Id::CellRight:
        if (m_row.cellRight.size() < size_t(kMaxColumns))
            m_row.cellRight.push_back(qBound(0, param, kMaxCellRight));
        break;
    case Id::CellGap: m_row.gap = qBound(0, param, kMaxTwips); break;
    case Id::CellBorder: m_row.borders = true; break;
    case Id::InTable: s.paragraph.inTable = true; break;
    case Id::Page:
        if (s.destination == Destination::Body && !s.chars.hidden) {
            endParagraph();
            m_pageBreakPending = true;
        }
        break;
    case Id::Cell:
        character(u'\t');
        break;
    case Id::ParagraphDefault: s.paragraph = ParagraphProps{}; break;
    case Id::AlignLeft: s.paragraph.alignment = Qt::AlignLeft; break;
    case Id::AlignCenter: s.paragraph.alignment = Qt::AlignHCenter; break;
    case Id::AlignRight: s.paragraph.alignment = Qt::AlignRight; break;
    case Id::AlignJustify: s.paragraph.alignment = Qt::AlignJustify; break;
    case Id::PageBreakBefore: s.paragraph.pageBreakBefore = on; break;
    case Id::SpaceBefore: s.paragraph.spaceBefore = qBound(0, param, kMaxTwips); break;
    case Id::SpaceAfter: s.paragraph.spaceAfter = qBound(0, param, kMaxTwips); break;
    case Id::LeftIndent: s.paragraph.leftIndent = qBound(-kMaxTwips, param, kMaxTwips); break;
    case Id::RightIndent: s.paragraph.rightIndent = qBound(-kMaxTwips, param, kMaxTwips); break;
    case Id::FirstIndent: s.paragraph.firstIndent = qBound(-kMaxTwips, param, kMaxTwips); break;
    case Id::LineSpacing: s.paragraph.lineSpacing = qBound(-kMaxTwips, param, kMaxTwips); break;
    case Id::LineMultiple: s.paragraph.lineMultiple = on; break;
    case Id::Foreground: s.chars.foreground = qMax(0, param); break;
    case Id::Background: s.chars.background = qMax(0, param); break;
    case Id::Plain: s.chars = CharProps{}; break;
    case Id::Bold: s.chars.bold = on; break;
    case Id::Italic: s.chars.italic = on; break;
    case Id::Underline: s.chars.underline = on; break;
    case Id::UnderlineNone: s.chars.underline = false; break;
    case Id::Strike: s.chars.strike = on; break;
    case Id::Hidden: s.chars.hidden = on; break;
    case Id::FontSize:
        s.chars.halfPoints = token.hasParameter ? qBound(kMinHalfPoints, param, kMaxHalfPoints) : kDefaultHalfPoints;
        break;
    case Id::Font: s.chars.font = param; break;
    case Id::UnicodeSkip: s.unicodeSkip = qBound(0, param, 16); break;
    case Id::Ansi: m_ansiCodePage = 1252; break;
    case Id::AnsiCodePage:
        if (param > 0)
            m_ansiCodePage = param;
        break;
    case Id::Mac: m_ansiCodePage = 10000; break;
    case Id::Pc: m_ansiCodePage = 437; break;
    case Id::Pca: m_ansiCodePage = 850; break;
    case Id::DefaultFont: m_defaultFont = param; break;
    default: break;
    }
}

void Parser::enterDestination(const RtfControlWords::Word &word)
{
    m_fallbackToSkip = 0;
    State &s = state();
    const Destination current = s.destination;
    const bool readable = current == Destination::Body || current == Destination::Container;
    switch (word.id) {
    case Id::Rtf:
        break; // the document's own group; nothing changes
    case Id::ColourTable:
        s.destination = readable ? Destination::ColourTable : Destination::Skip;
        m_colours.clear();
        m_colourEntry = QColor();
        break;
    case Id::FontTable:
        s.destination = readable ? Destination::FontTable : Destination::Skip;
        m_fontEntry = -1;
        m_fontNameBytes.clear();
        m_fontName.clear();
        break;
    case Id::Picture:
        if (readable && !m_picture) {
            flushRun();
            s.destination = Destination::Picture;
            s.ownsPicture = true;
            m_picture.emplace();
        } else {
            s.destination = Destination::Skip;
        }
        break;
    case Id::TextDestination:
        s.destination = readable ? Destination::Body : Destination::Skip;
        break;
    case Id::Container:
        s.destination = readable ? Destination::Container : Destination::Skip;
        break;
    default:
        s.destination = Destination::Skip;
        break;
    }
}

bool Parser::consumesFallback()
{
    if (m_fallbackToSkip <= 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

void Parser::text(QByteArrayView bytes)
{
    const qsizetype skip = qMin<qsizetype>(m_fallbackToSkip, bytes.size());
    m_fallbackToSkip -= int(skip);
    bytes = bytes.sliced(skip);
    if (bytes.isEmpty())
        return;

    switch (state().destination) {
    case Destination::Body:
        appendBytes(bytes);
        break;
    case Destination::FontTable:
        fontTableText(bytes);
        break;
    case Destination::ColourTable:
        // Each ';' ends an entry; one without colour words is "automatic".
        for (char c : bytes) {
            if (c == ';' && m_colours.size() < 4096) {
                m_colours.push_back(m_colourEntry);
                m_colourEntry = QColor();
            }
        }
        break;
    case Destination::Picture: {
        if (!m_picture)
            break;
        PictureData &p = *m_picture;
        QByteArray &out = m_pictureBytes;
        // Hex digits; spaces and anything else between them are ignored.
        static constexpr auto kHex = [] {
            std::array<signed char, 256> table{};
            table.fill(-1);
            for (int i = 0; i < 10; ++i)
                table['0' + i] = static_cast<signed char>(i);
            for (int i = 0; i < 6; ++i) {
                table['a' + i] = static_cast<signed char>(10 + i);
                table['A' + i] = static_cast<signed char>(10 + i);
            }
            return table;
        }();
        // Written straight into one buffer that serves every picture, so that
        // lines of a hundred hex digits cost no reallocation.
        const qsizetype start = out.size();
        const qsizetype needed = start + bytes.size() / 2 + 1;
        if (out.capacity() < needed)
            out.reserve(qMax(needed, out.capacity() * 2));
        out.resize(needed);
        char *write = out.data() + start;
        int nibble = p.pendingNibble;
        for (char c : bytes) {
            const int v = kHex[static_cast<unsigned char>(c)];
            if (v < 0)
                continue;
            if (nibble < 0) {
                nibble = v;
            } else {
                *write++ = char(nibble * 16 + v);
                nibble = -1;
            }
        }
        out.truncate(write - out.constData());
        p.pendingNibble = nibble;
        break;
    }
    default:
        break;
    }
}

void Parser::hexByte(unsigned char byte)
{
    if (consumesFallback())
        return;
    const char c = char(byte);
    switch (state().destination) {
    case Destination::Body:
        appendBytes(QByteArrayView(&c, 1));
        break;
    case Destination::FontTable:
        m_fontNameBytes.append(c);
        break;
    default:
        break;
    }
}

void Parser::unicode(int value)
{
    const Destination destination = state().destination;
    m_fallbackToSkip = state().unicodeSkip;
    if (value < 0)
        value += 65536;
    if (value <= 0 || value > 0xFFFF)
        return;
    const auto ch = char16_t(value);
    if (destination == Destination::FontTable) {
        if (!QChar::isSurrogate(ch))
            appendFontNameChar(ch);
        return;
    }
    if (destination != Destination::Body)
        return;
    if (QChar::isHighSurrogate(ch)) {
        if (m_highSurrogate)
            appendChar(0xFFFD);
        m_highSurrogate = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            if (state().chars.hidden)
                return;
            placeContent();
            prepareRun();
            decodeBytes();
            m_run.append(QChar(high));
            m_run.append(QChar(ch));
        } else {
            appendChar(0xFFFD);
        }
        return;
    }
    appendChar(ch);
}

void Parser::character(char16_t ch)
{
    if (state().destination == Destination::Body)
        appendChar(ch);
}

int Parser::codePage() const
{
    const int font = m_stack.back().chars.font >= 0 ? m_stack.back().chars.font : m_defaultFont;
    const auto it = m_fonts.find(font);
    if (it != m_fonts.end() && it->second.codePage > 0)
        return it->second.codePage;
    return m_ansiCodePage;
}

QTextCharFormat Parser::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    const auto it = m_fonts.find(props.font >= 0 ? props.font : m_defaultFont);
    if (it != m_fonts.end() && !it->second.name.isEmpty())
        format.setFontFamilies(QStringList{it->second.name});
    auto colour = [this](int index) {
        return index > 0 && size_t(index) < m_colours.size() ? m_colours[size_t(index)] : QColor();
    };
    if (const QColor text = colour(props.foreground); text.isValid())
        format.setForeground(text);
    if (const QColor behind = colour(props.background); behind.isValid())
        format.setBackground(behind);
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParagraphProps &props)
{
    QTextBlockFormat block;
    block.setAlignment(props.alignment);
    // Twips to the document's logical pixels; only what is set, so that plain
    // paragraphs share one small format.
    if (props.spaceBefore)
        block.setTopMargin(props.spaceBefore / 15.0);
    if (props.spaceAfter)
        block.setBottomMargin(props.spaceAfter / 15.0);
    if (props.leftIndent)
        block.setLeftMargin(props.leftIndent / 15.0);
    if (props.rightIndent)
        block.setRightMargin(props.rightIndent / 15.0);
    if (props.firstIndent)
        block.setTextIndent(props.firstIndent / 15.0);
    if (props.lineMultiple && props.lineSpacing > 0 && props.lineSpacing != 240) // 240: single
        block.setLineHeight(props.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (!props.lineMultiple && props.lineSpacing > 0)
        block.setLineHeight(props.lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
    else if (!props.lineMultiple && props.lineSpacing < 0)
        block.setLineHeight(-props.lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
    if (props.pageBreakBefore || m_pageBreakPending)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakPending = false;
    return block;
}

void Parser::colourTableWord(Id id, int param)
{
    if (!m_colourEntry.isValid())
        m_colourEntry = QColor(0, 0, 0);
    const int value = qBound(0, param, 255);
    switch (id) {
    case Id::Red: m_colourEntry.setRed(value); break;
    case Id::Green: m_colourEntry.setGreen(value); break;
    case Id::Blue: m_colourEntry.setBlue(value); break;
    default: break; // tints and shades of theme colours: the plain colour stands
    }
}

void Parser::prepareRun()
{
    const CharProps &props = state().chars;
    if (props != m_runProps) {
        flushRun();
        m_runProps = props;
    }
}

void Parser::appendBytes(QByteArrayView bytes)
{
    if (state().chars.hidden)
        return;
    placeContent();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendChar(0xFFFD);
    }
    prepareRun();
    const int page = codePage();
    if (!m_runBytes.isEmpty() && page != m_runBytesCodePage)
        decodeBytes();
    m_runBytesCodePage = page;
    m_runBytes.append(bytes.data(), bytes.size());
}

void Parser::appendChar(char16_t ch)
{
    if (state().chars.hidden)
        return;
    if (ch == 0x2029) {
        endParagraph();
        return;
    }
    if (!isTextCharacter(ch))
        return;
    placeContent();
    if (m_highSurrogate && ch != 0xFFFD) {
        m_highSurrogate = 0;
        appendChar(0xFFFD);
    }
    prepareRun();
    decodeBytes();
    m_run.append(QChar(ch));
}

void Parser::decodeBytes()
{
    if (m_runBytes.isEmpty())
        return;
    const QString decoded = m_codePages.decode(m_runBytesCodePage, m_runBytes);
    m_runBytes.clear();
    bool plain = true;
    for (const QChar ch : decoded) {
        if (!isTextCharacter(ch.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain) {
        m_run += decoded;
        return;
    }
    // Only escaped bytes can be line ends here: a CR, an LF or the pair ends
    // a paragraph, as does U+2029.
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar ch = decoded.at(i);
        if (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator) {
            if (ch == u'\r' && i + 1 < decoded.size() && decoded.at(i + 1) == u'\n')
                ++i;
            endParagraph();
        } else if (isTextCharacter(ch.unicode())) {
            placeContent(); // the paragraph an escaped line end began
            m_run.append(ch);
        }
    }
}

void Parser::flushRun()
{
    decodeBytes();
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

void Parser::endParagraph()
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendChar(0xFFFD);
    }
    placeContent();
    flushRun();
    const State &s = state();
    m_cursor.setBlockFormat(blockFormat(s.paragraph));
    m_cursor.setBlockCharFormat(charFormat(s.chars));
    m_blockPending = true;
}

void Parser::finishPicture()
{
    PictureData picture = std::move(*m_picture);
    m_picture.reset();
    // A copy of its own size: the document keeps it as long as it is open.
    picture.data = QByteArray(m_pictureBytes.constData(), m_pictureBytes.size());
    m_pictureBytes.resize(0);
    const State &outer = state();
    if (outer.chars.hidden || (outer.destination != Destination::Body && outer.destination != Destination::Container))
        return;
    QSize pixels = DocumentPictures::pixelSize(picture.data);
    const QByteArray kind = DocumentPictures::formatOf(picture.data);
    if (pixels.isValid() && kind != "png" && kind != "jpeg") {
        // GIF and BMP are saved again as PNG, so they must decode.
        QImage image;
        if (!image.loadFromData(picture.data, kind.constData()))
            pixels = QSize();
    }
    if (!pixels.isValid() || pixels.isEmpty()) {
        ++m_result.picturesSkipped;
        return;
    }
    // The display size: the goal size in twips when given, else the picture's
    // own pixels; then the scale in percent.
    double width = picture.goalWidth > 0 ? picture.goalWidth / 15.0 : pixels.width();
    double height = picture.goalHeight > 0 ? picture.goalHeight / 15.0 : pixels.height();
    if (picture.scaleX > 0)
        width = width * picture.scaleX / 100.0;
    if (picture.scaleY > 0)
        height = height * picture.scaleY / 100.0;
    width = qBound(1.0, width, kMaxPictureSide);
    height = qBound(1.0, height, kMaxPictureSide);

    QTextImageFormat format = DocumentPictures::add(m_document, picture.data, QSizeF(width, height));
    if (!format.isValid()) {
        ++m_result.picturesSkipped;
        return;
    }
    placeContent();
    flushRun();
    // Text typed after the picture takes the format of the text around it.
    QTextCharFormat merged = charFormat(outer.chars);
    merged.merge(format);
    m_cursor.insertImage(merged.toImageFormat());
    ++m_result.pictures;
}

void Parser::placeContent()
{
    const auto changePending = [this] {
        return m_blockPending || m_cellPending || m_rowEnded || state().paragraph.inTable != (m_table != nullptr);
    };
    // Bytes still waiting to be decoded were read before the change, so they
    // take their place first. Decoding them can place content itself (an
    // escaped line end), so what to do is decided only afterwards.
    if (!m_runBytes.isEmpty() && changePending())
        decodeBytes();
    const bool inTable = state().paragraph.inTable;
    // A table stands after the paragraph before it: the paragraph the last
    // \par began is only made for content that is no table.
    if (inTable && !m_table) {
        m_blockPending = false;
        startTable();
    } else if (inTable && m_rowEnded) {
        m_blockPending = false;
        nextRow();
    } else if (!inTable && m_table) {
        m_blockPending = false;
        leaveTable();
    }
    if (m_table && m_cellPending) {
        m_blockPending = false;
        enterCell();
    }
    if (m_blockPending) {
        m_blockPending = false;
        flushRun();
        m_cursor.insertBlock();
    }
}

void Parser::enterCell()
{
    m_cellPending = false;
    flushRun();
    if (m_tableColumn >= m_table->columns()) {
        if (m_table->columns() >= kMaxColumns) {
            // Cells beyond the last share it, apart by tabs.
            m_tableColumn = m_table->columns() - 1;
            m_cursor = m_table->cellAt(m_tableRow, m_tableColumn).lastCursorPosition();
            m_run.append(u'\t');
            return;
        }
        m_table->appendColumns(m_tableColumn + 1 - m_table->columns());
        setColumnWidths();
    }
    m_cursor = m_table->cellAt(m_tableRow, m_tableColumn).firstCursorPosition();
}

void Parser::setColumnWidths()
{
    QTextTableFormat format = m_table->format();
    QList<QTextLength> widths;
    int left = 0;
    for (const int right : m_row.cellRight) {
        widths << QTextLength(QTextLength::FixedLength, qMax(1, right - left) / 15.0);
        left = qMax(left, right);
    }
    // Cells beyond the row's definition get a width of their own, as a word
    // processor gives them; every column has a width, so it saves as it reads.
    while (widths.size() < m_table->columns())
        widths << QTextLength(QTextLength::FixedLength, kDefaultCellTwips / 15.0);
    format.setColumnWidthConstraints(widths);
    format.setBorder(m_row.borders ? 1 : 0);
    format.setCellPadding(qMax(1, m_row.gap) / 15.0);
    m_table->setFormat(format);
}

void Parser::startTable()
{
    flushRun();
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    const int columns = qMax(1, int(m_row.cellRight.size()));
    m_table = m_cursor.insertTable(1, columns, format);
    setColumnWidths();
    m_tableRow = 0;
    m_tableColumn = 0;
    m_rowEnded = false;
    m_cellPending = false;
    m_cursor = m_table->cellAt(0, 0).firstCursorPosition();
}

void Parser::nextRow()
{
    flushRun();
    m_rowEnded = false;
    m_cellPending = false;
    if (m_tableRow + 1 >= kMaxRows) {
        // Beyond that, the rest of the table's text goes into its last row.
        m_tableColumn = 0;
        m_cellPending = true;
        return;
    }
    m_table->appendRows(1);
    ++m_tableRow;
    m_tableColumn = 0;
    const int columns = int(m_row.cellRight.size());
    if (columns > m_table->columns())
        m_table->appendColumns(columns - m_table->columns());
    if (columns == m_table->columns())
        setColumnWidths();
    m_cursor = m_table->cellAt(m_tableRow, 0).firstCursorPosition();
}

void Parser::endCell()
{
    placeContent(); // an empty cell still takes its place
    flushRun();
    m_cursor.setBlockFormat(blockFormat(state().paragraph));
    m_cursor.setBlockCharFormat(charFormat(state().chars));
    ++m_tableColumn;
    m_cellPending = true;
}

void Parser::leaveTable()
{
    if (!m_table)
        return;
    flushRun();
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_rowEnded = false;
    m_cellPending = false;
}

void Parser::fontTableText(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c == ';')
            finishFontEntry();
        else
            m_fontNameBytes.append(c);
    }
}

int Parser::fontEntryCodePage() const
{
    return m_fontEntryCodePage > 0 ? m_fontEntryCodePage : m_ansiCodePage;
}

void Parser::appendFontNameChar(char16_t ch)
{
    m_fontName += m_codePages.decode(fontEntryCodePage(), m_fontNameBytes);
    m_fontNameBytes.clear();
    m_fontName += QChar(ch);
}

void Parser::finishFontEntry()
{
    if (m_fontEntry >= 0) {
        const QString name = QString(m_fontName + m_codePages.decode(fontEntryCodePage(), m_fontNameBytes)).trimmed();
        Font &font = m_fonts[m_fontEntry];
        if (!name.isEmpty() || font.name.isEmpty()) {
            font.name = name;
            font.codePage = m_fontEntryCodePage;
        }
    }
    m_fontNameBytes.clear();
    m_fontName.clear();
}

} // namespace

RtfReader::Result RtfReader::read(QByteArrayView rtf, QTextDocument *document, const Progress &progress)
{
    if (!document)
        return {};
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    Parser parser(rtf, document, progress);
    const Result result = parser.run();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    return result;
}
