#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <string_view>

/**
 * The RTF control words that the viewer's reader understands and its writer
 * emits, in one table. The writer takes every word it writes and every
 * character escape from here, so it can never write a word the reader would
 * drop, and every character it escapes is one the reader turns back.
 */
namespace RtfControlWords {

enum class Kind : quint8 {
    Symbol,      ///< stands for one character (\tab, \emdash, \{)
    Destination, ///< starts a destination at the opening of a group
    Toggle,      ///< character property: on without parameter, off with 0 (\b, \b0)
    Value,       ///< takes a numeric parameter (\fs24, \u8364)
    Flag,        ///< acts on its own (\par, \pard, \plain)
};

enum class Id : quint8 {
    // Characters: the word's symbol is the character.
    Character,
    // Destinations, by how the reader treats them.
    Rtf,             ///< the document itself
    FontTable,       ///< font numbers, names and code pages
    Picture,         ///< \pict: picture data and its size
    TextDestination, ///< text shown as body text (field results, list text, shape text)
    Container,       ///< holds other destinations (shapes, \shppict, objects); own text dropped
    SkipDestination, ///< never shown (tables, headers, footnotes, fallbacks)
    // Structure.
    Ignorable,       ///< \* : the group is skipped unless the next word is a known destination
    HexByte,         ///< \'hh
    Binary,          ///< \binN
    Paragraph,       ///< \par and a backslash before a line end
    Page,            ///< \page: a paragraph end, the next paragraph on a new page
    Cell,            ///< end of a nested table's cell, shown as a tab
    Row,             ///< end of a nested table's row, shown as a paragraph end
    TableCell,       ///< \cell: end of a table cell
    TableRow,        ///< \row: end of a table row
    RowDefaults,     ///< \trowd: a new row definition
    CellRight,       ///< \cellx: the right edge of a cell, twips from the left
    CellGap,         ///< \trgaph: half the space between cells, twips
    CellBorder,      ///< \clbrdrt, \clbrdrl, \clbrdrb, \clbrdrr: the cell has a border there
    BorderSingle,    ///< \brdrs
    BorderWidth,     ///< \brdrw, twips
    InTable,         ///< \intbl: the paragraph stands in a table cell
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    PageBreakBefore, ///< \pagebb: the paragraph starts a new page
    SpaceBefore,     ///< \sb, twips
    SpaceAfter,      ///< \sa, twips
    LeftIndent,      ///< \li, twips
    RightIndent,     ///< \ri, twips
    FirstIndent,     ///< \fi, twips, negative for a hanging indent
    LineSpacing,     ///< \sl: >0 at least, <0 exactly (twips), or lines with \slmult1
    LineMultiple,    ///< \slmult
    // Colours.
    ColourTable,     ///< \colortbl
    Red,
    Green,
    Blue,
    // Character properties.
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    Font,
    Foreground,      ///< \cf: text colour, an index into the colour table
    Background,      ///< \highlight, \cb, \chcbpat: the colour behind the text
    // Unicode and code pages.
    Unicode,
    UnicodeSkip,
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontCharset,
    FontCodePage,
    // Picture properties.
    PngBlip,
    JpegBlip,
    MetafileBlip,   ///< EMF, WMF, DIB and other data that cannot be shown
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
};

struct Word
{
    std::string_view name;
    Id id;
    Kind kind;
    char16_t symbol; ///< the character a Kind::Symbol word stands for
};

/// The word with this name, or nullptr for a word the program does not know.
const Word *find(QByteArrayView name);

/// The name the writer uses for a word; never empty for the ids it writes.
std::string_view name(Id id);

/// The word that stands for the character ch (\{ for '{', \tab for a tab,
/// \emdash for U+2014), or nullptr when ch is written as itself or as \uN.
const Word *wordForCharacter(char16_t ch);

} // namespace RtfControlWords
