#include "Games.h"

// The games' readings as data. Each row states what its window shows where,
// which tables its texts come from, and how "Save" writes it; the windows,
// the model and the export read nothing else.

namespace {

using Spec = ReadingSpec;
using Action = Spec::Action;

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
                {{"Command2", {6240, 6480, 1335, 375}}, "Back", Action::Back}},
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

} // namespace

namespace Games {

const QList<const ReadingSpec *> &all()
{
    static const QList<const ReadingSpec *> games{&kDailyCard};
    return games;
}

const ReadingSpec *byWindow(const QString &window)
{
    for (const ReadingSpec *game : all()) {
        if (window == QLatin1String(game->window))
            return game;
    }
    return nullptr;
}

const ReadingSpec *byTable(const QString &table)
{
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

} // namespace Games
