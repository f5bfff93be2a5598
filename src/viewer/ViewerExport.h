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
 * Each step acts at the caret of the viewer's edit box `Box1`. A step that
 * finds the viewer closed loads it hidden first (its load step puts one line
 * break into the new document); showViewer() at the end makes it visible.
 * The export only inserts: it never clears or replaces the document, and it
 * does not touch the clipboard.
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
/// body). With a selection in the viewer, the selection takes the size too.
void setTextSize(qreal points);

/// Writes text at the caret, replacing the selection if there is one; the
/// caret then stands after it. "\r\n" (or "\n") starts a new paragraph.
void writeText(const QString &text);

/// Puts a card picture at the caret, replacing a selection. The picture goes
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
