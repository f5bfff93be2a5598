#include "TableSounds.h"

#include "BackgroundMusic.h"
#include "LayingTable.h"
#include "MMControl.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"

TableSounds::TableSounds(LayingTable *table)
    : QObject(table)
    , m_table(table)
    , m_pickSound(new MMControl(table))
    , m_dealSound(new MMControl(table))
{
    setObjectName(QStringLiteral("tableSounds"));
    m_pickSound->setObjectName(QStringLiteral("MMControl1"));
    m_dealSound->setObjectName(QStringLiteral("MMControl2"));
    for (MMControl *device : {m_pickSound, m_dealSound}) {
        device->setNotify(false);
        device->setWait(true);
        device->setShareable(false);
        device->setDeviceType(QStringLiteral("waveaudio"));
    }
    m_dealSound->setFileName(ProgramPaths::programFile(QStringLiteral("zvuk.wav")));
    m_dealSound->setCommand(QStringLiteral("open"));

    connect(table, &LayingTable::cardDealt, this, [this] { m_dealSound->setCommand(QStringLiteral("play")); });
    connect(table, &LayingTable::dealFinished, this, [this] {
        m_dealSound->setCommand(QStringLiteral("stop"));
        startMusicIfDue();
    });
    connect(table, &LayingTable::cardPicked, this, [this](int, bool surplus) { cardPicked(surplus); });
    connect(table, &LayingTable::slotRevealed, this, [this] {
        if (m_table->layout().closePickSoundAtReveal)
            m_pickSound->setCommand(QStringLiteral("close"));
    });
    connect(table, &LayingTable::handedOver, this, [this] {
        // Some tables let the pick sound play on until the hand-over.
        if (!m_table->layout().closePickSoundAtReveal
            || m_table->layout().afterHandOver == TableLayout::AfterHandOver::Unloaded)
            m_pickSound->setCommand(QStringLiteral("close"));
    });
    connect(table, &LayingTable::unloading, this, [this] {
        m_pickSound->setCommand(QStringLiteral("close"));
        m_dealSound->setCommand(QStringLiteral("close"));
    });
}

void TableSounds::attachToEveryTable(QObject *context)
{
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

void TableSounds::startMusicIfDue()
{
    // "musakt" as this table read it at its load: once some window has
    // started the music in this run, later tables leave it alone.
    if (!gMusicOn || !gMusicStarted.isEmpty())
        return;
    BackgroundMusic::start();
    SettingsStore().write(QString::fromLatin1(SettingsStore::Musakt), QStringLiteral("ja"));
}
