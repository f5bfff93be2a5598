/*
 * Keeps the reading-window plug-ins in one process-wide hash keyed by table name. Each plug-in is
 * held by shared_ptr, so plugin() can hand out a pointer that outlives later inserts of other
 * tables.
 */
#include "ReadingWindows.h"

#include <QHash>

#include <memory>

namespace ReadingWindows {

namespace {
QHash<QString, std::shared_ptr<ReadingWindowPlugin>> &registry()
{
    static QHash<QString, std::shared_ptr<ReadingWindowPlugin>> plugins;
    return plugins;
}
} // namespace

void registerPlugin(const QString &tableName, ReadingWindowPlugin newPlugin)
{
    registry().insert(tableName, std::make_shared<ReadingWindowPlugin>(std::move(newPlugin)));
}

void unregisterPlugin(const QString &tableName)
{
    registry().remove(tableName);
}

bool isRegistered(const QString &tableName)
{
    const auto it = registry().constFind(tableName);
    // An entry whose load function is empty is not counted as registered, though plugin() still
    // returns it.
    return it != registry().constEnd() && (*it)->load;
}

const ReadingWindowPlugin *plugin(const QString &tableName)
{
    const auto it = registry().constFind(tableName);
    return it == registry().constEnd() ? nullptr : it->get();
}

} // namespace ReadingWindows
