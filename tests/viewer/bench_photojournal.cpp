// Benchmark of journals with large photos: a text-only journal, one with one
// photo and one with twenty (5000 x 4000 pixels, JPEG, shown 4.5 inches
// wide), each saved as RTF and opened in the viewer. For each it measures
//   - scrolling: the view moved by three lines at a time, as by a wheel
//     notch, from the top to the bottom, the view repainted after each step;
//   - typing: characters typed on the line of the first photo (or the same
//     line of the text-only journal), the view repainted after each;
//   - a caret blink there: the caret's rectangle repainted.
// Every repaint paints the whole view (into a picture of the screen's pixel
// ratio, as the window system's buffer would be), so the figures are what
// the user waits for at worst. Prints the time of each step and the peak memory.
//
//   bench_photojournal [--photos N]... [--steps N] [--ratio R]

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "RtfWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace {

constexpr QSize kPhotoPixels{5000, 4000};
// 4.5 x 3.6 inches on the page, as a word processor shows a pasted photo.
constexpr QSizeF kPhotoShown{432, 345.6};
constexpr int kParagraphs = 60;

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

// A photo-like picture: soft gradients with fine grain, which JPEG cannot
// squeeze much (about as large as a camera's file).
QByteArray makePhoto()
{
    QImage image(kPhotoPixels, QImage::Format_RGB32);
    QRandomGenerator random(5000);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / image.width() + grain) & 0xff, (y * 255 / image.height() + grain) & 0xff,
                           ((x + y) / 40 + grain) & 0xff);
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return data;
}

// The same photo with a comment of its own, so that no two photos in a
// journal share data (and memory) while each costs the same to decode.
QByteArray distinctCopy(const QByteArray &jpeg, int index)
{
    const QByteArray note = "photo " + QByteArray::number(index);
    QByteArray segment("\xff\xfe", 2);
    const int length = int(note.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(note);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QString paragraph(int number)
{
    return QStringLiteral("Entry %1. The Star stands for hope and quiet renewal; the card asks for patience "
                          "and trust in a slow healing, and the reading around it speaks of a path that "
                          "opens step by step.")
        .arg(number);
}

QString writeJournal(const QString &path, int photos, const QByteArray &jpeg)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const int every = photos > 0 ? std::max(1, kParagraphs / photos) : 0;
    int placed = 0;
    for (int p = 1; p <= kParagraphs; ++p) {
        cursor.insertText(paragraph(p));
        if (photos > 0 && placed < photos && (p - 1) % every == 0) {
            cursor.insertText(QStringLiteral(" "));
            cursor.insertImage(DocumentPictures::add(&document, distinctCopy(jpeg, placed), kPhotoShown));
            ++placed;
        }
        cursor.insertBlock();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(RtfWriter::toRtf(&document)) <= 0)
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

struct Times
{
    double scrollMs = 0;
    int scrollSteps = 0;
    double keyMs = 0;
    double blinkMs = 0;
    double openMs = 0;
};

double perStep(const QElapsedTimer &timer, int steps)
{
    return steps > 0 ? timer.nsecsElapsed() / 1e6 / steps : 0;
}

qreal s_ratio = 1;

// Paints the view (or a part of it) as a repaint on the screen would.
void repaint(QWidget *view, const QRegion &region = QRegion())
{
    static QImage canvas;
    if (canvas.size() != view->size() * s_ratio) {
        canvas = QImage(view->size() * s_ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(s_ratio);
    }
    view->render(&canvas, QPoint(), region);
}

Times measure(const QString &path, int maxSteps)
{
    Times t;
    RtfViewer *viewer = RtfViewer::showViewer();
    QTextEdit *box = viewer->box();
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!viewer->loadFile(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return t;
    }
    repaint(box->viewport());
    t.openMs = perStep(timer, 1);

    QScrollBar *bar = box->verticalScrollBar();
    const int step = bar->singleStep() * 3;
    timer.restart();
    for (bar->setValue(0); t.scrollSteps < maxSteps; ++t.scrollSteps) {
        repaint(box->viewport());
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + step);
    }
    t.scrollMs = perStep(timer, t.scrollSteps + 1);

    // On the line of the first photo: it stands after the first paragraph's text.
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    repaint(box->viewport());
    const QString typed = QStringLiteral("a note about this photo");
    timer.restart();
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        repaint(box->viewport());
    }
    t.keyMs = perStep(timer, int(typed.size()));

    const int blinks = 10;
    timer.restart();
    for (int i = 0; i < blinks; ++i)
        repaint(box->viewport(), box->cursorRect().adjusted(-1, -1, 1, 1));
    t.blinkMs = perStep(timer, blinks);

    box->document()->setModified(false);
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QList<int> journals;
    int maxSteps = 400;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QStringLiteral("--photos"))
            journals << args.at(++i).toInt();
        else if (args.at(i) == QStringLiteral("--steps"))
            maxSteps = args.at(++i).toInt();
        else if (args.at(i) == QStringLiteral("--ratio"))
            s_ratio = args.at(++i).toDouble();
    }
    if (journals.isEmpty())
        journals = {0, 1, 20};

    QTemporaryDir dir;
    QElapsedTimer made;
    made.start();
    const QByteArray jpeg = makePhoto();
    std::printf("Photo %dx%d, JPEG %.1f MB, made in %lld ms; shown at %gx%g logical pixels, pixel ratio %g\n",
                kPhotoPixels.width(), kPhotoPixels.height(), jpeg.size() / 1048576.0, made.elapsed(), kPhotoShown.width(),
                kPhotoShown.height(), s_ratio);
    std::printf("%-22s %10s %14s %12s %12s %10s\n", "journal", "open ms", "scroll ms/step", "key ms", "blink ms",
                "peak MB");
    for (const int photos : journals) {
        const QString path = dir.filePath(QStringLiteral("journal-%1.rtf").arg(photos));
        const QString error = writeJournal(path, photos, jpeg);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const Times t = measure(path, maxSteps);
        const QString name = photos == 0 ? QStringLiteral("text only") : QStringLiteral("%1 photo%2").arg(photos).arg(photos == 1 ? "" : "s");
        std::printf("%-22s %10.0f %9.2f (%3d) %12.2f %12.2f %10.0f\n", qPrintable(name), t.openMs, t.scrollMs,
                    t.scrollSteps, t.keyMs, t.blinkMs, statusKb("VmHWM:") / 1024.0);
        std::fflush(stdout);
    }
    if (RtfViewer *viewer = RtfViewer::loaded())
        viewer->close();
    return 0;
}
