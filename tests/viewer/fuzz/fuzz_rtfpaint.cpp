// Fuzz target of the viewer's drawing: any input is read as the viewer reads
// a journal, laid out at the viewer's width and painted page by page, on a
// screen of pixel ratio 2, pictures included. Besides crashes, sanitizer
// reports, hangs and runaway memory, it catches a picture that is decoded
// again when a page is painted a second time: on the screen that repaint is a
// caret blink, and a large photo that decodes on each one freezes the viewer.

#include "PictureRenderer.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 560;  // about the viewer's text width
constexpr int kHeight = 480; // about its height
constexpr qreal kPixelRatio = 2;
constexpr int kMaxPages = 6;

void paintPage(QTextDocument &document, QImage &page, int number)
{
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRectF area(0, number * kHeight, kWidth, kHeight);
    painter.translate(0, -area.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    // Everything selected: pictures are drawn with the selection over them.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    context.selections.append({all, QTextCharFormat()});
    context.selections.last().format.setBackground(QColor(0, 0, 255, 80));
    document.documentLayout()->draw(&painter, context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtfpaint";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    RtfReader::read(QByteArrayView(data, qsizetype(size)), &document);
    PictureRenderer::install(&document);
    document.setTextWidth(kWidth);
    const qreal height = document.documentLayout()->documentSize().height();
    const int pages = qBound(1, int(height / kHeight) + 1, kMaxPages);

    QImage page(QSize(kWidth, kHeight) * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
    page.setDevicePixelRatio(kPixelRatio);
    for (int number = 0; number < pages; ++number) {
        paintPage(document, page, number);
        const qint64 decodes = PictureRenderer::decodeCount();
        paintPage(document, page, number);
        if (PictureRenderer::decodeCount() != decodes) {
            std::fprintf(stderr, "page %d decoded %lld pictures again when it was painted a second time\n", number,
                         PictureRenderer::decodeCount() - decodes);
            std::abort();
        }
    }
    return 0;
}
