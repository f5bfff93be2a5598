#include "ReadingPlugins.h"

#include "GameMenu.h"
#include "Games.h"
#include "ReadingWindows.h"
#include "SpreadWindow.h"

namespace ReadingPlugins {

void registerAll()
{
    for (const ReadingSpec *game : Games::all()) {
        ReadingWindows::registerPlugin(QString::fromLatin1(game->table), {
            .load = [game]() -> LoadedReading {
                auto *window = new SpreadWindow(Reading::draw(*game));
                QList<QImage> faces;
                for (int k = 1; k <= window->reading().count(); ++k)
                    faces << window->reading().slotPicture(k);
                return {window, faces};
            },
            .show = {},
        });
        GameMenu::registerGameWindows({QString::fromLatin1(game->window), QString::fromLatin1(game->table)});
    }
    GameMenu::registerGameWindows({QStringLiteral("eingabe"), QStringLiteral("slika")});
}

} // namespace ReadingPlugins
