/*
 * Loads plain text into a box with "\r\n" folded into one break, centres every paragraph and puts
 * the cursor back at the start.
 */
#include "CentredText.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace CentredText {

void set(QTextEdit *box, QString text)
{
    box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    box->moveCursor(QTextCursor::Start);
}

} // namespace CentredText
