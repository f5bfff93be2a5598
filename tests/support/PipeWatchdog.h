#pragma once

#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// For tests of readers that must never wait on a named pipe: should one wait
// after all, a writer comes and goes on each pipe after a second (and again
// every 50 ms), so the reader gets its end of file and the test fails on the
// time it took instead of hanging. Normally the watchdog is let go long
// before and does nothing.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QStringList &paths)
        : m_thread([this] { watch(); })
    {
        std::lock_guard lock(m_mutex);
        for (const QString &path : paths)
            m_paths.push_back(QFile::encodeName(path));
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        auto wait = std::chrono::milliseconds(1000);
        while (!m_wake.wait_for(lock, wait, [this] { return m_done; })) {
            for (const QByteArray &path : m_paths) {
                struct stat info;
                if (::stat(path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
                    continue;
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            wait = std::chrono::milliseconds(50);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::vector<QByteArray> m_paths;
    std::thread m_thread; // last: starts once the rest is in place
};
