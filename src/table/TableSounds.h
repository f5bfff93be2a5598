#pragma once

#include <QObject>

class LayingTable;
class MMControl;

// The sounds of one laying table, driven by what the table announces: a
// deal sound for every card dealt, a pick sound for every pick, and at the
// end of the first deal of a program run the background music, when the user
// wants music and no window has started it yet ("musakt" as the table read
// it at its load). Lives as a child of its table, with the table's two sound
// devices "MMControl1" (pick) and "MMControl2" (deal).
class TableSounds : public QObject
{
    Q_OBJECT
public:
    explicit TableSounds(LayingTable *table);

    // Attaches sounds to every laying table made from now on.
    static void attachToEveryTable(QObject *context);

private:
    void cardPicked(bool surplus);
    void startMusicIfDue();

    LayingTable *m_table;
    MMControl *m_pickSound;
    MMControl *m_dealSound;
};
