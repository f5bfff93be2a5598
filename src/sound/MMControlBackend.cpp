#include "MMControlBackend_p.h"

#include "FileReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLoggingCategory>
#include <QtEndian>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcSound, "mirelune.sound", QtWarningMsg)

// Threads: every SDL_mixer call is made on the user-interface thread. The
// mixer's audio thread only runs the callbacks below; they read atomics, fill
// buffers and post to the user-interface thread, nothing else.
//
// A play is known by a token (a number never reused). The device keeps the
// token of its current play, and so does the channel, the music slot or the CD
// stream that sounds it. "stop" and "close" clear both before halting, so
// the end a halt causes finds no token and posts nothing, and an end posted
// just before a stop finds the device holding another token and is dropped.

namespace {

// CD audio as the mixer plays it: 44.1 kHz, 16-bit little-endian, stereo.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024; // about 23 ms a buffer: a click sounds at once
constexpr int kMaxChannels = 64;


class Mixer
{
public:
    static Mixer &instance()
    {
        static Mixer mixer;
        return mixer;
    }

    // The audio device opens with the first user and closes with the last,
    // so a program without sound holds no audio device and the disk driver's
    // file is complete once every device is closed.
    bool acquire()
    {
        if (m_users > 0) {
            ++m_users;
            return true;
        }
        routeSdlLog();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Mirelune");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            qCDebug(lcSound) << "no audio:" << SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_MID);
        // The exact format is asked for so that CD sectors can be handed to the
        // mixer as they are; SDL converts for the sound card if it must.
        if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16LSB, kChannels, kChunkSize, nullptr, 0) != 0) {
            qCDebug(lcSound) << "no audio device:" << Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kMaxChannels);
        Mix_ChannelFinished(&Mixer::channelFinished);
        Mix_HookMusicFinished(&Mixer::musicFinished);
        Mix_SetSoundFonts(soundFont().constData());
        m_channelInUse.fill(false);
        const char *driver = SDL_GetCurrentAudioDriver();
        m_noDeadline = driver && std::strcmp(driver, "disk") == 0;
        m_users = 1;
        return true;
    }

    void release()
    {
        if (m_users <= 0 || --m_users > 0)
            return;
        Mix_HookMusicFinished(nullptr);
        Mix_ChannelFinished(nullptr);
        for (auto &token : m_channelToken)
            token.store(0);
        m_musicToken.store(0);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int takeChannel()
    {
        for (int i = 0; i < kMaxChannels; ++i) {
            if (!m_channelInUse[i]) {
                m_channelInUse[i] = true;
                return i;
            }
        }
        return -1;
    }

    void giveBackChannel(int channel)
    {
        if (channel >= 0 && channel < kMaxChannels) {
            m_channelToken[channel].store(0);
            m_channelInUse[channel] = false;
        }
    }

    std::atomic<quint64> &channelToken(int channel) { return m_channelToken[channel]; }
    std::atomic<quint64> &musicToken() { return m_musicToken; }

    quint64 newToken() { return ++m_lastToken; }

    // The sound goes into a file (SDL's disk driver), not to a sound card.
    bool hasNoDeadline() const { return m_users > 0 && m_noDeadline; }

    // Called on any thread: hands the end of a play to the user-interface thread.
    static void postEnd(quint64 token)
    {
        if (token == 0)
            return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(app, [token] { Mixer::instance().deliverEnd(token); },
                                  Qt::QueuedConnection);
    }

    void addDevice(MMControlBackend *backend) { m_devices.append(backend); }
    void removeDevice(MMControlBackend *backend) { m_devices.removeAll(backend); }

private:

    // SDL's own messages go to the sound category, so a user sees none.
    static void routeSdlLog()
    {
        SDL_LogSetOutputFunction(
            [](void *, int, SDL_LogPriority, const char *message) { qCDebug(lcSound) << "SDL:" << message; },
            nullptr);
    }

    static QByteArray soundFont()
    {
        const QByteArray fromEnvironment = qgetenv("MIRELUNE_SOUNDFONT");
        return fromEnvironment.isEmpty() ? QByteArray(MIRELUNE_SOUNDFONT) : fromEnvironment;
    }

    static void SDLCALL channelFinished(int channel)
    {
        if (channel >= 0 && channel < kMaxChannels)
            postEnd(instance().m_channelToken[channel].exchange(0));
    }

    static void SDLCALL musicFinished() { postEnd(instance().m_musicToken.exchange(0)); }

    void deliverEnd(quint64 token)
    {
        // The device's done handler may delete or open devices: the list is
        // not walked any further once the device is found.
        const auto owner = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                        [token](const MMControlBackend *b) { return b->playsToken(token); });
        if (owner != m_devices.cend())
            (*owner)->endOfPlay();
    }

    int m_users = 0;
    bool m_noDeadline = false;
    quint64 m_lastToken = 0;
    std::array<bool, kMaxChannels> m_channelInUse{};
    std::array<std::atomic<quint64>, kMaxChannels> m_channelToken{};
    std::atomic<quint64> m_musicToken{0};
    QList<MMControlBackend *> m_devices;
};

// ---------------------------------------------------------------------------
// File checks. SDL_mixer guesses a file's kind from its content and would play a
// MIDI file given to the wave device; the device only opens what its type
// names, and refuses a MIDI file whose chunks run past its end before the
// synthesiser ever sees it.

// A wave file is decoded whole into memory anyway; far beyond an album's
// length it is no music file. A MIDI file is a few hundred KB.
constexpr qint64 kMaxWaveBytes = qint64(512) << 20;
constexpr qint64 kMaxMidiBytes = qint64(16) << 20;
constexpr qint64 kMaxCueBytes = qint64(1) << 20;

// The file's bytes, or nothing: only a regular file is read (a named pipe
// would hold up the window that plays it), never beyond `maxBytes`.
QByteArray readSoundFile(const QString &path, qint64 maxBytes)
{
    FileReader::Problem problem = FileReader::Problem::None;
    QString reason;
    QByteArray data = FileReader::read(path, maxBytes, &problem, &reason);
    if (problem == FileReader::Problem::Missing)
        qCDebug(lcSound) << "no sound file" << path;
    else if (problem != FileReader::Problem::None)
        qCWarning(lcSound).noquote() << QStringLiteral("The sound file \"%1\" cannot be played: %2.").arg(path, reason);
    return data;
}

bool looksLikeWave(const QByteArray &data)
{
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WAVE";
}

bool isCompleteMidi(const QByteArray &data)
{
    if (data.size() < 14 || !data.startsWith("MThd"))
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const auto u32 = [bytes](qsizetype at) { return qFromBigEndian<quint32>(bytes + at); };
    const auto u16 = [bytes](qsizetype at) { return qFromBigEndian<quint16>(bytes + at); };
    if (u32(4) < 6)
        return false;
    const quint16 format = u16(8);
    const quint16 declaredTracks = u16(10);
    if (format > 2 || declaredTracks == 0)
        return false;
    qsizetype at = 8 + qsizetype(u32(4));
    int tracks = 0;
    while (at + 8 <= data.size()) {
        const qsizetype length = u32(at + 4);
        if (at + 8 + length > data.size())
            return false; // a chunk cut off by the end of the file
        if (data.mid(at, 4) == "MTrk") {
            // A complete track ends with the end-of-track event.
            if (length < 3 || data.mid(at + 8 + length - 3, 3) != QByteArray("\xFF\x2F\x00", 3))
                return false;
            ++tracks;
        }
        at += 8 + length;
    }
    return tracks >= declaredTracks;
}

QString existingPath(const QString &fileName)
{
    if (QFileInfo::exists(fileName) || !fileName.contains(QLatin1Char('\\')))
        return fileName;
    // The windows join folder and file with "\" in places; take it as a separator.
    QString path = fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// ---------------------------------------------------------------------------
// Audio CD: libcdio reads the track's sectors on a thread of its own into a
// ring buffer; a channel of the mixer plays a silent looping chunk whose
// samples an effect replaces with the ring buffer's, so a CD sounds beside the
// other devices like any wave file.
//
// A sound card cannot wait: what the disc has not delivered in time is heard
// as silence. SDL's disk driver, which writes the sound into a file, has no
// such deadline, and there the mixer waits for the disc instead, so the file
// holds the whole track however fast the driver runs.

void quietLibcdio()
{
    static const bool done = [] {
        cdio_log_set_handler([](cdio_log_level_t level, const char *message) {
            if (level >= CDIO_LOG_WARN)
                qCDebug(lcSound) << "libcdio:" << message;
        });
        return true;
    }();
    Q_UNUSED(done);
}

CdIo_t *openDisc(const QString &device)
{
    quietLibcdio();
    if (device.isEmpty())
        return cdio_open(nullptr, DRIVER_DEVICE);
    const QByteArray path = QFile::encodeName(device);
    if (device.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive)) {
        // A disc image is a file: anything else named so would hold up the reader.
        FileReader image(device, kMaxCueBytes);
        if (!image.open()) {
            qCWarning(lcSound).noquote() << QStringLiteral("The disc image \"%1\" cannot be played: %2.").arg(device, image.reason());
            return nullptr;
        }
        return cdio_open_cue(path.constData());
    }
    return cdio_open(path.constData(), DRIVER_UNKNOWN);
}

// The disc a track name refers to: an image or drive in front of the name
// ("/path/disc.cue/Track02.cda"), else MIRELUNE_CD_DEVICE, else the default drive.
QString discOf(const QString &fileName)
{
    const QFileInfo folder(QFileInfo(fileName).path());
    if (folder.exists() && !folder.isDir())
        return folder.filePath();
    return qEnvironmentVariable("MIRELUNE_CD_DEVICE");
}

struct CdStream
{
    static constexpr qsizetype kRingBytes = kFrequency * 4 * 2; // two seconds
    static constexpr int kSectorsARead = 8;

    CdIo_t *disc = nullptr;
    lsn_t first = 0;
    lsn_t last = 0; // inclusive

    bool waitsForDisc = false; // set before the reader starts

    std::mutex mutex;
    std::condition_variable roomFreed;
    std::condition_variable dataAdded;
    std::vector<char> ring = std::vector<char>(kRingBytes);
    qsizetype readPos = 0;
    qsizetype filled = 0;
    bool readerDone = false;
    bool quit = false;
    std::thread reader;

    std::atomic<quint64> token{0};
    std::atomic<bool> endPosted{false};

    ~CdStream()
    {
        stopReader();
        if (disc)
            cdio_destroy(disc);
    }

    void startReader()
    {
        stopReader();
        {
            std::lock_guard lock(mutex);
            readPos = 0;
            filled = 0;
            readerDone = false;
            quit = false;
        }
        endPosted.store(false);
        reader = std::thread([this] { readLoop(); });
    }

    void stopReader()
    {
        if (!reader.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        roomFreed.notify_all();
        dataAdded.notify_all();
        reader.join();
    }

    void readLoop()
    {
        std::vector<char> sectors(kSectorsARead * CDIO_CD_FRAMESIZE_RAW);
        for (lsn_t lsn = first; lsn <= last;) {
            const int count = int(std::min<lsn_t>(kSectorsARead, last - lsn + 1));
            const qsizetype bytes = qsizetype(count) * CDIO_CD_FRAMESIZE_RAW;
            if (cdio_read_audio_sectors(disc, sectors.data(), lsn, count) != DRIVER_OP_SUCCESS)
                break; // an unreadable disc ends the track
            lsn += count;
            std::unique_lock lock(mutex);
            roomFreed.wait(lock, [&] { return quit || kRingBytes - filled >= bytes; });
            if (quit)
                return;
            for (qsizetype i = 0; i < bytes; ++i)
                ring[(readPos + filled + i) % kRingBytes] = sectors[i];
            filled += bytes;
            lock.unlock();
            dataAdded.notify_one();
        }
        {
            std::lock_guard lock(mutex);
            readerDone = true;
        }
        dataAdded.notify_one();
    }

    // On the mixer's audio thread.
    static void SDLCALL fill(int, void *stream, int length, void *self)
    {
        auto *s = static_cast<CdStream *>(self);
        auto *out = static_cast<char *>(stream);
        qsizetype taken = 0;
        bool ended = false;
        {
            std::unique_lock lock(s->mutex);
            if (s->waitsForDisc)
                s->dataAdded.wait(lock, [&] { return s->filled >= length || s->readerDone || s->quit; });
            taken = std::min<qsizetype>(length, s->filled);
            for (qsizetype i = 0; i < taken; ++i)
                out[i] = s->ring[(s->readPos + i) % kRingBytes];
            s->readPos = (s->readPos + taken) % kRingBytes;
            s->filled -= taken;
            ended = s->readerDone && s->filled == 0;
        }
        if (taken < length)
            std::memset(out + taken, 0, size_t(length - taken));
        s->roomFreed.notify_one();
        if (ended && !s->endPosted.exchange(true))
            Mixer::postEnd(s->token.exchange(0));
    }
};

// The silence a CD channel loops; its samples are replaced by the disc's.
Uint8 *cdCarrier()
{
    static std::vector<Uint8> silence(kChunkSize * 4 * 4, 0);
    return silence.data();
}

} // namespace

// ---------------------------------------------------------------------------

struct MMControlBackend::Private
{
    std::function<void()> ended;
    bool mixerHeld = false;
    Kind kind = Kind::Wave;
    int channel = -1;
    Mix_Chunk *chunk = nullptr;   // wave file, or the CD's carrier
    Mix_Music *music = nullptr;   // MIDI file
    QByteArray musicData;         // the MIDI file's bytes, which the music plays from
    std::unique_ptr<CdStream> cd; // CD track
    quint64 token = 0;            // the current play, 0 when none

    bool holdsSomething() const { return chunk || music || cd; }
};

MMControlBackend::MMControlBackend(std::function<void()> ended)
    : d(std::make_unique<Private>())
{
    d->ended = std::move(ended);
    Mixer::instance().addDevice(this);
}

MMControlBackend::~MMControlBackend()
{
    close();
    Mixer::instance().removeDevice(this);
}

void MMControlBackend::open(Kind kind, const QString &fileName, int track)
{
    close();
    if (fileName.isEmpty())
        return;
    const QString path = existingPath(fileName);
    QString disc;
    QByteArray data;
    switch (kind) {
    case Kind::Wave:
        data = readSoundFile(path, kMaxWaveBytes);
        if (!looksLikeWave(data))
            return;
        break;
    case Kind::Sequencer:
        data = readSoundFile(path, kMaxMidiBytes);
        if (!isCompleteMidi(data))
            return;
        break;
    case Kind::CdAudio:
        if (track < 1 || track > 99)
            return;
        disc = discOf(path);
        break;
    }

    Mixer &mixer = Mixer::instance();
    if (!mixer.acquire())
        return;
    d->mixerHeld = true;
    d->kind = kind;

    // The mixer gets the bytes already read, never the file's name: it would
    // open whatever the name leads to.
    switch (kind) {
    case Kind::Wave:
        d->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.constData(), int(data.size())), 1);
        break;
    case Kind::Sequencer:
        // The music reads from its source while it plays.
        d->musicData = std::move(data);
        d->music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(d->musicData.constData(), int(d->musicData.size())),
                                      MUS_MID, 1);
        break;
    case Kind::CdAudio: {
        CdIo_t *cdio = openDisc(disc);
        if (!cdio)
            break;
        const track_t firstTrack = cdio_get_first_track_num(cdio);
        const track_t count = cdio_get_num_tracks(cdio);
        if (firstTrack == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || track < firstTrack
            || track >= firstTrack + count
            || cdio_get_track_format(cdio, track_t(track)) != TRACK_FORMAT_AUDIO) {
            cdio_destroy(cdio);
            break;
        }
        auto stream = std::make_unique<CdStream>();
        stream->disc = cdio;
        stream->waitsForDisc = mixer.hasNoDeadline();
        stream->first = cdio_get_track_lsn(cdio, track_t(track));
        stream->last = cdio_get_track_last_lsn(cdio, track_t(track));
        if (stream->first == CDIO_INVALID_LSN || stream->last == CDIO_INVALID_LSN
            || stream->last < stream->first)
            break;
        d->chunk = Mix_QuickLoad_RAW(cdCarrier(), Uint32(kChunkSize * 4 * 4));
        if (d->chunk)
            d->cd = std::move(stream);
        break;
    }
    }

    if (!d->holdsSomething() || (kind == Kind::CdAudio && !d->cd)) {
        qCDebug(lcSound) << "cannot open" << fileName << Mix_GetError();
        close();
        return;
    }
    if (kind != Kind::Sequencer) {
        d->channel = mixer.takeChannel();
        if (d->channel < 0)
            close();
    }
}

void MMControlBackend::play()
{
    if (!isOpen() || isPlaying())
        return;
    Mixer &mixer = Mixer::instance();
    const quint64 token = mixer.newToken();
    switch (d->kind) {
    case Kind::Wave:
        mixer.channelToken(d->channel).store(token);
        d->token = token;
        if (Mix_PlayChannel(d->channel, d->chunk, 0) < 0) {
            mixer.channelToken(d->channel).store(0);
            d->token = 0;
        }
        break;
    case Kind::Sequencer:
        // There is one music slot: another sequencer device that sounds now
        // is silenced and counts as stopped. It is halted here, with no token
        // in the slot, so that its end is not taken for the end of this play.
        if (Mix_PlayingMusic()) {
            mixer.musicToken().store(0);
            Mix_HaltMusic();
        }
        mixer.musicToken().store(token);
        d->token = token;
        if (Mix_PlayMusic(d->music, 0) < 0) {
            mixer.musicToken().store(0);
            d->token = 0;
        }
        break;
    case Kind::CdAudio:
        d->cd->token.store(token);
        d->token = token;
        d->cd->startReader();
        if (!Mix_RegisterEffect(d->channel, &CdStream::fill, nullptr, d->cd.get())
            || Mix_PlayChannel(d->channel, d->chunk, -1) < 0) {
            Mix_UnregisterAllEffects(d->channel);
            d->cd->token.store(0);
            d->cd->stopReader();
            d->token = 0;
        }
        break;
    }
}

void MMControlBackend::stop()
{
    if (!isOpen())
        return;
    Mixer &mixer = Mixer::instance();
    const quint64 token = d->token;
    d->token = 0;
    switch (d->kind) {
    case Kind::Wave:
        mixer.channelToken(d->channel).store(0);
        Mix_HaltChannel(d->channel);
        break;
    case Kind::Sequencer: {
        // Only the device that holds the music slot may silence it.
        quint64 expected = token;
        if (token != 0 && mixer.musicToken().compare_exchange_strong(expected, 0))
            Mix_HaltMusic();
        break;
    }
    case Kind::CdAudio:
        d->cd->token.store(0);
        Mix_HaltChannel(d->channel);
        // Unregistering takes the audio lock: afterwards the effect no longer runs.
        Mix_UnregisterAllEffects(d->channel);
        d->cd->stopReader();
        break;
    }
}

void MMControlBackend::close()
{
    stop();
    if (d->music)
        Mix_FreeMusic(d->music);
    d->music = nullptr;
    d->musicData.clear();
    if (d->chunk)
        Mix_FreeChunk(d->chunk);
    d->chunk = nullptr;
    d->cd.reset();
    if (d->channel >= 0)
        Mixer::instance().giveBackChannel(d->channel);
    d->channel = -1;
    d->token = 0;
    if (d->mixerHeld)
        Mixer::instance().release();
    d->mixerHeld = false;
}

bool MMControlBackend::isOpen() const
{
    return d->mixerHeld && d->holdsSomething();
}

bool MMControlBackend::isPlaying() const
{
    if (!isOpen() || d->token == 0)
        return false;
    // The tokens say it without asking the mixer, whose lock the audio thread
    // may hold: "play" on every tick of a deal must never wait for it.
    Mixer &mixer = Mixer::instance();
    switch (d->kind) {
    case Kind::Wave:
        return mixer.channelToken(d->channel).load() == d->token;
    case Kind::Sequencer:
        return mixer.musicToken().load() == d->token;
    case Kind::CdAudio:
        return d->cd->token.load() == d->token;
    }
    return false;
}

bool MMControlBackend::playsToken(quint64 token) const
{
    return token != 0 && token == d->token;
}

void MMControlBackend::endOfPlay()
{
    d->token = 0;
    if (d->kind == Kind::CdAudio && d->cd) {
        Mix_HaltChannel(d->channel);
        Mix_UnregisterAllEffects(d->channel);
        d->cd->stopReader();
    }
    // Last, and from a copy: the control's handler may delete this device.
    if (const std::function<void()> ended = d->ended)
        ended();
}

QList<int> MMControlBackend::audioTracks(const QString &device)
{
    QList<int> tracks;
    CdIo_t *cdio = openDisc(device.isEmpty() ? qEnvironmentVariable("MIRELUNE_CD_DEVICE") : device);
    if (!cdio)
        return tracks;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK) {
        for (int t = first; t < first + count; ++t) {
            if (cdio_get_track_format(cdio, track_t(t)) == TRACK_FORMAT_AUDIO)
                tracks << t;
        }
    }
    cdio_destroy(cdio);
    return tracks;
}

// ---------------------------------------------------------------------------
// The module's entry point.

namespace {

class SdlSoundEngine final : public SoundEngine
{
public:
    std::unique_ptr<SoundDevice> newDevice(std::function<void()> ended) override
    {
        return std::make_unique<MMControlBackend>(std::move(ended));
    }
    QList<int> audioTracks(const QString &device) override { return MMControlBackend::audioTracks(device); }
};

} // namespace

extern "C" Q_DECL_EXPORT SoundEngine *mireluneSoundEngine()
{
    static SdlSoundEngine engine;
    return &engine;
}
