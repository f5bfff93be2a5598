// Shows a reading of fixed cards of each game as the program shows it and
// saves pictures of it to look at: the whole screen with the reading on it,
// and, where the reading offers them, a card opened large and the whole
// reading on one page.
//
//   reading_shots <output folder> <name prefix> [reading window ...]
//
// Run it under xvfb-run with the screen size to look at, for example
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/reading_shots /tmp/shots 1280x1024
// The program folder is MIRELUNE_PROGRAM_DIR or the build tree.

#include "CardImageView.h"
#include "Forms.h"
#include "Games.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "Reading.h"
#include "SettingsStore.h"
#include "SpreadWindow.h"
#include "TarotDatabase.h"
#include "WorkingCopy.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <cstdio>

namespace {

void saveScreen(const QString &file)
{
    QApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    screen->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// Lets the window system show what changed.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

QWidget *openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: reading_shots <output folder> <name prefix> [reading window ...]\n");
        return 2;
    }
    const QString folder = args.at(1);
    const QString prefix = args.at(2);
    QDir().mkpath(folder);
    QStringList windows = args.mid(3);
    if (windows.isEmpty())
        windows = {QStringLiteral("Zig"), QStringLiteral("DeutKelt")};

    // A working copy of the built card database in a folder of its own.
    gDatabasePath = QDir::temp().filePath(QStringLiteral("reading_shots-tarot.db"));
    QFile::remove(gDatabasePath);
    QString error;
    if (WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
            == WorkingCopy::Result::Failed
        || !gDatabase.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly)) {
        std::fprintf(stderr, "no card database: %s\n", qPrintable(error + gDatabase.errorString()));
        return 1;
    }
    gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));

    for (const QString &window : windows) {
        const ReadingSpec *spec = Games::byWindow(window);
        if (!spec || spec->windows != ReadingSpec::Windows::FullScreen)
            continue;
        QList<int> cards;
        for (int k = 0; k < spec->count(); ++k)
            cards << (11 + 7 * k) % 78 + 1;
        auto *w = new SpreadWindow(Reading::ofCards(*spec, cards));
        w->show();
        settle();
        const QString base = folder + QLatin1Char('/') + prefix + QLatin1Char('-') + window;
        saveScreen(base + QStringLiteral("-screen.png"));

        if (CardImageView *first = w->picture(1)) {
            QTest::mouseClick(first, Qt::LeftButton);
            settle();
            if (QWidget *page = openWindow(QStringLiteral("cardPage"))) {
                saveScreen(base + QStringLiteral("-card.png"));
                page->close();
                settle();
            }
        }
        if (auto *whole = w->findChild<QPushButton *>(QStringLiteral("wholeReading"))) {
            whole->click();
            settle();
            if (QWidget *page = openWindow(QStringLiteral("wholeReading"))) {
                saveScreen(base + QStringLiteral("-whole.png"));
                page->close();
                settle();
            }
        }
        Forms::unload(w);
        settle();
    }
    gDatabase.close();
    QFile::remove(gDatabasePath);
    return 0;
}
