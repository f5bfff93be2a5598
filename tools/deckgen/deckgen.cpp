// Draws the program's standard deck at build time: the 78 card faces
// "1.jpg" to "78.jpg" in the card order of the program, and the card back of
// the free laying table.
//
//   deckgen <deck folder> <card back file> [--sheet <contact sheet.png>] [--cards a-b]

#include "CardBack.h"
#include "CardFace.h"
#include "DeckStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Returns 1, so main can return its result directly as the exit code.
int fail(const QString &message)
{
    QTextStream(stderr) << "deckgen: " << message << '\n';
    return 1;
}

QImage contactSheet(const std::vector<QImage> &faces, const QImage &back)
{
    const int columns = 13;
    const int cellW = 180, cellH = 315, gap = 8;
    // One extra cell holds the back after the faces. With 78 faces, 79 cells in 13 columns make 7
    // rows, and the sheet is 13·188 + 8 = 2452 pixels wide.
    const int rows = int((faces.size() + 1 + columns - 1) / columns);
    QImage sheet(columns * (cellW + gap) + gap, rows * (cellH + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x55, 0x55, 0x5a));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = 0; i <= faces.size(); ++i) {
        const QImage &img = i < faces.size() ? faces[i] : back;
        // Faces outside the --cards range stay null, so their cells show only the grey background.
        if (img.isNull())
            continue;
        const int x = gap + int(i % columns) * (cellW + gap);
        const int y = gap + int(i / columns) * (cellH + gap);
        const QImage scaled = img.scaled(cellW, cellH, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(x, y, scaled);
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return fail(QStringLiteral("usage: deckgen <deck folder> <card back file> [--sheet file] [--cards a-b]"));
    const QString deckFolder = args[0];
    const QString backFile = args[1];
    QString sheetFile;
    int first = 1, last = 78;
    // Options are read in pairs. An unknown option is skipped together with its value, and a final
    // option with no value is ignored.
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sheet")) {
            sheetFile = args[i + 1];
        } else if (args[i] == QLatin1String("--cards")) {
            const QStringList range = args[i + 1].split(QLatin1Char('-'));
            first = range.value(0).toInt();
            // "5" alone gives the range 5-5. Text that isn't a number becomes 0, which the check
            // below rejects.
            last = range.value(1, range.value(0)).toInt();
        }
    }
    if (first < 1 || last > 78 || first > last)
        return fail(QStringLiteral("--cards wants a range within 1-78"));
    if (!QDir().mkpath(deckFolder))
        return fail(QStringLiteral("cannot create %1").arg(deckFolder));

    QString fontError;
    if (!DeckStyle::loadFonts(&fontError))
        return fail(fontError);

    // Cards are independent; two workers halve the time on a two-core machine.
    std::vector<QImage> faces(78);
    // Each worker takes the next card with next++, an atomic step, so every card in the range is
    // drawn exactly once. The workers write to different slots of `faces`.
    std::atomic<int> next{first};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (int n = next++; n <= last; n = next++) {
            const QImage face = CardFace::draw(n);
            const QString file = deckFolder + QStringLiteral("/%1.jpg").arg(n);
            if (!face.save(file, "JPG", 92)) {
                QTextStream(stderr) << "deckgen: cannot write " << file << '\n';
                failed = true;
            }
            if (!sheetFile.isEmpty())
                faces[std::size_t(n - 1)] = face;
        }
    };
    // hardware_concurrency() can return 0, hence the floor of 1. The main thread counts as one of
    // the workers.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    // This is checked only after all threads have joined, so no worker is left running on return.
    if (failed)
        return 1;

    const QImage back = CardBack::draw();
    if (!QDir().mkpath(QFileInfo(backFile).absolutePath()) || !back.save(backFile))
        return fail(QStringLiteral("cannot write %1").arg(backFile));

    if (!sheetFile.isEmpty() && !contactSheet(faces, back).save(sheetFile))
        return fail(QStringLiteral("cannot write %1").arg(sheetFile));
    return 0;
}
