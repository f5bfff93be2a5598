#pragma once

#include <QString>

class QTextEdit;

// Puts plain text into a reading's text box, every paragraph centred, and
// scrolls back to its beginning ("\r\n" from the card texts counts as one break).
namespace CentredText {
void set(QTextEdit *box, QString text);
}
