#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QWidget;

// The program runs once per user. The first start listens on a local socket
// in the user's runtime folder; a later start hands its request over (bring
// the window forward, and open the file named on its command line) and ends,
// as desktop programs do. The socket a crashed run left behind is taken over.
// Two copies writing notes into one card database would overwrite each
// other's notes.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First,     // this start is the program; requests arrive by requested()
        Forwarded, // a running copy took the request; this start ends
        NoAnswer,  // a running copy holds the socket but does not answer
        Unguarded, // no socket could be made: this start goes on alone
    };

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // "<the user's runtime folder>/mirelune-<user name>.socket".
    static QString socketPath();

    // Becomes the program, or hands `file` (empty for none; made absolute
    // against this start's working folder) to the copy that runs already.
    // `answerWithinMs` bounds the wait for that copy's answer.
    Claim claim(const QString &file, int answerWithinMs = 5000);

    // Requests that arrive before the program stands (during its start)
    // wait; from this call on they are announced.
    void setReady();

    // What the program does for a request: brings its window forward (the
    // one last active, which during a game is not the hidden main window),
    // and opens `file` in the Tarot-Viewer as a start with it would, after
    // the viewer's question about changes not saved.
    void serveRequest(const QString &file);

    // The window serveRequest() brings forward: the window last active if it
    // is still shown, else `mainWindow` if shown, else any window shown.
    QWidget *windowToBringForward(QWidget *mainWindow) const;

    // Tells the user that a running copy does not answer.
    static void tellNotAnswering();

Q_SIGNALS:
    // Another start asked for the program; `file` is an absolute path or empty.
    void requested(const QString &file);

private:
    Claim forward(QLocalSocket &socket, const QString &file, int answerWithinMs);
    bool listen(const QString &path);
    void readRequest(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_incoming;
    QStringList m_pending;
    bool m_ready = false;
    QPointer<QWidget> m_lastActive;
};
