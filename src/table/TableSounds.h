#pragma once

#include <QObject>

class LayingTable;
class MMControl;

// The sounds of one laying table, driven by what the table announces: a
// pick sound for every pick, and the deal sound with the start of the
// background music (DealSound). Lives as a child of its table, with the
// table's two sound devices "MMControl1" (pick) and "MMControl2" (deal).
class TableSounds : public QObject
{
    Q_OBJECT
public:
    explicit TableSounds(LayingTable *table);

    // Attaches sounds to every laying table made from now on.
    static void attachToEveryTable(QObject *context);

private:
    void cardPicked(bool surplus);

    LayingTable *m_table;
    MMControl *m_pickSound;
};
