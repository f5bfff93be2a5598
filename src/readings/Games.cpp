/*
 * Describes the six games' readings as constant ReadingSpec values built with designated
 * initializers. Small helpers stamp out positions from an index into parallel arrays of widget
 * object names, so each game is one table of names, twip rectangles, table names and export
 * settings. The Games functions expose them: all() gives the list, byWindow and byTable search it
 * by object name, and displayName maps a spec's address to its menu name. Specs and lookup tables
 * are namespace-scope constants or function-local statics, so the pointers handed out stay valid
 * for the whole run.
 */
#include "Games.h"

// The games' readings as data. Each row states what its window shows where,
// which tables its texts come from, and how "Save" writes it; the windows,
// the model and the export read nothing else.

namespace {

using Spec = ReadingSpec;
using Action = Spec::Action;

// The button that shows every position's title, card and text on one page
// (Alt+W presses it too).
Spec::Button wholeReading(Spec::Rect place)
{
    // Every game's whole-reading button gets the same object name and caption, and only its place
    // differs, so callers pass just the rectangle.
    return {{"wholeReading", place}, "Whole reading", Action::WholeReading};
}

// The one-card game has a single reversible position whose text comes from three tables, with a
// text box under the picture and no title label. It differs from the other games in using
// Draw::DailyCard and three orientation values instead of two. Its export leaves out titles but
// writes a separator after the card.
const Spec kDailyCard{
    .window = "deutTag",
    .caption = "Mirelune: Tageskarte",
    .table = "legTag",
    .draw = Spec::Draw::DailyCard,
    .orientationValues = 3,
    .positions = {{
        .picture = {"Image1", {5280, 1080, 1515, 2655}},
        .frame = {"Shape1_0", {5160, 960, 1770, 2925}},
        .titleLabel = {},
        .textBox = {"box1", {4200, 4080, 3735, 2055}},
        .tables = {"tag1", "tag2", "tag3"},
        .reversible = true,
    }},
    .buttons = {{{"Command1", {4560, 6480, 1335, 375}}, "Save", Action::Save},
                {{"Command2", {6240, 6480, 1335, 375}}, "Back", Action::Back},
                wholeReading({4560, 6960, 3015, 375})},
    .quintessence = std::nullopt,
    .backCloses = {"eingabe", "deutTag", "legTag", "slika", "anima"},
    .exportRecipe = {
        .header = "\r\nThe card for {date}",
        .lead = "\r\n\r\n",
        .pictureLineBreak = false,
        .titles = false,
        .separatorAfterLast = true,
    },
    .pictureNote = {"pictureNote", {2400, 3900, 7200, 180}},
};

// ---------------------------------------------------------------- The Cross

// The Cross has two windows of its own (CrossWindow, CrossInterpretation);
// its description gives the cards, their tables and titles, and "Save".
Spec::Position cross(const char *picture, Spec::Rect place, const char *table, const char *title)
{
    // Frame, label and text box stay empty, so a Cross position carries only a picture rectangle,
    // one table and a title.
    return {.picture = {picture, place}, .frame = {}, .titleLabel = {}, .textBox = {}, .tables = {table},
            .title = title};
}

// Setting windows to CrossAndInterpretation is what makes OwnCardsDialog::showReading open
// CrossWindow and CrossInterpretation instead of a SpreadWindow. backCloses lists the windows
// unloaded, in that order, before such a reading is shown.
const Spec kCross{
    .window = "kreuz",
    .caption = "Mirelune: Kreuz",
    .table = "legkreuz",
    .draw = Spec::Draw::Cards,
    .orientationValues = 2,
    .positions = {
        cross("Im1", {240, 2400, 1500, 2625}, "kreuz1", "Start position"),
        cross("Im2", {3840, 2400, 1500, 2625}, "kreuz2", "Now it is not good..."),
        cross("im3", {2040, 240, 1500, 2625}, "kreuz3", "It is important..."),
        cross("Im4", {2040, 4560, 1500, 2625}, "kreuz4", "Your next step bring you..."),
    },
    .buttons = {},
    .quintessence = std::nullopt,
    .backCloses = {"deutf", "kreuz", "einfF", "legkreuz"},
    .exportRecipe = {
        .header = "\r\n{subject} ({date})\r\n",
        .lead = "",
    },
    .windows = Spec::Windows::CrossAndInterpretation,
};

// ---------------------------------------------------------------- The Celtic Cross

// A card place of the Celtic Cross with its frame 120 twips outside it and
// its number label.
Spec::Position celtic(int index, Spec::Rect picture, const char *number, Spec::Rect numberPlace, const char *table,
                      const char *title)
{
    // The three arrays are read at the 0-based index, so index must lie in 0 to 9; index 2 gets
    // Imag_2, Shape1_2 and Label1_2.
    static const char *const pictures[] = {"Imag_0", "Imag_1", "Imag_2", "Imag_3", "Imag_4",
                                           "Imag_5", "Imag_6", "Imag_7", "Imag_8", "Imag_9"};
    static const char *const frames[] = {"Shape1_0", "Shape1_1", "Shape1_2", "Shape1_3", "Shape1_4",
                                         "Shape1_5", "Shape1_6", "Shape1_7", "Shape1_8", "Shape1_9"};
    static const char *const labels[] = {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label1_4",
                                         "Label1_5", "Label1_6", "Label1_7", "Label1_8", "Label1_9"};
    // The frame is derived from the picture, 120 twips out on each side, so width and height grow
    // by 240. For the first card, picture {2760, 3120, 1500, 2655} gives frame {2640, 3000, 1740,
    // 2895}. The card's number is shown as the title label's text through labelText, separate from
    // the title.
    return {
        .picture = {pictures[index], picture},
        .frame = {frames[index], {picture.x - 120, picture.y - 120, picture.width + 240, picture.height + 240}},
        .titleLabel = {labels[index], numberPlace},
        .textBox = {},
        .tables = {table},
        .title = title,
        .labelText = number,
    };
}

// Positions 6 and 10 read from two tables and may lie reversed. The single table passed to celtic
// is replaced right after, so the list set here is the one that counts.
Spec::Position celticForward(int index, Spec::Rect picture, const char *number, Spec::Rect numberPlace,
                             const char *title)
{
    Spec::Position p = celtic(index, picture, number, numberPlace, "kelt6", title);
    p.tables = {"kelt6", "kelt6b"};
    p.reversible = true;
    return p;
}

// The second card lies across the first, its picture wider than high (2700 by 1455). celtic would
// derive the frame {1920, 3720, 2940, 1695}. That frame is replaced with one 15 twips wider, and
// crossing marks the position.
Spec::Position celticCrossing()
{
    Spec::Position p = celtic(1, {2040, 3840, 2700, 1455}, "2", {1920, 3360, 360, 480}, "kelt2",
                              "The second card: additional influence...");
    p.frame.place = {1920, 3720, 2955, 1695};
    p.crossing = true;
    return p;
}

// The ten positions are listed in window order, each celtic index being its number minus one so
// the widget names line up. The four buttons stack downward at x 4800, 600 twips apart (6480,
// 7080, 7680, 8280).
const Spec kCelticCross{
    .window = "DeutKelt",
    .caption = " Mirelune",
    .table = "legKelt",
    .draw = Spec::Draw::Cards,
    .orientationValues = 2,
    .positions = {
        celtic(0, {2760, 3120, 1500, 2655}, "1", {2280, 3000, 360, 480}, "kelt1",
               "The first card: the begining situation... "),
        celticCrossing(),
        celtic(2, {2760, 240, 1545, 2655}, "3", {2280, 240, 360, 480}, "kelt3", "The third card: the conscious things..."),
        celtic(3, {2760, 6000, 1500, 2655}, "4", {2280, 6240, 360, 480}, "kelt4",
               "The fourth card: the unconscious things..."),
        celtic(4, {240, 3120, 1500, 2655}, "5", {120, 2520, 360, 480}, "kelt5", "The fifth card: what was earlier..."),
        celticForward(5, {5040, 3120, 1500, 2655}, "6", {4560, 3000, 360, 480}, "Sixth card: next future.."),
        celtic(6, {6840, 6000, 1500, 2655}, "7", {6360, 6240, 360, 480}, "kelt7",
               "The seventh card: the person, who puts the question..."),
        celtic(7, {6840, 3120, 1500, 2655}, "8", {8640, 2880, 360, 480}, "kelt8", "The eight card: environment..."),
        celtic(8, {6840, 240, 1500, 2655}, "9", {6360, 240, 360, 480}, "kelt9", "The ninth card: hopes and fears..."),
        celticForward(9, {9360, 240, 1500, 2655}, "10", {8760, 240, 480, 480}, "The tenth card: future..."),
    },
    .buttons = {wholeReading({4800, 6480, 1815, 375}),
                {{"Command1", {4800, 7080, 1815, 375}}, "Quintessence", Action::Quintessence},
                {{"Command3", {4800, 7680, 1815, 375}}, "Save", Action::Save},
                {{"Command2", {4800, 8280, 1815, 375}}, "Go back", Action::Back}},
    .quintessence = QuintessenceGame::CelticCross,
    .backCloses = {"eingabe", "DeutKelt", "legKelt", "slika", "anima"},
    .exportRecipe = {
        .header = "\r\n{subject} ({date})\r\n",
        .lead = "\r\n\r\n",
        .cards = Spec::ExportRecipe::Cards::PictureRunThenText,
        .pictureLineBreak = false,
        .tail = "\r\n",
    },
    .joinedText = {{"Box13", {8640, 3360, 3135, 5400}}},
    .labelPoints = 18,
};

// ---------------------------------------------------------------- The Gypsy Oracle

Spec::Position gypsy(int index, int left, int top, const char *title, Spec::Rect label, Spec::Rect box)
{
    // There are seven positions, so index must lie in 0 to 6. All five arrays are read at that
    // index, giving each position its own widget names and its own table, zigspiel1 to zigspiel7.
    static const char *const pictures[] = {"Imag_0", "Imag_1", "Imag_2", "Imag_3", "Imag_4", "Imag_5", "Imag_6"};
    static const char *const frames[] = {"Shape1_0", "Shape1_1", "Shape1_2", "Shape1_3", "Shape1_4", "Shape1_5", "Shape1_6"};
    static const char *const labels[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"};
    static const char *const boxes[] = {"Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7"};
    static const char *const tables[] = {"zigspiel1", "zigspiel2", "zigspiel3", "zigspiel4",
                                         "zigspiel5", "zigspiel6", "zigspiel7"};
    // The picture size is fixed at 1515 by 2655, and the frame starts 120 twips up and left at
    // 1770 by 2940. The first card at (840, 240) therefore gets the frame {720, 120, 1770, 2940}.
    return {
        .picture = {pictures[index], {left, top, 1515, 2655}},
        .frame = {frames[index], {left - 120, top - 120, 1770, 2940}},
        .titleLabel = {labels[index], label},
        .textBox = {boxes[index], box},
        .tables = {tables[index]},
        .title = title,
    };
}

// The upper four cards sit at y 240 and the lower three at y 4560, each with its title label and
// text box below it. The buttons stack at x 10440, 600 twips apart.
const Spec kGypsyOracle{
    .window = "Zig",
    .caption = "",
    .table = "legZig",
    .draw = Spec::Draw::Cards,
    .orientationValues = 2,
    .positions = {
        gypsy(0, 840, 240, "That's you are", {240, 3120, 2775, 255}, {240, 3480, 2775, 855}),
        gypsy(1, 3720, 240, "What you hide", {3120, 3120, 2775, 255}, {3120, 3480, 2775, 855}),
        gypsy(2, 6600, 240, "What you fear", {6000, 3120, 2775, 255}, {6000, 3480, 2775, 855}),
        gypsy(3, 9480, 240, "What drives you", {8880, 3120, 2775, 255}, {8880, 3480, 2775, 855}),
        gypsy(4, 1440, 4560, "What remains you", {1200, 7440, 2055, 255}, {840, 7800, 2775, 855}),
        gypsy(5, 5040, 4560, "What comes in the future", {4080, 7440, 3495, 255}, {4440, 7800, 2775, 855}),
        gypsy(6, 8640, 4560, "What does it mean for you", {7920, 7440, 3135, 255}, {8040, 7800, 2775, 855}),
    },
    .buttons = {wholeReading({10440, 4560, 1455, 375}),
                {{"Command1", {10440, 5160, 1455, 375}}, "Quintessence", Action::Quintessence},
                {{"Command3", {10440, 5760, 1455, 375}}, "Save", Action::Save},
                {{"Command2", {10440, 6360, 1455, 375}}, "Go back", Action::Back}},
    .quintessence = QuintessenceGame::GypsyOracle,
    .backCloses = {"eingabe", "Zig", "legZig", "slika", "anima"},
    .exportRecipe = {
        .header = "\r\nGipsy Oracle for You on {date}\r\n",
        .lead = "\r\n",
    },
    .labelPoints = 11.25,
};

// ---------------------------------------------------------------- The Deciding Match

// Position 1 is the decision, 2 to 4 speak for it, 5 to 7 against; the
// layout mirrors about the centre line.
Spec::Position deciding(int index, Spec::Rect picture, const char *frame, Spec::Rect box, const char *table)
{
    // Picture and box names follow the index (Imag_1 for index 0), but frame names come from the
    // caller because they do not.
    static const char *const pictures[] = {"Imag_1", "Imag_2", "Imag_3", "Imag_4", "Imag_5", "Imag_6", "Imag_7"};
    static const char *const boxes[] = {"Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7"};
    // The window shows no titles: a screen reader and the tool tips say which side a card is on.
    static const char *const roles[] = {"The decision", "For 1", "For 2", "For 3", "Against 1", "Against 2", "Against 3"};
    // The frame keeps a fixed 1770 by 2930 whatever picture rectangle is passed, and index must
    // lie in 0 to 6.
    return {
        .picture = {pictures[index], picture},
        .frame = {frame, {picture.x - 120, picture.y - 120, 1770, 2930}},
        .titleLabel = {},
        .textBox = {boxes[index], box},
        .tables = {table},
        .role = roles[index],
        .editable = index == 4, // the first card against takes the user's own words
    };
}

// The decision card reads entspielent, the three cards for it share entspielpro, and the three
// against share entspielcontra. Pairs mirror about the decision card's centre at x 5917: index 1
// (x 2880) and index 6 (x 7440) both lie 2280 twips from it at y 240. This is the only game here
// that sets sky, to false.
const Spec kDecidingMatch{
    .window = "ent",
    .caption = "Mirelune: Deciding",
    .table = "legEnt",
    .draw = Spec::Draw::Cards,
    .orientationValues = 2,
    .positions = {
        deciding(0, {5160, 1920, 1515, 2655}, "Shape1_4", {4680, 4920, 2535, 975}, "entspielent"),
        deciding(1, {2880, 240, 1515, 2655}, "Shape1_0", {2400, 3240, 2535, 975}, "entspielpro"),
        deciding(2, {2880, 4440, 1515, 2655}, "Shape1_2", {2280, 7440, 2535, 975}, "entspielpro"),
        deciding(3, {600, 1800, 1515, 2655}, "Shape1_5", {120, 4800, 2535, 975}, "entspielpro"),
        deciding(4, {9720, 2280, 1515, 2655}, "Shape1_3", {9240, 5280, 2535, 975}, "entspielcontra"),
        deciding(5, {7440, 4440, 1515, 2655}, "Shape1_1", {6960, 7440, 2535, 975}, "entspielcontra"),
        deciding(6, {7440, 240, 1515, 2655}, "Shape1_6", {6960, 3240, 2535, 975}, "entspielcontra"),
    },
    .buttons = {{{"Command1", {5040, 6120, 1695, 495}}, "Quintessence", Action::Quintessence},
                {{"Command3", {5040, 6720, 1695, 495}}, "Save", Action::Save},
                {{"Command2", {5040, 7320, 1695, 495}}, "Go back", Action::Back},
                wholeReading({5040, 7920, 1695, 495})},
    .quintessence = QuintessenceGame::DecidingMatch,
    .backCloses = {"eingabe", "ent", "legEnt", "slika", "anima"},
    .exportRecipe = {
        .header = "\r\n{subject} ({date})\r\n",
        .lead = "\r\n",
        .titles = false,
        .separatorAfterLast = true,
    },
    .sky = false,
};

// ---------------------------------------------------------------- The Relationship game

// The upper row belongs to the first person, the lower row to the second.
Spec::Position relationship(int index, Spec::Rect picture, const char *frame, Spec::Rect label, Spec::Rect box,
                            const char *title, const char *prefix)
{
    // Label names do not follow the index: index 2, 3 and 4 take Label4, Label5 and Label3.
    static const char *const pictures[] = {"Imag_0", "Imag_1", "Imag_2", "Imag_3", "Imag_4", "Imag_5"};
    static const char *const labels[] = {"Label1", "Label2", "Label4", "Label5", "Label3", "Label6"};
    static const char *const boxes[] = {"Box1", "Box2", "Box3", "Box4", "Box5", "Box6"};
    const bool view = index < 4; // how a person is seen, else how the relationship is seen
    // The first four positions read from bezi1 and bezi4, and the last two from bezi2. Every
    // position may lie reversed. A non-empty textPrefix on position 1 is what makes OwnCardsDialog
    // ask for the two names.
    return {
        .picture = {pictures[index], picture},
        .frame = {frame, {picture.x - 120, picture.y - 120, 1770, 2925}},
        .titleLabel = {labels[index], label},
        .textBox = {boxes[index], box},
        .tables = view ? QList<const char *>{"bezi1", "bezi4"} : QList<const char *>{"bezi2"},
        .reversible = true,
        .title = title,
        .textPrefix = prefix,
    };
}

// Titles and prefixes keep {first} and {second} as placeholders for the two names. The export
// order lists positions 1-based with 2 and 3 swapped, so how {second} sees {first} follows how
// {first} sees {second}. The header puts the second name before the first.
const Spec kRelationship{
    .window = "bezi",
    .caption = "Mirelune: Relationship",
    .table = "legBez",
    .draw = Spec::Draw::Cards,
    .orientationValues = 2,
    .positions = {
        relationship(0, {1800, 240, 1545, 2655}, "Shape1_4", {120, 840, 1455, 1815}, {240, 3120, 3735, 1215},
                     "That is how {first} sees {second}", "{second} "),
        relationship(1, {5160, 240, 1545, 2655}, "Shape1_0", {3480, 720, 1575, 1815}, {4080, 3120, 3735, 1215},
                     "That is how {first} sees own personality", "{first} "),
        relationship(2, {1800, 4560, 1545, 2655}, "Shape1_2", {120, 4920, 1455, 1815}, {240, 7440, 3735, 1215},
                     "That is how {second} sees {first}", "{first} "),
        relationship(3, {5160, 4560, 1545, 2655}, "Shape1_5", {3480, 4920, 1575, 1815}, {4080, 7440, 3735, 1215},
                     "That is how {second} sees own personality", "{second} "),
        relationship(4, {8400, 240, 1545, 2655}, "Shape1_3", {6840, 720, 1455, 1815}, {7920, 3120, 3735, 1215},
                     "That is how {first} sees their relationship", ""),
        relationship(5, {8400, 4560, 1545, 2655}, "Shape1_1", {6840, 4920, 1455, 1815}, {7920, 7440, 3735, 1215},
                     "That is how {second} sees their relationship", ""),
    },
    .buttons = {wholeReading({10200, 2400, 1575, 495}),
                {{"Command1", {10200, 4920, 1575, 495}}, "Quintessency", Action::Quintessence},
                {{"Command3", {10200, 5640, 1575, 495}}, "Save", Action::Save},
                {{"Command2", {10200, 6360, 1575, 495}}, "Back", Action::Back}},
    .quintessence = QuintessenceGame::Relationship,
    .backCloses = {"eingabe", "bezi", "legBez", "slika", "anima"},
    .exportRecipe = {
        .header = "\r\n{second} und {first} {date}\r\n",
        .lead = "",
        .order = {1, 3, 2, 4, 5, 6},
    },
};

} // namespace

namespace Games {

const QList<const ReadingSpec *> &all()
{
    // The list is built on the first call. Its order is the order of OwnCardsDialog's game list,
    // whose combo index is used directly to read this list back. A spec left out of it is
    // invisible to byWindow, byTable and the dialog.
    static const QList<const ReadingSpec *> games{&kDailyCard, &kCross, &kCelticCross, &kGypsyOracle, &kDecidingMatch,
                                                  &kRelationship};
    return games;
}

const ReadingSpec *byWindow(const QString &window)
{
    // This is a linear, case-sensitive search: the first match wins, "deutkelt" does not find
    // "DeutKelt", and nullptr means no game has that window name.
    for (const ReadingSpec *game : all()) {
        if (window == QLatin1String(game->window))
            return game;
    }
    return nullptr;
}

const ReadingSpec *byTable(const QString &table)
{
    // The same search runs over the laying-table names. The six names differ, so at most one spec
    // can match.
    for (const ReadingSpec *game : all()) {
        if (table == QLatin1String(game->table))
            return game;
    }
    return nullptr;
}

const ReadingSpec &dailyCard()
{
    return kDailyCard;
}

QString displayName(const ReadingSpec &game)
{
    struct Name
    {
        const ReadingSpec *game;
        const char *name;
    };
    // The table is keyed by address, not content, so only the six specs above are found; any other
    // ReadingSpec falls back to its objectName().
    static const Name names[] = {
        {&kDailyCard, "Daily Card"},         {&kCross, "Cross"},
        {&kCelticCross, "Celtic Cross"},     {&kGypsyOracle, "The Gypsy Oracle"},
        {&kDecidingMatch, "Deciding Match"}, {&kRelationship, "Relationship game"},
    };
    for (const Name &n : names) {
        if (n.game == &game)
            return QString::fromLatin1(n.name);
    }
    return game.objectName();
}

} // namespace Games
