#pragma once

#include "ReadingSpec.h"

#include <QList>
#include <QString>

// The descriptions of the games' readings (Games.cpp).
namespace Games {

const QList<const ReadingSpec *> &all();
// The game whose reading window has that object name ("deutTag"), or nullptr.
const ReadingSpec *byWindow(const QString &window);
// The game whose laying table has that object name ("legTag"), or nullptr.
const ReadingSpec *byTable(const QString &table);

const ReadingSpec &dailyCard();

// The game's name as the menus give it ("Celtic Cross").
QString displayName(const ReadingSpec &game);

} // namespace Games
