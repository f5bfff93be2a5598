// The program runs once per user: a second start hands its file to the first
// and ends; a socket left by a crashed run is taken over; starts at the same
// moment settle on one program; a first run that does not answer is reported,
// not waited for. Second starts are real processes (this test run again in
// its helper role), so that the handing over crosses a process boundary as
// it does for the user.

#include "RtfViewer.h"
#include "SingleInstance.h"
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

using namespace ViewerTestSupport;

namespace {

const char *kHelperRole = "MIRELUNE_SECOND_START";
const char *kHelperServes = "MIRELUNE_SECOND_START_SERVES"; // requests to wait for when the helper comes first
constexpr int kHelperLimitMs = 30000;

// The helper role: claims as a start of the program does, says the outcome
// on its standard output ("First", "Forwarded", ...) and, when it became
// the program, serves the given number of requests before it ends.
int secondStart(int argc, char **argv)
{
    QApplication app(argc, argv);
    SingleInstance instance;
    const QString file = qEnvironmentVariable(kHelperRole);
    const SingleInstance::Claim claim = instance.claim(file == QLatin1String("-") ? QString() : file);
    static const char *const kNames[] = {"First", "Forwarded", "NoAnswer", "Unguarded"};
    std::printf("%s\n", kNames[int(claim)]);
    std::fflush(stdout);
    int toServe = qEnvironmentVariableIntValue(kHelperServes);
    if (claim != SingleInstance::Claim::First || toServe == 0)
        return 0;
    QObject::connect(&instance, &SingleInstance::requested, &app, [&toServe] {
        if (--toServe == 0)
            QCoreApplication::exit(0);
    });
    instance.setReady();
    QTimer::singleShot(kHelperLimitMs, &app, [] { QCoreApplication::exit(3); }); // a test gone wrong still ends
    return QApplication::exec();
}

// A start of the program in another process; `file` "-" for none.
struct SecondStart
{
    QProcess process;

    void start(const QString &file, const QString &workingFolder = QString(), int serves = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHelperRole), file);
        env.insert(QString::fromLatin1(kHelperServes), QString::number(serves));
        process.setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    QString outcome()
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(kHelperLimitMs + 5000))
            return QStringLiteral("<still running>");
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    }
};

// A socket file as a crashed run leaves it: bound, nobody listening.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// A run that holds the socket but never answers (hung in a long task).
int listenWithoutAnswering(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QFile::remove(SingleInstance::socketPath());
    }

    void socketIsTheUsersOwn()
    {
        const QString path = SingleInstance::socketPath();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).absolutePath());
        const passwd *user = ::getpwuid(::getuid());
        QVERIFY(user);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("mirelune-%1.socket").arg(QString::fromLocal8Bit(user->pw_name)));
        SingleInstance first;
        QCOMPARE(first.claim(QString()), SingleInstance::Claim::First);
        QVERIFY(QFileInfo(path).exists());
        // Only the user may connect.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    // What a second start hands over: the file made absolute against the
    // second start's own working folder, or nothing but the wish to see the window.
    void secondStartHandsOverAndEnds_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected"); // relative to the second start's folder, "" for none
        QTest::addColumn<bool>("staleSocket");  // a crashed run left its socket
        QTest::newRow("no file") << "-" << "" << false;
        QTest::newRow("relative file") << "journal.rtf" << "journal.rtf" << false;
        QTest::newRow("file in a sub-folder, with a blank and umlauts") << "sub dir/Tagebuch für Mai.rtf"
                                                                         << "sub dir/Tagebuch für Mai.rtf" << false;
        QTest::newRow("after a crash, no file") << "-" << "" << true;
        QTest::newRow("after a crash, with a file") << "x.rtf" << "x.rtf" << true;
    }
    void secondStartHandsOverAndEnds()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QFETCH(bool, staleSocket);
        if (staleSocket)
            QVERIFY(leaveDeadSocket(SingleInstance::socketPath()));

        SingleInstance first;
        QCOMPARE(first.claim(QString()), SingleInstance::Claim::First);
        QSignalSpy requests(&first, &SingleInstance::requested);
        first.setReady();

        QTemporaryDir elsewhere;
        SecondStart second;
        second.start(argument, elsewhere.path());
        QVERIFY(requests.wait(kHelperLimitMs));
        QCOMPARE(second.outcome(), QStringLiteral("Forwarded"));
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toString(), expected.isEmpty() ? QString() : QDir(elsewhere.path()).filePath(expected));
    }

    // Requests that come while the program is still starting wait for it.
    void requestsWaitUntilTheProgramStands()
    {
        SingleInstance first;
        QCOMPARE(first.claim(QString()), SingleInstance::Claim::First);
        QSignalSpy requests(&first, &SingleInstance::requested);
        SecondStart second;
        second.start(QStringLiteral("/tmp/early.rtf"));
        // The second start is answered at once, while the first is still starting.
        QSignalSpy ended(&second.process, &QProcess::finished);
        QVERIFY(ended.wait(kHelperLimitMs));
        QCOMPARE(second.outcome(), QStringLiteral("Forwarded"));
        QCOMPARE(requests.size(), 0);
        first.setReady();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toString(), QStringLiteral("/tmp/early.rtf"));
    }

    // Three starts at the same moment: one program, the other two hand over to it.
    void startsAtTheSameMomentSettleOnOne()
    {
        constexpr int kStarts = 3;
        SecondStart starts[kStarts];
        for (SecondStart &start : starts)
            start.start(QStringLiteral("-"), QString(), kStarts - 1);
        QStringList outcomes;
        for (SecondStart &start : starts)
            outcomes << start.outcome();
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{QStringLiteral("First"), QStringLiteral("Forwarded"), QStringLiteral("Forwarded")}));
        for (SecondStart &start : starts)
            QCOMPARE(start.process.exitCode(), 0);
    }

    void silentFirstRunIsReportedNotAwaited()
    {
        const int hung = listenWithoutAnswering(SingleInstance::socketPath());
        QVERIFY(hung >= 0);
        SingleInstance second;
        QCOMPARE(second.claim(QStringLiteral("a.rtf"), 300), SingleInstance::Claim::NoAnswer);
        ::close(hung);
        QFile::remove(SingleInstance::socketPath());
    }

    // The window that comes forward: the one the user had last, which during
    // a game is the game's window, not the hidden main window.
    void theWindowInUseComesForward()
    {
        SingleInstance first;
        QWidget main;
        main.setObjectName(QStringLiteral("Startt"));
        QWidget game;
        game.setObjectName(QStringLiteral("legKelt"));
        game.setFocusPolicy(Qt::StrongFocus);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(first.windowToBringForward(&main), &main);

        main.hide(); // a full-screen game hides the main window
        game.show();
        game.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game));
        QCOMPARE(first.windowToBringForward(&main), &game);

        game.showMinimized();
        first.serveRequest(QString()); // no main window is known outside the program: the game's comes
        QVERIFY(!game.isMinimized());
        QVERIFY(game.isVisible());
        QVERIFY(main.isHidden());
    }

    // A file handed over opens in the viewer, as a start with it does; a
    // journal with changes not saved is asked about first.
    void handedFileOpensAfterTheJournalQuestion_data()
    {
        QTest::addColumn<int>("answer"); // to the question; 0: the journal has no changes
        QTest::addColumn<bool>("opened");
        QTest::newRow("journal saved") << 0 << true;
        QTest::newRow("unsaved journal, discard") << int(QMessageBox::Discard) << true;
        QTest::newRow("unsaved journal, cancel") << int(QMessageBox::Cancel) << false;
    }
    void handedFileOpensAfterTheJournalQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("handed.rtf"));
        QFile rtf(file);
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi Handed over by a second start.\\par}");
        rtf.close();

        RtfViewer *viewer = RtfViewer::showViewer();
        viewer->box()->setPlainText(QStringLiteral("The journal as it is."));
        viewer->box()->document()->setModified(answer != 0);

        SingleInstance first;
        QStringList transcript;
        {
            ModalScript script(answer ? QList<ModalScript::Step>{press(answer)} : QList<ModalScript::Step>{});
            first.serveRequest(file);
            transcript = script.transcript();
        }
        QCOMPARE(transcript.size(), answer ? 1 : 0);
        viewer = RtfViewer::loaded();
        QVERIFY(viewer);
        QCOMPARE(viewer->box()->toPlainText().contains(QStringLiteral("Handed over by a second start.")), opened);
        QCOMPARE(viewer->box()->toPlainText().contains(QStringLiteral("The journal as it is.")), !opened);
        viewer->box()->document()->setModified(false);
        viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kHelperRole))
        return secondStart(argc, argv);
    QApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
