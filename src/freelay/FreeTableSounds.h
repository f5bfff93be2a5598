#pragma once

class QObject;

// The free laying table's sound: the deal sound on its device "MMControl1"
// and the start of the background music at the end of the first deal of a
// program run, attached the same way as the laying tables' (DealSound).
namespace FreeTableSounds {

// Attaches the sound to every free laying table made from now on.
void attachToEveryTable(QObject *context);

} // namespace FreeTableSounds
