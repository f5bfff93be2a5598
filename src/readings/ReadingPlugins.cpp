/*
 * Registers every game's reading window with ReadingWindows under the game's table name, and the
 * game's window names with GameMenu. Each plugin's load draws a fresh Reading from the game's
 * spec, builds the window for it, and returns that window together with the face and English name
 * of each pick. Cross games get a CrossWindow, whose show places it and a CrossInterpretation as
 * child windows of the main window. Every other game gets a SpreadWindow and an empty show.
 */
#include "ReadingPlugins.h"

#include "CardNames.h"
#include "CrossInterpretation.h"
#include "CrossWindow.h"
#include "Forms.h"
#include "GameMenu.h"
#include "Games.h"
#include "ReadingWindows.h"
#include "SpreadWindow.h"
#include "Twips.h"

namespace ReadingPlugins {

namespace {

// The faces and names the table turns up, one per pick.
LoadedReading loadedReading(QWidget *window, const Reading &reading)
{
    // Both lists are filled side by side, entry k-1 for pick k, so each ends with reading.count()
    // entries. A reversed card's name gains ", reversed", as in "Queen of Swords, reversed".
    LoadedReading loaded{window, {}, {}};
    for (int k = 1; k <= reading.count(); ++k) {
        loaded.slotPictures << reading.slotPicture(k);
        const QString name = QString::fromUtf8(CardNames::english(reading.card(k)));
        loaded.slotNames << (reading.isReversed(k) ? name + QStringLiteral(", reversed") : name);
    }
    return loaded;
}

ReadingWindowPlugin pluginOf(const ReadingSpec *game)
{
    if (game->windows == ReadingSpec::Windows::CrossAndInterpretation) {
        return {
            .load = [game]() -> LoadedReading {
                auto *window = new CrossWindow(Reading::draw(*game));
                return loadedReading(window, window->reading());
            },
            // The cross and its texts side by side inside the main window.
            .show = [](QWidget *readingWindow) {
                // show is handed a plain QWidget; the cast gives null for any window that is not a
                // CrossWindow, and then nothing is shown.
                auto *cross = qobject_cast<CrossWindow *>(readingWindow);
                if (!cross)
                    return;
                // Places are in twips: 5840 twips is about 389 pixels at 15 twips to a pixel,
                // which puts the interpretation to the right of the cross.
                Forms::showChild(cross, Twips::point(120, 50));
                Forms::showChild(new CrossInterpretation(cross), Twips::point(5840, 50));
            },
        };
    }
    return {
        .load = [game]() -> LoadedReading {
            auto *window = new SpreadWindow(Reading::draw(*game));
            return loadedReading(window, window->reading());
        },
        .show = {},
    };
}

} // namespace

void registerAll()
{
    for (const ReadingSpec *game : Games::all()) {
        ReadingWindows::registerPlugin(QString::fromLatin1(game->table), pluginOf(game));
        // Cross games register a fixed set of four names rather than their own window and table
        // names, once for each such game.
        if (game->windows == ReadingSpec::Windows::CrossAndInterpretation)
            GameMenu::registerGameWindows({QStringLiteral("deutf"), QStringLiteral("kreuz"), QStringLiteral("einfF"),
                                           QStringLiteral("legkreuz")});
        else
            GameMenu::registerGameWindows({QString::fromLatin1(game->window), QString::fromLatin1(game->table)});
    }
    // These two names are registered once, after the loop, whatever the games are.
    GameMenu::registerGameWindows({QStringLiteral("eingabe"), QStringLiteral("slika")});
}

} // namespace ReadingPlugins
