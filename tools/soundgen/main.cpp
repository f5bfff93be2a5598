// Writes the program's sounds and music into the program folder:
//   soundgen <program folder> <file>...
// The files to write are named on the command line (the build lists them as
// its outputs); a name the generator does not make, or a piece the list
// leaves out, is an error, so that the two lists cannot drift apart.

#include "CardSounds.h"
#include "MidiWriter.h"
#include "Pieces.h"
#include "WaveWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen <program folder> <file>...\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);

    const auto writeWave = [](const StereoSound &sound, const std::string &path) {
        return WaveWriter::save(sound, path) ? double(sound.frames()) / StereoSound::kRate : -1.0;
    };
    const auto writeMidi = [](const Arranger::Piece &piece, const std::string &path) {
        const MidiWriter midi = Arranger::arrange(piece);
        return midi.save(path) ? midi.seconds() : -1.0;
    };

    std::map<std::string, std::function<double(const std::string &)>> makers;
    makers["zvuk.wav"] = [&](const std::string &path) { return writeWave(CardSounds::deal(), path); };
    makers["backarte.wav"] = [&](const std::string &path) { return writeWave(CardSounds::pick(), path); };
    makers["orfen.mid"] = [&](const std::string &path) { return writeMidi(Pieces::intro(), path); };
    for (const Arranger::Piece &piece : Pieces::background())
        makers["Klang/Merrow/" + piece.fileName] = [&writeMidi, piece](const std::string &path) {
            return writeMidi(piece, path);
        };

    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const auto maker = makers.find(name);
        if (maker == makers.end()) {
            std::fprintf(stderr, "soundgen: no sound or piece is called %s\n", name.c_str());
            ++failures;
            continue;
        }
        const std::filesystem::path path = folder / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        try {
            const double seconds = maker->second(path.string());
            if (seconds < 0) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
                ++failures;
            } else {
                std::printf("%-40s %6.1f s\n", name.c_str(), seconds);
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "soundgen: %s\n", e.what());
            ++failures;
        }
        makers.erase(maker);
    }
    for (const auto &entry : makers) {
        std::fprintf(stderr, "soundgen: %s is not in the list of files to write\n", entry.first.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
