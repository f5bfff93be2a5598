#pragma once

// The sound card of the sound tests, played one buffer at a time.
//
// SDL's disk audio driver writes what the mixer makes into a FIFO that this
// fixture reads. The pipe holds exactly one buffer of the mixer (1024 frames,
// 4096 bytes) and the driver does not pause between buffers, so the audio
// thread mixes only as far as the test has listened: audio time advances by
// what listen() reads, not by the wall clock, however busy the machine is.
//
// One catch: closing the last device joins SDL's audio thread, which may be
// blocked writing into the full pipe while the test's thread waits for it.
// A watchdog thread reads the pipe then, and only then: when a thread (the
// audio thread, or the test's own flushing the driver's file as it closes)
// sits in write() on the pipe and every other thread of the process is
// asleep without waking, nothing else could ever empty the pipe.

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

class SteppedSoundCard
{
public:
    static constexpr int kBuffer = 4096; // one buffer of the mixer, 1024 stereo 16-bit frames

    // Makes the FIFO at fifoPath and points SDL's disk driver at it.
    explicit SteppedSoundCard(const QString &fifoPath)
        : m_path(QFile::encodeName(fifoPath))
    {
        ::unlink(m_path.constData());
        if (::mkfifo(m_path.constData(), 0600) != 0)
            return;
        // Opened for reading first, so that the driver's open for writing
        // does not block.
        m_fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 || ::fcntl(m_fd, F_SETPIPE_SZ, kBuffer) != kBuffer)
            return;
        qputenv("SDL_DISKAUDIOFILE", m_path);
        qputenv("SDL_DISKAUDIODELAY", "0");
        m_valid = true;
        m_watchdog = std::thread([this] { watch(); });
    }

    ~SteppedSoundCard()
    {
        m_quit = true;
        if (m_watchdog.joinable())
            m_watchdog.join();
        if (m_fd >= 0)
            ::close(m_fd);
        ::unlink(m_path.constData());
    }

    SteppedSoundCard(const SteppedSoundCard &) = delete;
    SteppedSoundCard &operator=(const SteppedSoundCard &) = delete;

    bool isValid() const { return m_valid; }

    // Plays ms of audio (none while no device is open), delivering what the
    // devices post after every buffer.
    void listen(int ms)
    {
        const qint64 target = m_heard + bytesFor(ms);
        settle();
        while (m_heard < target) {
            const qint64 read = bytesRead();
            if (read > m_heard) {
                m_heard = std::min(target, read);
                continue;
            }
            if (!readBuffer())
                break;
            settle();
        }
    }

    // Listens until done() holds or limitMs of audio have been played (or
    // no device is open any more). Returns whether done() holds.
    template<typename Predicate>
    bool listenUntil(Predicate done, int limitMs)
    {
        const qint64 limit = m_heard + bytesFor(limitMs);
        settle();
        while (!done() && m_heard < limit) {
            const qint64 before = m_heard;
            listen(1);
            if (m_heard == before)
                return done(); // nothing plays
        }
        return done();
    }

    // The audio time played so far.
    qint64 heardMs() const { return m_heard * 1000 / kBytesPerSecond; }

    // Everything the sound card played, to its end: call once every device
    // is closed.
    QByteArray recording()
    {
        settle();
        // A device left open would play for ever; a minute is far beyond any test.
        while (bytesRead() < 60 * kBytesPerSecond && readBuffer()) {
        }
        std::lock_guard lock(m_mutex);
        m_heard = m_data.size();
        return m_data;
    }

private:
    static constexpr int kBytesPerSecond = 44100 * 4;

    static qint64 bytesFor(int ms) { return qint64(ms) * 441 / 10 * 4; }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qint64 bytesRead() const
    {
        std::lock_guard lock(m_mutex);
        return m_data.size();
    }

    // Reads one buffer, then waits until the audio thread has written the
    // next (so that whatever it posted while mixing has been posted) or has
    // gone. False when no device is open.
    bool readBuffer()
    {
        for (;;) {
            const int n = readSome();
            if (n > 0) {
                waitForSound();
                return true;
            }
            if (n == 0)
                return false; // no writer: no device holds the sound card
            if (n == -EAGAIN)
                waitForSound();
            else if (n != -EINTR)
                return false;
        }
    }

    // Bytes read, 0 at the end, or minus the error number.
    int readSome()
    {
        // Under the lock, so that what the watchdog reads lands in order.
        char buffer[kBuffer];
        std::lock_guard lock(m_mutex);
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0)
            return -errno;
        m_data.append(buffer, n);
        return int(n);
    }

    void waitForSound()
    {
        m_mainWaits = true;
        pollfd p{m_fd, POLLIN, 0};
        // The audio thread answers at once; the limit only keeps a broken
        // driver from hanging the test until its time limit.
        if (::poll(&p, 1, 10000) == 0)
            qWarning("the sound card stopped playing");
        m_mainWaits = false;
    }

    // --- the watchdog --------------------------------------------------------
    // Plain system calls only: it runs beside the test and touches no Qt object.

    static std::string readProc(const std::string &file)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {};
        char buffer[2048];
        const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        return n > 0 ? std::string(buffer, size_t(n)) : std::string();
    }

    // Whether fd of this process is the pipe (the driver's end of it).
    bool isThePipe(unsigned long fd) const
    {
        struct stat link{};
        struct stat ours{};
        return ::stat(("/proc/self/fd/" + std::to_string(fd)).c_str(), &link) == 0
            && ::fstat(m_fd, &ours) == 0 && link.st_dev == ours.st_dev && link.st_ino == ours.st_ino;
    }

    // Some thread waits in write() on the full pipe while every other thread
    // sleeps (the test's thread outside listen()'s own wait). Returns the
    // threads' wake-ups, or an empty list when the process is not stuck so.
    std::vector<long long> stuck() const
    {
        if (m_mainWaits)
            return {};
        std::vector<long long> wakeUps;
        bool writerBlocked = false;
        DIR *tasks = ::opendir("/proc/self/task");
        if (!tasks)
            return {};
        while (const dirent *entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == m_watchdogThread)
                continue;
            const std::string base = std::string("/proc/self/task/") + entry->d_name;
            const std::string stat = readProc(base + "/stat");
            const size_t close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'S') {
                writerBlocked = false;
                break;
            }
            long number = -1;
            unsigned long fd = 0;
            std::sscanf(readProc(base + "/syscall").c_str(), "%ld %lx", &number, &fd);
            if (number == SYS_write && isThePipe(fd))
                writerBlocked = true;
            const std::string status = readProc(base + "/status");
            const size_t at = status.find("voluntary_ctxt_switches:");
            wakeUps.push_back(at == std::string::npos ? -1 : std::atoll(status.c_str() + at + 24));
        }
        ::closedir(tasks);
        return writerBlocked ? wakeUps : std::vector<long long>();
    }

    void watch()
    {
        m_watchdogThread = pid_t(::syscall(SYS_gettid));
        using namespace std::chrono_literals;
        while (!m_quit) {
            // Seen twice, with no thread woken in between.
            const std::vector<long long> first = stuck();
            if (!first.empty()) {
                std::this_thread::sleep_for(1ms);
                if (stuck() == first && !m_mainWaits)
                    readSome();
            }
            std::this_thread::sleep_for(3ms);
        }
    }

    QByteArray m_path;
    int m_fd = -1;
    bool m_valid = false;
    qint64 m_heard = 0; // bytes played by listen()

    mutable std::mutex m_mutex;
    QByteArray m_data; // everything read, in order

    std::atomic<pid_t> m_watchdogThread{0};
    std::atomic<bool> m_mainWaits{false};
    std::atomic<bool> m_quit{false};
    std::thread m_watchdog;
};
