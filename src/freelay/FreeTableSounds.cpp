/*
 * Connects to the shared announcer so that every table made afterwards gets DealSound attached
 * before its deal starts.
 */
#include "FreeTableSounds.h"

#include "DealSound.h"
#include "FreeLayingTable.h"

namespace FreeTableSounds {

void attachToEveryTable(QObject *context)
{
    QObject::connect(FreeLayingTable::announcer(), &FreeLayingTableAnnouncer::tableCreated, context,
                     [](FreeLayingTable *table) { DealSound::attach(table, QStringLiteral("MMControl1")); });
}

} // namespace FreeTableSounds
