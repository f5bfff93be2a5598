#include "DealSound.h"

#include "BackgroundMusic.h"
#include "MMControl.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"

DealSound::DealSound(QObject *table, const QString &deviceName)
    : QObject(table)
    , m_device(new MMControl(table))
{
    setObjectName(QStringLiteral("dealSound"));
    m_device->setObjectName(deviceName);
    m_device->setNotify(false);
    m_device->setWait(true);
    m_device->setShareable(false);
    m_device->setDeviceType(QStringLiteral("waveaudio"));
    m_device->setFileName(ProgramPaths::programFile(QStringLiteral("zvuk.wav")));
    m_device->setCommand(QStringLiteral("open"));
}

void DealSound::cardDealt()
{
    m_device->setCommand(QStringLiteral("play"));
}

void DealSound::dealFinished()
{
    m_device->setCommand(QStringLiteral("stop"));
    // "musakt" as the last laying table read it: once some window has
    // started the music in this run, later tables leave it alone.
    if (!gMusicOn || !gMusicStarted.isEmpty())
        return;
    BackgroundMusic::start();
    SettingsStore().write(QString::fromLatin1(SettingsStore::Musakt), QStringLiteral("ja"));
}

void DealSound::close()
{
    m_device->setCommand(QStringLiteral("close"));
}
