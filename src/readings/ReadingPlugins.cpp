#include "ReadingPlugins.h"

#include "DailyCardWindow.h"
#include "LayingTable.h"
#include "ReadingWindows.h"

namespace ReadingPlugins {

void registerAll()
{
    ReadingWindows::registerPlugin(QStringLiteral("legTag"), {
        .load = [](LayingTable &table) -> QWidget * { return new DailyCardWindow(&table); },
        .show = {},
    });
}

} // namespace ReadingPlugins
