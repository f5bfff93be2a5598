/*
 * Turns a Reading into a Content snapshot and writes a Content into the viewer following the
 * spec's ExportRecipe. Content can come from contentOf or be filled from a window's boxes; write
 * only reads it and looks up each list by position k - 1.
 */
#include "ReadingExport.h"

#include "Reading.h"
#include "TextTemplate.h"
#include "ViewerExport.h"

namespace ReadingExport {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
const QString kSubject = QStringLiteral("subject");
} // namespace

Content contentOf(const Reading &reading)
{
    Content c;
    for (int k = 1; k <= reading.count(); ++k) {
        c.pictures << reading.shownPicture(k);
        c.titles << reading.title(k);
        c.texts << reading.text(k);
    }
    // The joined text comes from the model, not from the per-position texts above it.
    c.joinedText = reading.joinedText();
    c.firstName = reading.names().first;
    c.secondName = reading.names().second;
    return c;
}

QString headerText(const ReadingSpec::ExportRecipe &recipe, const Content &content, const QString &subject)
{
    return TextTemplate::fill(QString::fromUtf8(recipe.header), {
        {kSubject, subject},
        {QStringLiteral("date"), ViewerExport::dateText()},
        {QStringLiteral("datetime"), ViewerExport::dateTimeText()},
        {QStringLiteral("first"), content.firstName},
        {QStringLiteral("second"), content.secondName},
    });
}

void write(const ReadingSpec &spec, const Content &content, QWidget *parent)
{
    const ReadingSpec::ExportRecipe &recipe = spec.exportRecipe;
    const QString header = QString::fromUtf8(recipe.header);
    // The subject is asked for only when the unfilled header mentions it.
    const QString subject = TextTemplate::mentions(header, kSubject) ? ViewerExport::askSubject(parent) : QString();

    ViewerExport::setTextSize(14);
    ViewerExport::writeText(headerText(recipe, content, subject));
    ViewerExport::setTextSize(12);
    // An empty lead or tail string means nothing is written.
    if (*recipe.lead)
        ViewerExport::writeText(QString::fromUtf8(recipe.lead));

    QList<int> order = recipe.order;
    // With no order in the recipe, the positions run 1 to the number of pictures.
    if (order.isEmpty()) {
        for (int k = 1; k <= content.pictures.size(); ++k)
            order << k;
    }
    const auto lineBreak = recipe.pictureLineBreak ? ViewerExport::LineBreak::With : ViewerExport::LineBreak::Without;

    if (recipe.cards == ReadingSpec::ExportRecipe::Cards::PictureRunThenText) {
        for (int k : order) {
            // value() yields a null picture or empty text for a position outside the lists, rather
            // than failing.
            ViewerExport::insertCardPicture(content.pictures.value(k - 1), lineBreak);
            ViewerExport::writeText(QStringLiteral("  "));
        }
        ViewerExport::writeText(kLineBreak + kLineBreak + content.joinedText);
    } else {
        for (int i = 0; i < order.size(); ++i) {
            const int k = order.at(i);
            ViewerExport::insertCardPicture(content.pictures.value(k - 1), lineBreak);
            QString text = kLineBreak + kLineBreak;
            if (recipe.titles)
                text += content.titles.value(k - 1) + QStringLiteral(": ");
            ViewerExport::writeText(text + content.texts.value(k - 1));
            // A line break follows every entry but the last; the last gets one only when
            // separatorAfterLast is set.
            if (i + 1 < order.size() || recipe.separatorAfterLast)
                ViewerExport::writeText(kLineBreak);
        }
    }
    if (*recipe.tail)
        ViewerExport::writeText(QString::fromUtf8(recipe.tail));
    ViewerExport::showViewer();
}

} // namespace ReadingExport
