/*
 * Connects the tarot school to the main window by registering its window names and opening the
 * keyword browser.
 */
#include "TarotSchool.h"

#include "GameMenu.h"
#include "KeywordBrowser.h"

namespace TarotSchool {

void registerWindows()
{
    GameMenu::registerGameWindows({QStringLiteral("lernen"), QStringLiteral("alleBilder")});
}

void showTarotSchool()
{
    KeywordBrowser::showBrowser();
}

} // namespace TarotSchool
