#include "ViewerExport.h"

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "Twips.h"
#include "ViewerLog.h"

#include <QDateTime>
#include <QImage>
#include <QInputDialog>
#include <QLocale>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

namespace ViewerExport {

namespace {

// Where the last step of an export left the caret, so that the next step
// goes on there. Anything else (a click, typing, another document) makes the
// next step the first of a new export, which finds its place anew.
struct LastStep
{
    QPointer<QTextDocument> document;
    int position = -1;
};
LastStep s_last;
bool s_writing = false;

// Marks the document's changes from here to the end of the scope as the export's own.
struct Writing
{
    Writing() { s_writing = true; }
    ~Writing() { s_writing = m_outer; }
    const bool m_outer = s_writing;
    Writing(const Writing &) = delete;
    Writing &operator=(const Writing &) = delete;
};

// The place a new export goes to: a paragraph boundary. Inside a paragraph
// that is the paragraph's end, so no word and no entry is split; at the
// start or end of a paragraph, or on an empty line between entries, the
// caret stays. A selection is never replaced: its end is the insertion
// point. A table stays whole: the export goes after it.
QTextCursor paragraphBoundary(const QTextCursor &caret)
{
    QTextCursor cursor(caret.document());
    cursor.setPosition(caret.selectionEnd());
    if (QTextTable *table = cursor.currentTable()) {
        while (QTextTable *outer = qobject_cast<QTextTable *>(table->parentFrame()))
            table = outer;
        cursor.setPosition(table->lastPosition() + 1);
    } else if (!cursor.atBlockStart() && !cursor.atBlockEnd()) {
        cursor.movePosition(QTextCursor::EndOfBlock);
    }
    if (cursor.atBlockStart() && !cursor.atBlockEnd()) {
        // Before a paragraph with text. Written straight at its start, the
        // export's line breaks would give that paragraph the export's format,
        // and the entry would no longer save as it did; so the export goes in
        // at the end of the paragraph before, the same boundary, or where
        // there is none (the document's or a cell's start, after a table)
        // into an empty paragraph opened in front of it.
        const QTextBlock block = cursor.block();
        const QTextBlock previous = block.previous();
        if (previous.isValid() && QTextCursor(previous).currentFrame() == cursor.currentFrame()) {
            cursor.setPosition(previous.position() + previous.length() - 1);
        } else {
            cursor.insertBlock(block.blockFormat(), block.charFormat());
            cursor.movePosition(QTextCursor::PreviousBlock);
        }
    }
    return cursor;
}

// The viewer's box with its caret where this step writes.
QTextEdit *box()
{
    QTextEdit *edit = RtfViewer::instance()->box();
    QTextDocument *document = edit->document();
    const QTextCursor caret = edit->textCursor();
    if (s_last.document != document) {
        // Any change that is not a step of an export ends the export.
        QObject::connect(document, &QTextDocument::contentsChange, document, [document] {
            if (!s_writing && s_last.document == document)
                s_last.position = -1;
        });
        s_last = {document, -1};
    }
    if (caret.hasSelection() || caret.position() != s_last.position) {
        const Writing writing;
        const QTextCursor place = paragraphBoundary(caret);
        if (caret.hasSelection() || place.position() != caret.position())
            edit->setTextCursor(place);
    }
    return edit;
}

// Notes where the step left the caret; the next step goes on from there.
void stepDone(QTextEdit *edit)
{
    s_last.document = edit->document();
    s_last.position = edit->textCursor().position();
}

} // namespace

void setTextSize(qreal points)
{
    QTextEdit *edit = box();
    const Writing writing;
    if (points > 0)
        edit->setFontPointSize(points);
    stepDone(edit);
}

void writeText(const QString &text)
{
    QTextEdit *edit = box();
    const Writing writing;
    QTextCursor cursor = edit->textCursor();
    const QTextCharFormat format = edit->currentCharFormat();
    cursor.insertText(text, format);
    edit->setTextCursor(cursor);
    edit->setCurrentCharFormat(format);
    stepDone(edit);
}

void insertCardPicture(const QImage &picture, LineBreak lineBreak)
{
    if (picture.isNull()) {
        qCWarning(lcViewer) << "export: no card picture to insert";
        return;
    }
    const QByteArray data = DocumentPictures::encode(picture);
    const bool lying = picture.width() > picture.height();
    const QSize twips = lying ? kCardTwips.transposed() : kCardTwips;
    QTextEdit *edit = box();
    const Writing writing;
    const QTextImageFormat image = DocumentPictures::add(edit->document(), data,
                                                         QSizeF(twips.width() / 15.0, twips.height() / 15.0));
    if (!image.isValid()) {
        qCWarning(lcViewer) << "export: the card picture could not be encoded";
        return;
    }
    if (lineBreak == LineBreak::With) {
        stepDone(edit);
        writeText(QStringLiteral("\r\n"));
    }

    const QTextCharFormat text = edit->currentCharFormat();
    QTextCharFormat merged = text;
    merged.merge(image);
    QTextCursor cursor = edit->textCursor();
    cursor.insertImage(merged.toImageFormat());
    edit->setTextCursor(cursor);
    // What is written next continues in the text's format, not the picture's.
    edit->setCurrentCharFormat(text);
    stepDone(edit);
}

QString askSubject(QWidget *parent)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("subjectPrompt"));
    dialog.setWindowTitle(QStringLiteral("Mirelune"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(QStringLiteral("Please, enter the subject of your question!"));
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void showViewer()
{
    RtfViewer::showViewer();
}

void showViewerMinimised()
{
    RtfViewer::showViewer()->showMinimized();
}

QString dateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString dateTimeText()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace ViewerExport
