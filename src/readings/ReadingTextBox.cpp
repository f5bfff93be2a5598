#include "ReadingTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The room between the text and the box's edge. It lies outside the
// document, whose lines then start at its very top, one line height apart,
// so that scrolling by whole line heights shows whole lines.
constexpr int kPadding = 4;

} // namespace

ReadingTextBox::ReadingTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    document()->setDocumentMargin(0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ReadingTextBox::snapToLine);
    // The range changes as the text comes in and is laid out.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { snapToLine(verticalScrollBar()->value()); });
}

int ReadingTextBox::lineHeight() const
{
    if (m_lineHeight == 0)
        m_lineHeight = measureLineHeight();
    return m_lineHeight;
}

int ReadingTextBox::measureLineHeight() const
{
    // A line laid out as this box lays out its own, in its font.
    QTextDocument probe;
    probe.setDefaultFont(document()->defaultFont());
    probe.setDocumentMargin(0);
    probe.setPlainText(QStringLiteral("Xg"));
    probe.documentLayout()->documentSize();
    const QTextLayout *layout = probe.firstBlock().layout();
    if (!layout || layout->lineCount() == 0)
        return qMax(1, fontMetrics().lineSpacing());
    return qMax(1, int(std::ceil(layout->lineAt(0).height())));
}

int ReadingTextBox::visibleLines() const
{
    return viewport()->height() / lineHeight();
}

void ReadingTextBox::fitLines()
{
    if (document()->documentMargin() != 0)
        document()->setDocumentMargin(0);
    m_lineHeight = measureLineHeight();
    const QMargins old = viewportMargins();
    const int room = viewport()->height() + old.top() + old.bottom();
    const int h = lineHeight();
    const int lines = qMax(1, (room - 2 * kPadding) / h);
    const int spare = qMax(0, room - lines * h);
    const QMargins fitted(kPadding, spare / 2, kPadding, spare - spare / 2);
    if (fitted != old)
        setViewportMargins(fitted);
    verticalScrollBar()->setSingleStep(h);
    snapToLine(verticalScrollBar()->value());
}

void ReadingTextBox::snapToLine(int value)
{
    if (m_snapping)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int h = lineHeight();
    const int snapped = qMin(bar->maximum(), int(std::lround(qreal(value) / h)) * h);
    if (snapped == value)
        return;
    m_snapping = true;
    bar->setValue(snapped);
    m_snapping = false;
}

void ReadingTextBox::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    fitLines();
}

void ReadingTextBox::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitLines();
}

void ReadingTextBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isReadOnly() && event->modifiers() == Qt::NoModifier) {
        Q_EMIT opened();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ReadingTextBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
    QTextEdit::mousePressEvent(event);
}

void ReadingTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // A click opens the box; a drag that selects words to copy does not.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && (event->position().toPoint() - m_pressedAt).manhattanLength() < 4;
    m_pressed = false;
    if (click && isReadOnly() && !textCursor().hasSelection())
        Q_EMIT opened();
}
