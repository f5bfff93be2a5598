#include "FittingLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace {

constexpr qreal kSmallest = 5.0;

// The text laid out in the label's width: centred, wrapped at word
// boundaries where possible and anywhere else where a word is too long.
void layOut(QTextDocument &doc, const QString &text, const QFont &font, qreal width)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setPlainText(text);
    doc.setTextWidth(width);
}

} // namespace

QFont FittingLabel::fittedFont() const
{
    QFont f = font();
    const QRectF box = contentsRect();
    QTextDocument doc;
    for (qreal size = f.pointSizeF(); size >= kSmallest; size -= 0.5) {
        f.setPointSizeF(size);
        layOut(doc, text(), f, box.width());
        if (doc.size().height() <= box.height() && doc.idealWidth() <= box.width() + 0.5)
            return f;
    }
    f.setPointSizeF(kSmallest);
    return f;
}

qreal FittingLabel::fittedPointSize() const
{
    return fittedFont().pointSizeF();
}

void FittingLabel::paintEvent(QPaintEvent *)
{
    const QRectF box = contentsRect();
    QTextDocument doc;
    layOut(doc, text(), fittedFont(), box.width());
    QPainter p(this);
    // Centred vertically as a label centres its text.
    const qreal top = box.top() + qMax<qreal>(0, (box.height() - doc.size().height()) / 2);
    p.translate(box.left(), top);
    p.setClipRect(QRectF(0, 0, box.width(), box.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    doc.documentLayout()->draw(&p, context);
}
