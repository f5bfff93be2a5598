#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QTextDocument;
class QWidget;

namespace ViewerTestSupport {

// The document's paragraphs joined with '\n', characters as they are
// (pictures are U+FFFC, line breaks U+2028).
QString rawText(const QTextDocument *document);

// One line a paragraph: alignment, the paragraph's size, then each run with
// its effective font, size and styles, and each picture with its display
// size in twips and a hash of its stored data. Two documents with equal descriptions
// look and save alike.
QString describe(const QTextDocument *document);

// A card-like test picture: a coloured frame, a diagonal, a mark in the top
// left corner, so that turned pictures differ from upright ones.
QImage makeCard(int width, int height, const QColor &colour);

// Answers the modal windows (message boxes, file and input dialogs) that a
// command opens, one step for each in turn, and writes down what each one
// was: "objectName: text". A modal window beyond the steps is rejected and
// written down too, so a question that should not come shows in the transcript.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalScript(QList<Step> steps);
    ~ModalScript();
    QStringList transcript() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Steps for ModalScript.
ModalScript::Step press(int standardButton);     // a message box button
ModalScript::Step chooseFile(const QString &path); // a file dialog: select and accept
ModalScript::Step enterText(const QString &text);  // an input dialog: type and accept
ModalScript::Step reject();                        // Cancel / Escape

// The folder a file dialog shows.
QString dialogFolderOf(QWidget *modal);

} // namespace ViewerTestSupport
