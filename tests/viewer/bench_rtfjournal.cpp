// Benchmark of a large journal: 100 Celtic Cross readings (1,000 card
// pictures and their texts) written through the export steps into the
// viewer, saved, and opened again. Prints the times, the file size against
// the bytes of the embedded pictures and text, and the program's memory.
//
//   bench_rtfjournal [--distinct] [--keep FILE]
//
// The pictures are the deck's JPEGs beside the repository (generated cards
// when it is missing). With --distinct every picture gets the reading's
// number drawn in, so that no two are alike and none share memory.

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "ViewerExport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QAbstractTextDocumentLayout>

#include <cstdio>

namespace {

// 100 readings of 10 cards each give the 1000 pictures the journal holds.
constexpr int kReadings = 100;
constexpr int kCards = 10;

// Finds the line that begins with key, such as "VmRSS:   123456 kB", and returns its first number
// in kB (123456). Returns -1 when the Linux status file cannot be read or has no such line.
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Divides by 1048576, so 1572864 bytes prints as "1.5 MB".
QString megabytes(double bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Loading stops at the first card file that cannot be read. Only a complete set of 78 is used;
// otherwise all 78 are generated, so the deck is never a mix of the two kinds.
QList<QImage> deckPictures()
{
    QList<QImage> cards;
    for (int card = 1; card <= 78; ++card) {
        const QImage image(QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws/%1.jpg").arg(card));
        if (image.isNull())
            break;
        cards << image;
    }
    if (cards.size() == 78)
        return cards;
    cards.clear();
    for (int card = 1; card <= 78; ++card) {
        QImage image(350, 600, QImage::Format_RGB32);
        // The hue runs from 4 to 312, within QColor's 0..359 range, so every generated card gets
        // its own colour.
        image.fill(QColor::fromHsv(card * 4, 120, 230));
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 6));
        p.drawRect(10, 10, 330, 580);
        p.setFont(QFont(QStringLiteral("DejaVu Serif"), 60));
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(card));
        cards << image;
    }
    return cards;
}

QString cardText(QRandomGenerator &random)
{
    static const QStringList words = {
        QStringLiteral("the"), QStringLiteral("card"), QStringLiteral("shows"), QStringLiteral("a"),
        QStringLiteral("path"), QStringLiteral("of"), QStringLiteral("change"), QStringLiteral("and"),
        QStringLiteral("patience"), QStringLiteral("where"), QStringLiteral("your"), QStringLiteral("strength"),
        QStringLiteral("grows"), QStringLiteral("slowly"), QStringLiteral("towards"), QStringLiteral("clarity"),
    };
    QString text;
    // Random words are added until the text reaches at least 600 characters; then the trailing
    // space is trimmed and a full stop added.
    while (text.size() < 600)
        text += words.at(random.bounded(int(words.size()))) + u' ';
    return text.trimmed() + u'.';
}

// Writes a size-14 heading with the reading's number and date, switches to size 12, places the ten
// pictures in one row with two spaces after each, and only then writes all ten card texts. The
// random calls happen in a fixed order, so a given seed always yields the same journal.
void exportReading(int reading, const QList<QImage> &deck, bool distinct, QRandomGenerator &random)
{
    ViewerExport::setTextSize(14);
    ViewerExport::writeText(QStringLiteral("\r\nQuestion %1 (%2)\r\n").arg(reading).arg(ViewerExport::dateText()));
    ViewerExport::setTextSize(12);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    QString texts;
    for (int position = 1; position <= kCards; ++position) {
        QImage picture = deck.at(random.bounded(int(deck.size())));
        if (distinct) {
            // The copy is converted to RGB32 before painting, so the label is drawn on an image
            // format QPainter can paint on, whatever format the deck file has.
            picture = picture.convertToFormat(QImage::Format_RGB32);
            QPainter p(&picture);
            p.fillRect(0, 0, 120, 40, Qt::white);
            // The label, for example "7/3" for position 3 of reading 7, makes every picture's
            // pixels different.
            p.drawText(QRect(0, 0, 120, 40), Qt::AlignCenter, QStringLiteral("%1/%2").arg(reading).arg(position));
        }
        // Position 2 is always turned 90 degrees. Positions 6 and 10 are turned 180 degrees on
        // half the draws.
        if (position == 2)
            picture = picture.transformed(QTransform().rotate(90));
        else if ((position == 6 || position == 10) && random.bounded(2))
            picture = picture.transformed(QTransform().rotate(180));
        ViewerExport::insertCardPicture(picture, ViewerExport::LineBreak::Without);
        ViewerExport::writeText(QStringLiteral("  "));
        texts += QStringLiteral("Position %1: ").arg(position) + cardText(random) + QStringLiteral("\r\n");
    }
    ViewerExport::writeText(QStringLiteral("\r\n\r\n") + texts);
    ViewerExport::writeText(QStringLiteral("\r\n"));
}

// Sizes in bytes: the stored picture data counted once per occurrence, the number of pictures, the
// number of different picture names, and the text as UTF-8.
struct Content
{
    qint64 pictureBytes = 0;
    int pictures = 0;
    int distinctPictures = 0;
    qint64 textBytes = 0;
};

// Block separators are not part of any fragment, so line breaks between paragraphs are left out of
// textBytes on both counts alike.
Content measure(const QTextDocument *document)
{
    Content content;
    QSet<QString> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat()) {
                content.textBytes += fragment.text().toUtf8().size();
                continue;
            }
            const QTextImageFormat image = format.toImageFormat();
            const qint64 size = DocumentPictures::stored(document, image).data.size();
            // A fragment of length n holds n neighbouring pictures with the same format, so its
            // data size counts n times.
            content.pictureBytes += size * fragment.length();
            content.pictures += fragment.length();
            // Pictures are counted as different by their image name, not by comparing their bytes.
            names.insert(image.name());
        }
    }
    content.distinctPictures = int(names.size());
    return content;
}

} // namespace

int main(int argc, char *argv[])
{
    // With no display and no platform chosen, the offscreen platform lets the benchmark run
    // without a screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool distinct = args.contains(QStringLiteral("--distinct"));
    // --keep must be followed by a file name. When it comes last, the index check fails and the
    // journal goes to the temporary directory instead.
    const int keepIndex = int(args.indexOf(QStringLiteral("--keep")));
    QTemporaryDir dir;
    const QString path = keepIndex > 0 && keepIndex + 1 < args.size() ? args.at(keepIndex + 1)
                                                                       : dir.filePath(QStringLiteral("journal.rtf"));

    const QList<QImage> deck = deckPictures();
    const long rssStart = statusKb("VmRSS:");
    // A fixed seed makes every run export the same cards, rotations and texts.
    QRandomGenerator random(20251213);

    QElapsedTimer timer;
    timer.start();
    for (int reading = 1; reading <= kReadings; ++reading)
        exportReading(reading, deck, distinct, random);
    ViewerExport::showViewer();
    QCoreApplication::processEvents();
    // The build time includes showing the viewer and handling the pending events, not just the
    // export calls.
    const qint64 buildMs = timer.elapsed();
    RtfViewer *viewer = RtfViewer::loaded();
    const Content content = measure(viewer->box()->document());
    const long rssBuilt = statusKb("VmRSS:");

    QString error;
    timer.restart();
    if (!viewer->saveFile(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint64 saveMs = timer.elapsed();
    // The file is measured on disk after saving, for the ratio printed below.
    const qint64 fileBytes = QFileInfo(path).size();

    timer.restart();
    if (!viewer->loadFile(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QCoreApplication::processEvents(); // the window shows the document's start
    const qint64 openMs = timer.elapsed();
    // The rest is laid out in the background; this forces all of it.
    QTextDocument *opened = viewer->box()->document();
    opened->documentLayout()->blockBoundingRect(opened->lastBlock());
    // The timer was not restarted, so this time includes openMs.
    const qint64 openLaidOutMs = timer.elapsed();
    const Content reopened = measure(viewer->box()->document());
    const long rssOpened = statusKb("VmRSS:");
    // VmHWM is the peak resident size over the whole run, not the size at this moment.
    const long rssPeak = statusKb("VmHWM:");

    std::printf("Journal of %d Celtic Cross readings, %s pictures\n", kReadings,
                distinct ? "all different" : "from the deck (repeats share memory)");
    std::printf("  pictures: %d in the text, %d different; %s of picture data, %s of text\n", content.pictures,
                content.distinctPictures, qPrintable(megabytes(content.pictureBytes)), qPrintable(megabytes(content.textBytes)));
    std::printf("  export of the readings: %lld ms\n", buildMs);
    // The ratio divides the file size by the picture and text bytes of the built document; a 30 MB
    // file for 20 MB of content prints 1.50 x.
    std::printf("  save:   %lld ms, file %s = %.2f x (pictures + text)\n", saveMs, qPrintable(megabytes(fileBytes)),
                double(fileBytes) / double(content.pictureBytes + content.textBytes));
    std::printf("  reopen: %lld ms until the viewer shows it, %lld ms until the last page is laid out too\n", openMs,
                openLaidOutMs);
    std::printf("  reopened document: %d pictures, %s of picture data, text %s\n", reopened.pictures,
                qPrintable(megabytes(reopened.pictureBytes)),
                reopened.textBytes == content.textBytes ? "unchanged" : "CHANGED");
    std::printf("  memory (resident): %s at start, %s with the journal built, %s after reopening, peak %s\n",
                qPrintable(megabytes(rssStart * 1024.0)), qPrintable(megabytes(rssBuilt * 1024.0)),
                qPrintable(megabytes(rssOpened * 1024.0)), qPrintable(megabytes(rssPeak * 1024.0)));

    // Clearing the flag means close() meets a document with no unsaved changes.
    viewer->box()->document()->setModified(false);
    viewer->close();
    // The exit code is 0 only when the reopened document has the same number of pictures and the
    // same text bytes; picture bytes are printed but not compared.
    return reopened.pictures == content.pictures && reopened.textBytes == content.textBytes ? 0 : 1;
}
