/*
 * Gives each laying table a pick-sound device and closes it at the point the table's layout asks
 * for. The table's signals drive it: each pick opens and plays backarte.wav, and the device is
 * closed at the reveal, the hand-over or the unload. The deal sound is attached through DealSound
 * as a second device. attachToEveryTable hooks the table announcer, so each table created
 * afterwards gets its own instance as a child.
 */
#include "TableSounds.h"

#include "DealSound.h"
#include "LayingTable.h"
#include "MMControl.h"
#include "ProgramPaths.h"

TableSounds::TableSounds(LayingTable *table)
    : QObject(table)
    , m_table(table)
    , m_pickSound(new MMControl(table))
{
    setObjectName(QStringLiteral("tableSounds"));
    m_pickSound->setObjectName(QStringLiteral("MMControl1"));
    // Wait is on, so each command is sent in the mode the device's Wait setting selects;
    // notification is off, so no completion callback is requested.
    m_pickSound->setNotify(false);
    m_pickSound->setWait(true);
    m_pickSound->setShareable(false);
    m_pickSound->setDeviceType(QStringLiteral("waveaudio"));
    DealSound::attach(table, QStringLiteral("MMControl2"));

    // A surplus pick still plays its sound, but cardPicked closes the device straight after the
    // play command.
    connect(table, &LayingTable::cardPicked, this, [this](int, bool surplus) { cardPicked(surplus); });
    connect(table, &LayingTable::slotRevealed, this, [this] {
        if (m_table->layout().closePickSoundAtReveal)
            m_pickSound->setCommand(QStringLiteral("close"));
    });
    // The device is closed here when the layout defers the close to the hand-over, and also when
    // the table unloads after the hand-over, whatever the reveal setting was.
    connect(table, &LayingTable::handedOver, this, [this] {
        // Some tables let the pick sound play on until the hand-over.
        if (!m_table->layout().closePickSoundAtReveal
            || m_table->layout().afterHandOver == TableLayout::AfterHandOver::Unloaded)
            m_pickSound->setCommand(QStringLiteral("close"));
    });
    connect(table, &LayingTable::unloading, this, [this] {
        m_pickSound->setCommand(QStringLiteral("close"));
    });
}

void TableSounds::attachToEveryTable(QObject *context)
{
    // The instance is parented to the table and so is deleted with it; `context` only bounds how
    // long the announcer connection lives.
    connect(LayingTable::announcer(), &LayingTableAnnouncer::tableCreated, context,
            [](LayingTable *table) { new TableSounds(table); });
}

void TableSounds::cardPicked(bool surplus)
{
    m_pickSound->setFileName(ProgramPaths::programFile(QStringLiteral("backarte.wav")));
    m_pickSound->setCommand(QStringLiteral("open"));
    m_pickSound->setCommand(QStringLiteral("play"));
    if (surplus)
        m_pickSound->setCommand(QStringLiteral("close"));
}
