#include "MenuBarStyle.h"
#include "ProgramFonts.h"
#include "ProgramPaths.h"
#include "RtfViewer.h"
#include "Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

#include <cstring>

namespace {

void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Mirelune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELUNE_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Mirelune"));
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Tarot readings: six card games, a free laying table, a tarot school and a journal of your readings."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A Tarot-Viewer document (*.rtf) to open."), QStringLiteral("[file]"));
}

// --help and --version only print, so they work without a display.
bool onlyPrints(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (onlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        describeProgram();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(app); // prints and ends the program
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new MenuBarStyle); // the desktop's style; see there
    describeProgram();
    QApplication::setDesktopFileName(QStringLiteral("mirelune"));
    // Windows come and go during a game (the main window hides itself);
    // only the exit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    describeCommandLine(parser);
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
