// The deck folder chooser inside the whole program: connecting another deck
// ends the program through its one exit path, which asks about a journal that
// was not saved. "Cancel" there keeps the program, its journal and its deck
// as they are; the new deck is stored for the next start either way.

#include "DeckFolderChooser.h"
#include "Forms.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "RtfViewer.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "ViewerTestSupport.h"
#include "WholeProgram.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

using namespace ViewerTestSupport;

namespace {

const QString kRestart = QStringLiteral("You must restart the programm!");
const QString kJournalQuestion = QStringLiteral("changesQuestion");

QString rwsDeck()
{
    return QDir::cleanPath(QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws"));
}

QString storedDeck()
{
    return SettingsStore().read(QString::fromLatin1(SettingsStore::Bilder));
}

} // namespace

class TestDeckFolderChooser : public QObject
{
    Q_OBJECT

private:
    QPointer<MainWindow> m_main;
    QString m_deckInUse;

    // The journal holds a reading that was never saved (its title shows "*").
    static void writeUnsavedJournal(const QString &text)
    {
        RtfViewer *viewer = RtfViewer::showViewer();
        viewer->box()->setPlainText(text);
        viewer->box()->document()->setModified(true);
        QVERIFY(viewer->hasUnsavedChanges());
    }

    // Connects the second deck through the chooser, answering the restart
    // message and then the journal's question with `journalAnswer`.
    static QStringList connectDeck(int journalAnswer)
    {
        DeckFolderChooser *chooser = DeckFolderChooser::showChooser();
        chooser->chooseFolder(rwsDeck());
        ModalScript script({press(QMessageBox::Ok), press(journalAnswer)});
        const bool connected = chooser->command1Connect();
        QCoreApplication::processEvents();
        return connected ? script.transcript() : QStringList{QStringLiteral("<not connected>")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile::remove(SettingsStore::defaultFilePath());
        QString error;
        m_main = WholeProgram::start(&error);
        QVERIFY2(m_main, qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_deckInUse = gDeckFolder;
        QVERIFY(m_deckInUse != rwsDeck());
    }

    void cancelKeepsTheProgramAndTheJournal()
    {
        const QString reading = QStringLiteral("A reading of today, never saved.");
        writeUnsavedJournal(reading);

        const QStringList transcript = connectDeck(QMessageBox::Cancel);

        QCOMPARE(transcript.size(), 2);
        QVERIFY2(transcript.at(0).endsWith(kRestart), qPrintable(transcript.at(0)));
        QVERIFY2(transcript.at(1).startsWith(kJournalQuestion), qPrintable(transcript.at(1)));
        // The program runs on as it was: main window, database, journal, deck.
        QVERIFY(m_main);
        QVERIFY(m_main->isVisible());
        QVERIFY(!gAppClosing);
        QVERIFY(gDatabase.isOpen());
        RtfViewer *viewer = RtfViewer::loaded();
        QVERIFY(viewer);
        QCOMPARE(viewer->box()->toPlainText(), reading);
        QVERIFY(viewer->hasUnsavedChanges());
        QCOMPARE(gDeckFolder, m_deckInUse);
        // The new deck is stored for the next start.
        QCOMPARE(storedDeck(), rwsDeck());
    }

    // The last test: the program ends.
    void discardEndsTheProgramThroughItsExitPath()
    {
        SettingsStore().write(QString::fromLatin1(SettingsStore::Bilder), QString());
        writeUnsavedJournal(QStringLiteral("Not wanted any more."));

        const QStringList transcript = connectDeck(QMessageBox::Discard);

        QCOMPARE(transcript.size(), 2);
        QVERIFY2(transcript.at(1).startsWith(kJournalQuestion), qPrintable(transcript.at(1)));
        QVERIFY(gAppClosing);
        QVERIFY(!gDatabase.isOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_main);
        QVERIFY(!Forms::isLoaded(QStringLiteral("ordnerSuchen")));
        QVERIFY(!RtfViewer::loaded());
        QCOMPARE(storedDeck(), rwsDeck());
    }
};

QTEST_MAIN(TestDeckFolderChooser)
#include "tst_deckfolderchooser.moc"
