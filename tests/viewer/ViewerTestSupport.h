#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

class QTextDocument;
class QWidget;

namespace ViewerTestSupport {

// The document's paragraphs joined with '\n', characters as they are
// (pictures are U+FFFC, line breaks U+2028).
QString rawText(const QTextDocument *document);

// One line a paragraph: alignment, the paragraph's size, then each run with
// its effective font, size and styles, and each picture with its display
// size and a hash of its stored data. Two documents with equal descriptions
// look and save alike.
QString describe(const QTextDocument *document);

// A card-like test picture: a coloured frame, a diagonal, a mark in the top
// left corner, so that turned pictures differ from upright ones.
QImage makeCard(int width, int height, const QColor &colour);

// Runs action on the next modal window that appears (a message box or a
// dialog) once control is in its event loop; the action returns false to
// keep waiting for another modal window.
void onNextModal(std::function<bool(QWidget *)> action, int timeoutMs = 10000);

// Text of the message box or input dialog, for checks.
QString dialogText(QWidget *modal);

// Presses the button with the given standard role in a message box.
bool pressButton(QWidget *modal, int standardButton);

} // namespace ViewerTestSupport
