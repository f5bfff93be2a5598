#include "ProgramFonts.h"
#include "ProgramPaths.h"
#include "RtfViewer.h"
#include "Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelune"));
    QApplication::setApplicationVersion(QStringLiteral(MIRELUNE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Mirelune"));
    QApplication::setDesktopFileName(QStringLiteral("mirelune"));
    // Windows come and go during a game (the main window hides itself);
    // only the exit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tarot readings: six card games, a free laying table, a tarot school and a journal of your readings."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A Tarot-Viewer document (*.rtf) to open."), QStringLiteral("[file]"));
    parser.process(app);
    if (parser.positionalArguments().size() > 1)
        parser.showHelp(2);


    if (const int status = Startup::Main())
        return status;
    if (!parser.positionalArguments().isEmpty())
        RtfViewer::openFileInViewer(parser.positionalArguments().constFirst());
    // Neither the icon nor the classic window fonts are needed for the first
    // paint of the start page; the windows that use the fonts come later.
    QTimer::singleShot(0, &app, [] {
        QApplication::setWindowIcon(QIcon(ProgramPaths::programFile(QStringLiteral("mirelune.png"))));
        ProgramFonts::registerClassicFonts();
    });
    return app.exec();
}
