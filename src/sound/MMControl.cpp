#include "MMControl.h"

#include "MMControlBackend_p.h"

#include <QFileInfo>

#include <optional>

namespace {

std::optional<MMControlBackend::Kind> kindOf(const QString &deviceType, const QString &fileName)
{
    const QString type = deviceType.trimmed();
    if (type.compare(QLatin1String("waveaudio"), Qt::CaseInsensitive) == 0)
        return MMControlBackend::Kind::Wave;
    if (type.compare(QLatin1String("sequencer"), Qt::CaseInsensitive) == 0)
        return MMControlBackend::Kind::Sequencer;
    if (type.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0)
        return MMControlBackend::Kind::CdAudio;
    if (!type.isEmpty())
        return std::nullopt;
    // Without a device type the file's extension chooses, as the multimedia
    // control of old did.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return MMControlBackend::Kind::Wave;
    if (suffix == QLatin1String("mid") || suffix == QLatin1String("midi"))
        return MMControlBackend::Kind::Sequencer;
    if (suffix == QLatin1String("cda"))
        return MMControlBackend::Kind::CdAudio;
    return std::nullopt;
}

} // namespace

MMControl::MMControl(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_unique<MMControlBackend>(this))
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
        m_backend->close();
        if (const auto kind = kindOf(m_deviceType, m_fileName))
            m_backend->open(*kind, m_fileName);
    } else if (c == QLatin1String("play")) {
        m_backend->play();
    } else if (c == QLatin1String("stop")) {
        m_backend->stop();
    } else if (c == QLatin1String("close")) {
        m_backend->close();
    }
}

bool MMControl::isOpen() const { return m_backend->isOpen(); }
bool MMControl::isPlaying() const { return m_backend->isPlaying(); }
