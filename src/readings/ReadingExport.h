#pragma once

#include "ReadingSpec.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class Reading;

// Writes a reading into the Tarot-Viewer by its game's recipe
// (ReadingSpec::ExportRecipe): the header at size 14, then at size 12 the
// cards with their titles and texts in the recipe's order, then shows the
// viewer. The texts are those the window shows at the moment of "Save", so
// what the user typed into an editable box goes with them.
namespace ReadingExport {

struct Content
{
    QList<QImage> pictures; // by position, as shown (reversed turned, crossing card across)
    QStringList titles;     // by position, names put in
    QStringList texts;      // by position, as the boxes show them
    QString joinedText;     // the joined reading, where the game has one
    QString firstName;
    QString secondName;
};

// The content of a reading as the model gives it.
Content contentOf(const Reading &reading);

// The header line of the recipe with the values put in; asks nothing.
QString headerText(const ReadingSpec::ExportRecipe &recipe, const Content &content, const QString &subject);

// The whole export. Asks the subject first when the header holds {subject}
// (a cancelled prompt exports with an empty subject).
void write(const ReadingSpec &spec, const Content &content, QWidget *parent = nullptr);

} // namespace ReadingExport
