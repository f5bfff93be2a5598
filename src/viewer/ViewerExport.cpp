#include "ViewerExport.h"

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "Twips.h"
#include "ViewerLog.h"

#include <QDateTime>
#include <QImage>
#include <QInputDialog>
#include <QLocale>
#include <QTextCursor>
#include <QTextEdit>

namespace ViewerExport {

namespace {

QTextEdit *box()
{
    return RtfViewer::instance()->box();
}

} // namespace

void setTextSize(qreal points)
{
    if (points > 0)
        box()->setFontPointSize(points);
}

void writeText(const QString &text)
{
    QTextEdit *edit = box();
    QTextCursor cursor = edit->textCursor();
    const QTextCharFormat format = edit->currentCharFormat();
    cursor.insertText(text, format);
    edit->setTextCursor(cursor);
    edit->setCurrentCharFormat(format);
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
    const QTextImageFormat image = DocumentPictures::add(edit->document(), data,
                                                         QSizeF(twips.width() / 15.0, twips.height() / 15.0));
    if (!image.isValid()) {
        qCWarning(lcViewer) << "export: the card picture could not be encoded";
        return;
    }
    if (lineBreak == LineBreak::With)
        writeText(QStringLiteral("\r\n"));

    const QTextCharFormat text = edit->currentCharFormat();
    QTextCharFormat merged = text;
    merged.merge(image);
    QTextCursor cursor = edit->textCursor();
    cursor.insertImage(merged.toImageFormat());
    edit->setTextCursor(cursor);
    // What is written next continues in the text's format, not the picture's.
    edit->setCurrentCharFormat(text);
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
