#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// How a game's reading window plugs into its card-laying table.
//
// The table is a stage: it draws no cards. The game's reading is drawn when
// the table loads its reading window (through `load`), and `load` hands the
// table the faces of the reading's cards, one per slot in pick order; the
// table only reveals the slots, one per pick, and shows the reading window
// when it has cleared the table. The reading window never sees the table.
// Each game registers one plug-in under its table's name, once, before the
// table is first opened (where the program wires its windows together):
//
//     ReadingWindows::registerPlugin(QStringLiteral("legKelt"), {
//         .load = [] {
//             auto *window = new SpreadWindow(Reading::draw(spec)); // hidden, drawn
//             return LoadedReading{window, slotPicturesOf(window->reading())};
//         },
//     });
//
// The table calls `load` during its own load step, at the place its game
// requires. The relationship table legBez is the exception: its opener, the
// name prompt, shows the table and then calls LayingTable::loadReadingWindow().
//
// The pictures are the faces as the slot shall show them (upright, or turned
// half a turn for a reversed card); the table stretches them to the slot.
// The names say the same in words ("Queen of Swords, reversed"): the table
// tells a screen reader which card each pick turned up.
//
// At the hand-over the table calls `show` when it is set, else it shows,
// raises and activates the window that `load` returned.
//
// The reading window belongs to itself: the table never deletes it. It is
// unloaded with the table by its own back button or by the popup menu's
// "Go to the start page", so it must carry its name as objectName and be a
// top-level window or a multiple-document child of the main window.
struct LoadedReading
{
    QWidget *window = nullptr;   // nullptr: nothing to hand over to
    QList<QImage> slotPictures;  // slotPictures[k - 1]: the face the k-th pick turns up
    QStringList slotNames;       // slotNames[k - 1]: that card's name and orientation
};

struct ReadingWindowPlugin
{
    // Loads the reading window without showing it and draws its cards.
    std::function<LoadedReading()> load;

    // Optional: shows the reading window at the hand-over.
    std::function<void(QWidget *readingWindow)> show;
};

namespace ReadingWindows {

// Registers (or replaces) the plug-in of the table named tableName.
void registerPlugin(const QString &tableName, ReadingWindowPlugin plugin);
void unregisterPlugin(const QString &tableName);
bool isRegistered(const QString &tableName);
// The registered plug-in, or nullptr. The pointer stays valid until the
// table's plug-in is registered again or unregistered.
const ReadingWindowPlugin *plugin(const QString &tableName);

} // namespace ReadingWindows
