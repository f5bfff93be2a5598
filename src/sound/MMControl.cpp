/*
 * Wraps one lazily created sound device behind string properties and text commands. setCommand
 * trims and lowercases the command, so "Close" and " play " also work. "open" closes the old file,
 * picks a kind from the device type or the file's extension, and on first use creates the device
 * from the engine, whose callback emits done(). Other commands do nothing until a device exists,
 * and unknown ones are ignored.
 */
#include "MMControl.h"

#include "AudioCd.h"
#include "SoundDevice.h"
#include "SoundModule.h"

#include <QFileInfo>

#include <optional>

namespace {

// A recognised device type wins over the extension, so ("cdaudio", "x.wav") gives CdAudio. An
// unrecognised non-empty type gives no kind, even for a known extension.
std::optional<SoundDevice::Kind> kindOf(const QString &deviceType, const QString &fileName)
{
    const QString type = deviceType.trimmed();
    if (type.compare(QLatin1String("waveaudio"), Qt::CaseInsensitive) == 0)
        return SoundDevice::Kind::Wave;
    if (type.compare(QLatin1String("sequencer"), Qt::CaseInsensitive) == 0)
        return SoundDevice::Kind::Sequencer;
    if (type.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0)
        return SoundDevice::Kind::CdAudio;
    if (!type.isEmpty())
        return std::nullopt;
    // Without a device type the file's extension chooses, as the multimedia
    // control of old did.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return SoundDevice::Kind::Wave;
    if (suffix == QLatin1String("mid") || suffix == QLatin1String("midi"))
        return SoundDevice::Kind::Sequencer;
    if (suffix == QLatin1String("cda"))
        return SoundDevice::Kind::CdAudio;
    return std::nullopt;
}

} // namespace

MMControl::MMControl(QObject *parent)
    : QObject(parent)
{
}

MMControl::~MMControl() = default;

void MMControl::setNotify(bool on) { m_notify = on; }
bool MMControl::notify() const { return m_notify; }
void MMControl::setWait(bool on) { m_wait = on; }
bool MMControl::wait() const { return m_wait; }
void MMControl::setShareable(bool on) { m_shareable = on; }
bool MMControl::shareable() const { return m_shareable; }
void MMControl::setDeviceType(const QString &type) { m_deviceType = type; }
QString MMControl::deviceType() const { return m_deviceType; }
void MMControl::setFileName(const QString &fileName) { m_fileName = fileName; }
QString MMControl::fileName() const { return m_fileName; }

void MMControl::setCommand(const QString &command)
{
    const QString c = command.trimmed().toLower();
    if (c == QLatin1String("open")) {
        // A new "open" replaces whatever the device held, even when the new
        // file cannot be opened.
        if (m_device)
            m_device->close();
        const auto kind = kindOf(m_deviceType, m_fileName);
        if (!kind)
            return;
        // CD tracks need a number taken from the name; a name that is not a track name stops the
        // open here and leaves the device closed.
        const int track = *kind == SoundDevice::Kind::CdAudio ? AudioCd::trackNumber(m_fileName) : 0;
        if (*kind == SoundDevice::Kind::CdAudio && track == 0)
            return;
        if (!m_device) {
            SoundEngine *engine = SoundModule::engine();
            if (!engine)
                return;
            // Created once and reused by later opens; an open that fails the kind or track checks
            // before this point never creates it.
            m_device = engine->newDevice([this] { Q_EMIT done(); });
        }
        m_device->open(*kind, m_fileName, track);
    } else if (!m_device) {
        return; // nothing was ever opened
    } else if (c == QLatin1String("play")) {
        m_device->play();
    } else if (c == QLatin1String("stop")) {
        m_device->stop();
    } else if (c == QLatin1String("close")) {
        m_device->close();
    }
}

// Both report false until a device has been created.
bool MMControl::isOpen() const { return m_device && m_device->isOpen(); }
bool MMControl::isPlaying() const { return m_device && m_device->isPlaying(); }
