// Benchmark, not a test: how soon the gallery of all 78 cards is on screen,
// and what decoding the thumbnails at their display size saves over decoding
// the full pictures and scaling them down.
//
//   build/benchmarks/bench_gallery [deck folder] [runs]
//
// The deck folder defaults to the build tree's standard deck. Run it under
// xvfb-run (or on a desktop) for the figures of a real screen; with
// QT_QPA_PLATFORM=offscreen the window still paints, into memory.
#include "CardGallery.h"
#include "Deck.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "ThumbnailLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QTextStream>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

const QSize kThumbnail(49, 89);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The 78 thumbnails the slow way: each picture decoded whole, then scaled.
double fullDecoding(const QString &deck)
{
    QElapsedTimer clock;
    clock.start();
    for (int card = 1; card <= kCardCount; ++card) {
        QImageReader reader(CardPicturePath(card, deck));
        const QImage full = reader.read();
        const QImage thumb = full.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Q_UNUSED(thumb);
    }
    return clock.nsecsElapsed() / 1e6;
}

// The same thumbnails decoded at their size, one after the other.
double scaledDecoding(const QString &deck)
{
    QElapsedTimer clock;
    clock.start();
    for (int card = 1; card <= kCardCount; ++card)
        ThumbnailLoader::decode(card, deck, kThumbnail);
    return clock.nsecsElapsed() / 1e6;
}

// Time until the gallery's first paint, and until every thumbnail is in.
class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct OpeningTimes
{
    double onScreen = 0;
    double allThumbnails = 0;
};

OpeningTimes openGallery()
{
    OpeningTimes times;
    FirstPaint watcher;
    QElapsedTimer clock;
    clock.start();
    CardGallery *gallery = CardGallery::showGallery();
    gallery->installEventFilter(&watcher);
    while (!watcher.painted && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.onScreen = clock.nsecsElapsed() / 1e6;
    while (!gallery->thumbnailsComplete() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.allThumbnails = clock.nsecsElapsed() / 1e6;
    gallery->removeEventFilter(&watcher);
    gallery->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return times;
}

void measure(const QString &deck, int runs, QTextStream &out)
{
    const QSize pictureSize = QImageReader(CardPicturePath(1, deck)).size();
    gDeckFolder = deck;
    std::vector<double> full, scaled, onScreen, allIn;
    fullDecoding(deck); // warm the file cache for both
    for (int run = 0; run < runs; ++run) {
        full.push_back(fullDecoding(deck));
        scaled.push_back(scaledDecoding(deck));
        const OpeningTimes times = openGallery();
        onScreen.push_back(times.onScreen);
        allIn.push_back(times.allThumbnails);
    }
    out << "Deck: " << deck << ", pictures " << pictureSize.width() << " x " << pictureSize.height()
        << ", thumbnails " << kThumbnail.width() << " x " << kThumbnail.height() << ", "
        << QThread::idealThreadCount() << " cores, platform " << QGuiApplication::platformName()
        << ", median of " << runs << " runs\n";
    out << QStringLiteral("  78 thumbnails, full decoding and scaling:   %1 ms\n").arg(median(full), 7, 'f', 1);
    out << QStringLiteral("  78 thumbnails, decoded at display size:     %1 ms  (%2 times faster)\n")
               .arg(median(scaled), 7, 'f', 1).arg(median(full) / median(scaled), 0, 'f', 1);
    out << QStringLiteral("  Gallery on screen after the request:        %1 ms\n").arg(median(onScreen), 7, 'f', 1);
    out << QStringLiteral("  Gallery with every thumbnail in:            %1 ms\n").arg(median(allIn), 7, 'f', 1);
    out.flush();
}

// A deck of the standard pictures at `factor` times their size, as a scanned
// deck would come.
bool makeLargeDeck(const QString &from, const QString &to, int factor)
{
    for (int card = 1; card <= kCardCount; ++card) {
        const QImage picture(CardPicturePath(card, from));
        if (picture.isNull() || !picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .save(CardPicturePath(card, to), "JPEG", 90))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString buildTree = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    const QString deck = args.size() > 1 ? args.at(1) : buildTree + QStringLiteral("/Bilder");
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 7;
    QTextStream out(stdout);

    if (!QFileInfo::exists(CardPicturePath(1, deck))) {
        out << "No deck at " << deck << " (build the standard deck first).\n";
        return 1;
    }
    if (!gDatabase.open(buildTree + QStringLiteral("/tarot.db"), SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly))
        out << "(no card database: the keyword box stays empty) " << gDatabase.errorString() << "\n";

    measure(deck, runs, out);
    QTemporaryDir large;
    if (args.size() <= 1 && makeLargeDeck(deck, large.path(), 3))
        measure(large.path(), runs, out);
    return 0;
}
