/*
 * Keeps the program to one running copy per user through a local socket named after that user.
 * claim() takes a lock file and probes the socket. If a server answers, forward() sends the
 * greeting, the absolute path and a NUL, then waits for kAnswer. Otherwise claim() removes any
 * stale socket and listen() serves there. On the serving side, readRequest() gathers each
 * connection's bytes, answers, and queues the path. Queued paths reach requested() only once
 * setReady() has run, and serveRequest() then raises a window and opens the file. Focus changes
 * keep m_lastActive current.
 */
#include "SingleInstance.h"

#include "RtfViewer.h"
#include "Startup.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "mirelune.app.instance")

namespace {

// What a later start sends: this line, the file's path (UTF-8, may be
// empty), and a NUL. The running copy answers with kAnswer once it has the
// request, before it acts on it (which may ask the user something).
const QByteArray kGreeting = QByteArrayLiteral("mirelune open\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");
// A connection whose buffer grows past 64 KiB without a NUL is aborted, which bounds the memory
// each connection can take.
constexpr qsizetype kMaxRequest = 64 * 1024;

QString userName()
{
    // Without a passwd entry or with an empty name the numeric uid is used, so the socket name
    // still differs between users.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::getuid());
}

bool isShown(const QWidget *w)
{
    return w && w->isVisible() && !w->isHidden();
}

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
    // The window the user worked in last: the one to bring back.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Connected only under a QApplication, since focusChanged exists only there.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // While focus is outside the program, now is null and the last window is kept.
            if (now)
                m_lastActive = now->window();
        });
    }
}

SingleInstance::~SingleInstance() = default; // the server closes and removes its socket

QString SingleInstance::socketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath(); // shared by every user: the name says whose it is
    return QDir(folder).filePath(QStringLiteral("mirelune-%1.socket").arg(userName()));
}

SingleInstance::Claim SingleInstance::claim(const QString &file, int answerWithinMs)
{
    const QString path = socketPath();
    // Made absolute here because the running copy has another working folder: "a.rtf" started in
    // /home/u/docs becomes /home/u/docs/a.rtf.
    const QString absoluteFile = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();

    // Two starts at the same moment: one of them makes the socket, the other
    // finds it. A lock left by a crashed start is recognised by its process.
    QLockFile lock(path + QStringLiteral(".lock"));
    // The lock is held until this function returns, after listen(). A rival start therefore waits
    // and then finds the socket instead of making its own. Failing to lock only logs.
    if (!lock.tryLock(answerWithinMs + 1000))
        qCWarning(lcInstance) << "could not take the lock" << lock.fileName() << "- going on without it";

    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(answerWithinMs))
        return forward(probe, absoluteFile, answerWithinMs);

    // Nobody listens: the socket is free, or left behind by a run that crashed.
    QLocalServer::removeServer(path);
    return listen(path) ? Claim::First : Claim::Unguarded;
}

SingleInstance::Claim SingleInstance::forward(QLocalSocket &socket, const QString &file, int answerWithinMs)
{
    // One deadline bounds the write and the read together.
    const QDeadlineTimer deadline(answerWithinMs);
    socket.write(kGreeting + file.toUtf8() + '\0');
    QByteArray answer;
    // Pending bytes are written first, then reads continue until a newline arrives. A dropped
    // connection ends the wait early.
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(int(deadline.remainingTime()));
        else if (socket.waitForReadyRead(int(deadline.remainingTime())))
            answer += socket.readAll();
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    // Anything but a reply starting with kAnswer, including silence, counts as NoAnswer.
    if (answer.startsWith(kAnswer)) {
        qCInfo(lcInstance) << "Mirelune runs already; its window was brought forward";
        return Claim::Forwarded;
    }
    qCWarning(lcInstance) << "Mirelune runs already but did not answer within" << answerWithinMs << "ms";
    return Claim::NoAnswer;
}

bool SingleInstance::listen(const QString &path)
{
    auto *server = new QLocalServer(this);
    // The socket is reachable by its owner only.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        qCWarning(lcInstance) << "cannot listen at" << path << ":" << server->errorString()
                              << "- a second start will not find this one";
        // On failure m_server stays null and the start runs unguarded.
        delete server;
        return false;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        // All waiting connections are taken, since one signal may stand for several.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                m_incoming.remove(socket);
                socket->deleteLater();
            });
            // Data may already be there before readyRead was connected, so it is read at once.
            readRequest(socket);
        }
    });
    return true;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    // operator[] makes an empty buffer on a socket's first call.
    QByteArray &buffer = m_incoming[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0) {
        if (buffer.size() > kMaxRequest) // not one of ours
            socket->abort();
        return;
    }
    if (!buffer.startsWith(kGreeting)) {
        socket->abort();
        return;
    }
    // For "mirelune open\n/a.rtf\0", kGreeting is 14 bytes and end is 20, so mid(14, 6) gives
    // "/a.rtf".
    const QString file = QString::fromUtf8(buffer.mid(kGreeting.size(), end - kGreeting.size()));
    buffer.clear();
    // The answer goes out before the request is served, so the sender's wait is not held up by a
    // dialog here.
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    m_pending << file;
    // Before setReady() the path only waits in m_pending.
    if (m_ready)
        setReady();
}

void SingleInstance::setReady()
{
    m_ready = true;
    // Requests are announced in the order they arrived.
    while (!m_pending.isEmpty())
        Q_EMIT requested(m_pending.takeFirst());
}

QWidget *SingleInstance::windowToBringForward(QWidget *mainWindow) const
{
    if (isShown(m_lastActive.data()))
        return m_lastActive.data();
    if (isShown(mainWindow))
        return mainWindow;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // Popups and tooltips are shown but are not windows to bring back.
        if (isShown(w) && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            return w;
    }
    return nullptr;
}

void SingleInstance::serveRequest(const QString &file)
{
    if (QWidget *window = windowToBringForward(Startup::mainWindow())) {
        // Only the minimized bit is cleared, so a maximized window stays maximized.
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    if (file.isEmpty())
        return;
    // As the viewer's own "Open" does: changes not saved are not lost unasked.
    if (RtfViewer *viewer = RtfViewer::loaded(); viewer && viewer->hasUnsavedChanges()) {
        viewer->showNormal();
        viewer->raise();
        viewer->activateWindow();
        QMessageBox ask(QMessageBox::Question, viewer->windowTitle(),
                        QStringLiteral("The tarot-document has changes that have not been saved. Do you want to save "
                                       "them before \u201c%1\u201d is opened?")
                            .arg(QDir::toNativeSeparators(file)),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, viewer);
        ask.setObjectName(QStringLiteral("changesQuestion"));
        ask.setDefaultButton(QMessageBox::Save);
        ask.setEscapeButton(QMessageBox::Cancel);
        const int answer = ask.exec();
        // Cancel, or a save that fails, leaves the current document open. Discard goes on to open
        // the new file.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !viewer->save()))
            return;
    }
    RtfViewer::openFileInViewer(file);
}

void SingleInstance::tellNotAnswering()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mirelune"),
                    QStringLiteral("Mirelune is running already, but it does not answer."));
    box.setObjectName(QStringLiteral("notAnswering"));
    box.setInformativeText(QStringLiteral("Wait a moment and start Mirelune again. If it still does not answer, end "
                                          "the running Mirelune (for example in the system monitor) and start it again."));
    box.exec();
}
