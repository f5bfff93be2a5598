/*
 * Holds every control word the reader and writer share in one constexpr table, kDeclared, built by
 * small helpers that each fix a word's Kind. At compile time a copy sorted by name, kSorted, is
 * made and checked for repeated names, so a word listed twice stops the build. find looks a name
 * up by binary search in kSorted, while name and wordForCharacter scan kDeclared in its declared
 * order, so where several entries share an id or a character, the one listed first is returned.
 * Every pointer returned points into a static array and stays valid for the whole run of the
 * program.
 */
#include "RtfControlWords.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace RtfControlWords {

namespace {

// Each helper fills the Word fields in order; only character gives a symbol, and it always uses
// Id::Character, while the others take the id they are given and leave the symbol 0.
constexpr Word character(std::string_view name, char16_t ch)
{
    return {name, Id::Character, Kind::Symbol, ch};
}
constexpr Word destination(std::string_view name, Id id)
{
    return {name, id, Kind::Destination, 0};
}
constexpr Word toggle(std::string_view name, Id id)
{
    return {name, id, Kind::Toggle, 0};
}
constexpr Word value(std::string_view name, Id id)
{
    return {name, id, Kind::Value, 0};
}
constexpr Word flag(std::string_view name, Id id)
{
    return {name, id, Kind::Flag, 0};
}

// Where one id has several names, the first one listed is the one the writer uses.
constexpr Word kDeclared[] = {
    // Characters. The first three are the escapes every text needs.
    character("\\", u'\\'),
    character("{", u'{'),
    character("}", u'}'),
    character("tab", u'\t'),
    character("line", u'\u2028'),
    character("~", u'\u00A0'),
    character("-", u'\u00AD'),
    character("_", u'\u2011'),
    character("bullet", u'\u2022'),
    character("endash", u'\u2013'),
    character("emdash", u'\u2014'),
    character("enspace", u'\u2002'),
    character("emspace", u'\u2003'),
    character("qmspace", u'\u2005'),
    character("lquote", u'\u2018'),
    character("rquote", u'\u2019'),
    character("ldblquote", u'\u201C'),
    character("rdblquote", u'\u201D'),
    character("zwnj", u'\u200C'),
    character("zwj", u'\u200D'),
    character("ltrmark", u'\u200E'),
    character("rtlmark", u'\u200F'),

    // Destinations.
    destination("rtf", Id::Rtf),
    destination("fonttbl", Id::FontTable),
    destination("pict", Id::Picture),
    destination("fldrslt", Id::TextDestination),
    destination("listtext", Id::TextDestination),
    destination("pntext", Id::TextDestination),
    destination("shptxt", Id::TextDestination),
    destination("result", Id::TextDestination),
    destination("ud", Id::TextDestination),
    destination("dptxbxtext", Id::TextDestination),
    destination("field", Id::Container),
    destination("shp", Id::Container),
    destination("shpgrp", Id::Container),
    destination("shpinst", Id::Container),
    destination("shppict", Id::Container),
    destination("sp", Id::Container),
    destination("sv", Id::Container),
    destination("object", Id::Container),
    destination("upr", Id::Container),
    destination("do", Id::Container),
    // Tables and properties of the document, page furniture, notes, and the
    // fallbacks that stand in for destinations the reader does understand.
    destination("colortbl", Id::ColourTable),
    destination("stylesheet", Id::SkipDestination),
    destination("info", Id::SkipDestination),
    destination("header", Id::SkipDestination),
    destination("headerl", Id::SkipDestination),
    destination("headerr", Id::SkipDestination),
    destination("headerf", Id::SkipDestination),
    destination("footer", Id::SkipDestination),
    destination("footerl", Id::SkipDestination),
    destination("footerr", Id::SkipDestination),
    destination("footerf", Id::SkipDestination),
    destination("footnote", Id::SkipDestination),
    destination("annotation", Id::SkipDestination),
    destination("atnid", Id::SkipDestination),
    destination("atnauthor", Id::SkipDestination),
    destination("atnref", Id::SkipDestination),
    destination("atndate", Id::SkipDestination),
    destination("xe", Id::SkipDestination),
    destination("tc", Id::SkipDestination),
    destination("txe", Id::SkipDestination),
    destination("rxe", Id::SkipDestination),
    destination("pn", Id::SkipDestination),
    destination("listtable", Id::SkipDestination),
    destination("listoverridetable", Id::SkipDestination),
    destination("revtbl", Id::SkipDestination),
    destination("rsidtbl", Id::SkipDestination),
    destination("filetbl", Id::SkipDestination),
    destination("fldinst", Id::SkipDestination),
    destination("datafield", Id::SkipDestination),
    destination("objdata", Id::SkipDestination),
    destination("objclass", Id::SkipDestination),
    destination("objname", Id::SkipDestination),
    destination("nonshppict", Id::SkipDestination),
    destination("shprslt", Id::SkipDestination),
    destination("sn", Id::SkipDestination),
    destination("nonesttables", Id::SkipDestination),
    destination("template", Id::SkipDestination),
    destination("author", Id::SkipDestination),
    destination("title", Id::SkipDestination),
    destination("subject", Id::SkipDestination),
    destination("operator", Id::SkipDestination),
    destination("keywords", Id::SkipDestination),
    destination("comment", Id::SkipDestination),
    destination("doccomm", Id::SkipDestination),
    destination("company", Id::SkipDestination),
    destination("category", Id::SkipDestination),
    destination("manager", Id::SkipDestination),
    destination("hlinkbase", Id::SkipDestination),
    destination("creatim", Id::SkipDestination),
    destination("revtim", Id::SkipDestination),
    destination("printim", Id::SkipDestination),
    destination("buptim", Id::SkipDestination),
    destination("generator", Id::SkipDestination),
    destination("ftnsep", Id::SkipDestination),
    destination("ftnsepc", Id::SkipDestination),
    destination("ftncn", Id::SkipDestination),
    destination("aftnsep", Id::SkipDestination),
    destination("aftnsepc", Id::SkipDestination),
    destination("aftncn", Id::SkipDestination),

    // Structure.
    flag("*", Id::Ignorable),
    flag("'", Id::HexByte),
    value("bin", Id::Binary),
    flag("par", Id::Paragraph),
    flag("\n", Id::Paragraph),
    flag("\r", Id::Paragraph),
    flag("page", Id::Page),
    flag("sect", Id::Page),
    flag("cell", Id::TableCell),
    flag("nestcell", Id::Cell),
    flag("row", Id::TableRow),
    flag("nestrow", Id::Row),
    flag("trowd", Id::RowDefaults),
    value("cellx", Id::CellRight),
    value("trgaph", Id::CellGap),
    flag("clbrdrt", Id::CellBorder),
    flag("clbrdrl", Id::CellBorder),
    flag("clbrdrb", Id::CellBorder),
    flag("clbrdrr", Id::CellBorder),
    flag("brdrs", Id::BorderSingle),
    value("brdrw", Id::BorderWidth),
    flag("intbl", Id::InTable),
    flag("pard", Id::ParagraphDefault),
    flag("ql", Id::AlignLeft),
    flag("qc", Id::AlignCenter),
    flag("qr", Id::AlignRight),
    flag("qj", Id::AlignJustify),
    flag("pagebb", Id::PageBreakBefore),
    value("sb", Id::SpaceBefore),
    value("sa", Id::SpaceAfter),
    value("li", Id::LeftIndent),
    value("lin", Id::LeftIndent),
    value("ri", Id::RightIndent),
    value("rin", Id::RightIndent),
    value("fi", Id::FirstIndent),
    value("sl", Id::LineSpacing),
    value("slmult", Id::LineMultiple),
    value("red", Id::Red),
    value("green", Id::Green),
    value("blue", Id::Blue),

    // Character properties.
    flag("plain", Id::Plain),
    toggle("b", Id::Bold),
    toggle("i", Id::Italic),
    toggle("ul", Id::Underline),
    toggle("uld", Id::Underline),
    toggle("uldash", Id::Underline),
    toggle("uldb", Id::Underline),
    toggle("ulth", Id::Underline),
    toggle("ulw", Id::Underline),
    toggle("ulwave", Id::Underline),
    flag("ulnone", Id::UnderlineNone),
    toggle("strike", Id::Strike),
    toggle("striked", Id::Strike),
    toggle("v", Id::Hidden),
    value("fs", Id::FontSize),
    value("f", Id::Font),
    value("cf", Id::Foreground),
    value("highlight", Id::Background),
    value("cb", Id::Background),
    value("chcbpat", Id::Background),

    // Unicode and code pages.
    value("u", Id::Unicode),
    value("uc", Id::UnicodeSkip),
    flag("ansi", Id::Ansi),
    value("ansicpg", Id::AnsiCodePage),
    flag("mac", Id::Mac),
    flag("pc", Id::Pc),
    flag("pca", Id::Pca),
    value("deff", Id::DefaultFont),
    value("fcharset", Id::FontCharset),
    value("cpg", Id::FontCodePage),

    // Pictures.
    flag("pngblip", Id::PngBlip),
    flag("jpegblip", Id::JpegBlip),
    flag("emfblip", Id::MetafileBlip),
    flag("wmetafile", Id::MetafileBlip),
    flag("pmmetafile", Id::MetafileBlip),
    flag("macpict", Id::MetafileBlip),
    flag("dibitmap", Id::MetafileBlip),
    flag("wbitmap", Id::MetafileBlip),
    value("picw", Id::PictureWidth),
    value("pich", Id::PictureHeight),
    value("picwgoal", Id::PictureGoalWidth),
    value("pichgoal", Id::PictureGoalHeight),
    value("picscalex", Id::PictureScaleX),
    value("picscaley", Id::PictureScaleY),
};

// Built in a constant expression: the declared table is copied and sorted by name as
// std::string_view compares it, byte by byte, so a name sorts before any longer name it begins,
// e.g. "b" before "bin" before "blue".
constexpr auto kSorted = [] {
    std::array<Word, std::size(kDeclared)> words{};
    std::copy(std::begin(kDeclared), std::end(kDeclared), words.begin());
    std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) { return a.name < b.name; });
    return words;
}();

// After sorting, equal names would stand next to each other, so adjacent_find finds any duplicate.
// Only names must be unique: ids may repeat, as "li" and "lin" both give LeftIndent.
static_assert(std::adjacent_find(kSorted.begin(), kSorted.end(),
                                 [](const Word &a, const Word &b) { return a.name == b.name; })
                  == kSorted.end(),
              "every control word is listed once");

} // namespace

const Word *find(QByteArrayView name)
{
    // A view over the given bytes without copying; names are matched exactly and case-sensitively,
    // so "Par" is not found.
    const std::string_view key(name.data(), size_t(name.size()));
    // lower_bound gives the first word whose name is not less than the key; for "bl" that is
    // "blue", which differs, so the next check returns nullptr.
    const auto it = std::lower_bound(kSorted.begin(), kSorted.end(), key,
                                     [](const Word &w, std::string_view k) { return w.name < k; });
    // The end check covers keys that sort after every name, which lower_bound reports as
    // kSorted.end().
    if (it == kSorted.end() || it->name != key)
        return nullptr;
    return &*it;
}

// Scans in declared order, so the first name listed for an id wins: LeftIndent gives "li" rather
// than "lin", and Paragraph gives "par" rather than "\n". An id absent from the table gives an
// empty view.
std::string_view name(Id id)
{
    for (const Word &w : kDeclared) {
        if (w.id == id)
            return w.name;
    }
    return {};
}

const Word *wordForCharacter(char16_t ch)
{
    // Printable ASCII other than the three escapes is written as itself.
    if (ch >= 0x20 && ch < 0x7F && ch != u'\\' && ch != u'{' && ch != u'}')
        return nullptr;
    // The first Character word with this symbol is returned, e.g. U+2014 gives "emdash". A
    // character with no Symbol word, such as a line feed or U+00E9, gives nullptr.
    for (const Word &w : kDeclared) {
        if (w.id == Id::Character && w.symbol == ch)
            return &w;
    }
    return nullptr;
}

} // namespace RtfControlWords
