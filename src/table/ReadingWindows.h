#pragma once

#include <QString>

#include <functional>

class LayingTable;
class QWidget;

// How a game's reading window plugs into its card-laying table.
//
// The table is a stage: it draws no cards. The reading window draws the
// reading's cards in its own load step and hands the face of each position's
// card to the table's slot for that position; the table only reveals the
// slots, one per pick, in position order, and shows the reading window when
// it has cleared the table. Each game registers one plug-in under its table's
// name, once, before the table is first opened (for example where the
// program wires its windows together at start-up):
//
//     ReadingWindows::registerPlugin(QStringLiteral("legKelt"), {
//         .load = [](LayingTable &table) -> QWidget * {
//             auto *window = new DeutKeltWindow;   // loads hidden: draws, prepares pictures
//             for (int k = 1; k <= 10; ++k)
//                 table.setSlotPicture(k, window->slotPicture(k));
//             return window;
//         },
//     });
//
// The table calls `load` during its own load step, at the place its game
// requires (legkreuz first of all, legTag after pending window events, the
// others after the table's background picture). The relationship table
// legBez is the exception: its opener, the name prompt, shows the table and
// then calls LayingTable::loadReadingWindow(), which runs `load`.
//
// Slots are addressed by the index of the table's slot image, as the reading
// windows name them: `Imag` 1 to N on legTag, legkreuz, legKelt and legEnt,
// `Imag` 0 to 6 on legZig (the k-th pick reveals `Imag` k-1), `Image1` 1 to 6
// on legBez. LayingTable::slotImageIndex(k) gives the index of the k-th pick.
// The pictures are the faces as the slot shall show them (upright, or turned
// half a turn for a reversed card); the table stretches them to the slot.
//
// legkreuz fills its slots itself: after `load` returns it copies the
// pictures of the reading window's children `Im1`, `Im2`, `im3` and `Im4`
// (found by object name; any widget with a `pixmap` property, such as a
// QLabel) into its slots 1 to 4. Its reading window need not touch the table.
//
// At the hand-over the table calls `show` when it is set, else it shows,
// raises and activates the window that `load` returned. legkreuz's plug-in
// sets `show`: it shows `kreuz` and the text window `deutf` inside the main
// window, `kreuz` at left 120, top 50 twips and `deutf` at left 5840, top 50
// twips, side by side; the table then makes the main window visible.
//
// The reading window belongs to itself: the table never deletes it. It is
// unloaded with the table by its own back button or by the popup menu's
// "Go to the start page" (Forms::unload by object name), so it must carry
// its name as objectName and be a top-level window or a multiple-document
// child of the main window.
struct ReadingWindowPlugin
{
    // Loads the reading window without showing it, draws its cards and
    // fills the table's slots. Returns the window, or nullptr when it could
    // not be made (the table then hands over to nothing).
    std::function<QWidget *(LayingTable &table)> load;

    // Optional: shows the reading window at the hand-over.
    std::function<void(QWidget *readingWindow, LayingTable &table)> show;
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
