/*
 * Defines the shared values declared in ProgramValues.h; each starts empty, false or zero.
 */
#include "ProgramValues.h"

#include "TarotDatabase.h"

QString gDatabasePath;
bool gMusicOn = false;
QString gPlayerKind;
QString gDeckFolder;

QString gMusicStarted;
QString gMusicFolder;
bool gAppClosing = false;
QString gFirstName;
QString gSecondName;

namespace {
TarotDatabase &sharedDatabase()
{
    // Built on the first call, which initializing gDatabase makes.
    static TarotDatabase db;
    return db;
}
} // namespace

TarotDatabase &gDatabase = sharedDatabase();

std::array<std::uint8_t, 79> gCardUsed{};
std::array<int, 16> gDrawnCards{};
