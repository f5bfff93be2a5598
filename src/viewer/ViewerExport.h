#pragma once

#include <QSize>
#include <QString>

class QImage;
class QWidget;

/**
 * The one way readings go into the Tarot-Viewer. Every "Save" of a reading
 * window, the tarot school's "Add to Viewer" and the free laying table write
 * with these steps, in the order their export sequence gives:
 *
 * @code
 *   const QString subject = ViewerExport::askSubject(this);
 *   ViewerExport::setTextSize(14);
 *   ViewerExport::writeText("\r\n" + subject + " (" + ViewerExport::dateText() + ")" + "\r\n");
 *   ViewerExport::setTextSize(12);
 *   ViewerExport::insertCardPicture(picture, ViewerExport::LineBreak::Without);
 *   ViewerExport::writeText("  ");
 *   ...
 *   ViewerExport::showViewer();
 * @endcode
 *
 * Each step acts at the caret of the viewer's edit box `Box1`. The first step
 * of an export (any step that finds the caret moved, the text changed or a
 * selection made since the last step) first takes the caret to a paragraph
 * boundary: inside a paragraph to its end, so that no entry is split; at the
 * start or end of a paragraph, or on an empty line, it stays; a selection is
 * left as text and the export goes in at the boundary after its end.
 * A step that finds the viewer closed loads it hidden first (see
 * RtfViewer::instance()); showViewer() at the end makes it visible.
 * The export only inserts: it never clears or replaces the document or any
 * part of it, and it does not touch the clipboard.
 */
namespace ViewerExport {

/// The display size of a card picture in the document, in twips (as in the
/// reading windows); a crossing card, turned a quarter, lies across: 2655 x 1515.
inline constexpr QSize kCardTwips{1515, 2655};

enum class LineBreak {
    Without, ///< the picture goes straight to the caret
    With,    ///< a line break ("\r\n") is written first, then the picture
};

/// The size in points of the text written next (14 for headers, 12 for the
/// body); text already in the document keeps its size.
void setTextSize(qreal points);

/// Writes text at the caret; the caret then stands after it. "\r\n" (or
/// "\n") starts a new paragraph.
void writeText(const QString &text);

/// Puts a card picture at the caret. The picture goes
/// in as it is given: a reversed card must come already turned, the crossing
/// card already turned a quarter. An upright picture (taller than wide) shows
/// at kCardTwips, a lying one at kCardTwips transposed; the full picture data
/// is kept, so prints are sharp. A null picture writes nothing.
void insertCardPicture(const QImage &picture, LineBreak lineBreak);

/// Asks "Please, enter the subject of your question!" with an empty default;
/// returns the text entered, or an empty text when the user cancels.
QString askSubject(QWidget *parent = nullptr);

/// Shows the viewer as a normal window (loading it first when it is closed).
void showViewer();

/// Shows the viewer and minimises it, as the tarot school and the free
/// laying table do.
void showViewerMinimised();

/// Today's date in the system's short form: the "date text" of the headers.
QString dateText();

/// The current date and time in the system's short form: the quintessence header's.
QString dateTimeText();

} // namespace ViewerExport
