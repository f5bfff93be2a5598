// Writes the program's sounds and music into the program folder:
//   soundgen <program folder> <file>...
// The files to write are named on the command line (the build lists them as
// its outputs); a name the generator does not make, or a piece the list
// leaves out, is an error, so that the two lists cannot drift apart.

#include "CardSounds.h"
#include "MidiWriter.h"
#include "Pieces.h"
#include "WaveWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: soundgen <program folder> <file>...\n");
        return 2;
    }
    const QDir folder(args.first());

    const auto writeWave = [](const StereoSound &sound, const QString &path) {
        return WaveWriter::save(sound, path) ? double(sound.frames()) / StereoSound::kRate : -1.0;
    };
    const auto writeMidi = [](const Arranger::Piece &piece, const QString &path) {
        const MidiWriter midi = Arranger::arrange(piece);
        return midi.save(path) ? midi.seconds() : -1.0;
    };

    std::map<QString, std::function<double(const QString &)>> makers;
    makers[QStringLiteral("zvuk.wav")] = [&](const QString &path) { return writeWave(CardSounds::deal(), path); };
    makers[QStringLiteral("backarte.wav")] = [&](const QString &path) { return writeWave(CardSounds::pick(), path); };
    makers[QStringLiteral("orfen.mid")] = [&](const QString &path) { return writeMidi(Pieces::intro(), path); };
    for (const Arranger::Piece &piece : Pieces::background()) {
        makers[QStringLiteral("Klang/Merrow/") + QString::fromStdString(piece.fileName)] =
            [&writeMidi, piece](const QString &path) { return writeMidi(piece, path); };
    }

    int failures = 0;
    QStringList wanted = args.mid(1);
    for (const QString &name : std::as_const(wanted)) {
        const auto maker = makers.find(name);
        if (maker == makers.end()) {
            std::fprintf(stderr, "soundgen: no sound or piece is called %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        try {
            const double seconds = maker->second(path);
            if (seconds < 0) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", qPrintable(path));
                ++failures;
            } else {
                std::printf("%-40s %6.1f s\n", qPrintable(name), seconds);
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "soundgen: %s\n", e.what());
            ++failures;
        }
        makers.erase(maker);
    }
    for (const auto &[name, maker] : makers) {
        std::fprintf(stderr, "soundgen: %s is not in the list of files to write\n", qPrintable(name));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
