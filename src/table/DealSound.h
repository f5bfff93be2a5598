#pragma once

#include <QObject>

class MMControl;

// The deal sound of a table that deals face-down cards, and the start of the
// background music at the end of the first deal of a program run (when the
// user wants music and "musakt", as the last laying table read it, is still
// empty). Every dealing table announces its deal by three signals,
// cardDealt(int), dealFinished() and unloading(); attach() connects them to
// one wave device of the table, named as the table names it.
class DealSound : public QObject
{
    Q_OBJECT
public:
    template<typename Table>
    static DealSound *attach(Table *table, const QString &deviceName)
    {
        auto *sound = new DealSound(table, deviceName);
        connect(table, &Table::cardDealt, sound, &DealSound::cardDealt);
        connect(table, &Table::dealFinished, sound, &DealSound::dealFinished);
        connect(table, &Table::unloading, sound, &DealSound::close);
        return sound;
    }

    MMControl *device() const { return m_device; }

    void cardDealt();
    void dealFinished();
    void close();

private:
    DealSound(QObject *table, const QString &deviceName);

    MMControl *m_device;
};
