#include "TarotSchool.h"

#include "CardGallery.h"
#include "Forms.h"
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

bool leaveForGame()
{
    // The gallery first, so that it does not stand over the question.
    Forms::unload(CardGallery::loaded());
    return Forms::unload(KeywordBrowser::loaded());
}

} // namespace TarotSchool
