/*
 * Helpers for viewer tests: text dumps of a QTextDocument, a drawn test picture, and scripted
 * answers to modal dialogs. describe() writes one line per block with alignment, spacing in twips,
 * character formats and picture fingerprints. ModalScript polls every 20 ms for a new modal
 * widget, logs it in a transcript, and passes it to the next step. When no steps are left, it
 * rejects the dialog.
 */
#include "ViewerTestSupport.h"

#include "DocumentPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextTable>
#include <QTimer>

#include <cmath>

namespace ViewerTestSupport {

QString rawText(const QTextDocument *document)
{
    QStringList blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    // Blocks are joined by newlines; a document holding only one empty block gives "".
    return blocks.join(u'\n');
}

namespace {

QString family(const QTextCharFormat &format, const QTextDocument *document)
{
    const QStringList families = format.fontFamilies().toStringList();
    // With no family on the format, the document's default font family is used.
    return families.isEmpty() ? document->defaultFont().family() : families.first();
}

QString describeChars(const QTextCharFormat &format, const QTextDocument *document)
{
    // A point size of 0 means none is set, so the default font's size stands in.
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : document->defaultFont().pointSizeF();
    QString text = family(format, document) + u' ' + QString::number(size);
    // DemiBold and heavier count as bold, giving " b"; the result reads like "Serif 12 b i".
    if (format.fontWeight() >= QFont::DemiBold)
        text += QStringLiteral(" b");
    if (format.fontItalic())
        text += QStringLiteral(" i");
    if (format.fontUnderline())
        text += QStringLiteral(" u");
    if (format.fontStrikeOut())
        text += QStringLiteral(" s");
    // A colour is shown only when a brush is set, as QColor::name(), e.g. " fg#ff0000".
    if (format.foreground().style() != Qt::NoBrush)
        text += QStringLiteral(" fg") + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        text += QStringLiteral(" bg") + format.background().color().name();
    return text;
}

// Spacing, indents (in twips), line height and page breaks, when the paragraph has any.
QString describeParagraph(const QTextBlockFormat &format)
{
    QString text;
    auto twips = [&](const char *name, qreal pixels) {
        // Pixels times 15 give twips, so a 4 px top margin gives " sb60". Values that round to 0
        // are left out, and a plain paragraph adds nothing.
        if (const long value = std::lround(pixels * 15))
            text += QStringLiteral(" %1%2").arg(QLatin1StringView(name)).arg(value);
    };
    twips("sb", format.topMargin());
    twips("sa", format.bottomMargin());
    twips("li", format.leftMargin());
    twips("ri", format.rightMargin());
    twips("fi", format.textIndent());
    // The type is written as its number, e.g. a proportional height of 150 gives " line1:150".
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        text += QStringLiteral(" line%1:%2").arg(format.lineHeightType()).arg(format.lineHeight());
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        text += QStringLiteral(" pagebreak");
    return text;
}

} // namespace

QString describe(const QTextDocument *document)
{
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Only the horizontal alignment bits are kept; vertical flags would change the number
        // shown.
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // A paragraph in a table cell says which cell, and the cell's width.
        QString cellText;
        if (const QTextTable *table = QTextCursor(block).currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            const QList<QTextLength> widths = table->format().columnWidthConstraints();
            // A column with no width constraint gets a default QTextLength with raw value 0,
            // giving "w0"; a 100 px column gives "w1500".
            const QTextLength width = cell.column() < widths.size() ? widths.at(cell.column()) : QTextLength();
            cellText = QStringLiteral("T%1,%2 w%3 ").arg(cell.row()).arg(cell.column()).arg(std::lround(width.rawValue() * 15));
        }
        // The line starts with "P" and the alignment flags as a number (e.g. "P4" for centred),
        // then the paragraph extras, then the block's own character format in angle brackets.
        QString line = cellText + QStringLiteral("P%1%2 <%3>")
                           .arg(int(align == Qt::AlignLeading ? Qt::AlignLeft : align))
                           .arg(describeParagraph(block.blockFormat()), describeChars(block.charFormat(), document));
        // Neighbouring runs that look alike count as one, however the
        // document happens to split them.
        QString runFormat;
        QString runText;
        auto endRun = [&] {
            // A null runFormat means no run is open. endRun() also runs before pictures and at
            // block end, where it may have nothing to add.
            if (!runFormat.isNull())
                line += QStringLiteral(" {%1}%2").arg(runFormat, runText);
            runFormat = QString();
            runText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                endRun();
                const QTextImageFormat image = format.toImageFormat();
                const DocumentPictures::Stored stored = DocumentPictures::stored(document, image);
                // The fingerprint is the first 12 hex digits of the SHA-1 of the stored picture
                // bytes, so the same picture matches however it is named.
                const QByteArray hash = QCryptographicHash::hash(stored.data, QCryptographicHash::Sha1).toHex().left(12);
                // A fragment several characters long with one image format gives one entry per
                // character.
                for (int i = 0; i < fragment.length(); ++i)
                    line += QStringLiteral(" [pic %1x%2 %3 %4]")
                                .arg(qRound(image.width() * 15))
                                .arg(qRound(image.height() * 15))
                                .arg(QString::fromLatin1(stored.format), QString::fromLatin1(hash));
            } else {
                const QString chars = describeChars(format, document);
                // A change of format closes the previous run. Alike formats concatenate, so "ab"
                // split over two fragments still shows as one "{…}ab".
                if (chars != runFormat)
                    endRun();
                runFormat = chars;
                runText += fragment.text();
            }
        }
        // Closes the run still open at the end of the block.
        endRun();
        lines << line;
    }
    return lines.join(u'\n');
}

QImage makeCard(int width, int height, const QColor &colour)
{
    // A white card with a 4 px border in the colour, a diagonal and a darker patch at top left, so
    // cards of different colours differ in content.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(colour, 4));
    // The 4 px pen is centred on the outline, so inset 2 and shrunk by 5 it stays inside: 100x60
    // gives drawRect(2,2,95,55), with ink reaching x=99 and y=59.
    p.drawRect(2, 2, width - 5, height - 5);
    p.drawLine(0, 0, width, height);
    p.fillRect(6, 6, width / 4, height / 6, colour.darker());
    return image;
}

struct ModalScript::Private
{
    QList<Step> steps;
    QStringList transcript;
    // Remembers the last modal handled, so a dialog is handled once although the timer keeps
    // firing; a deleted dialog leaves it null.
    QPointer<QWidget> handled;
    QTimer timer;
};

ModalScript::ModalScript(QList<Step> steps)
    : d(std::make_unique<Private>())
{
    d->steps = std::move(steps);
    d->timer.setInterval(20);
    // The lambda holds the Private pointer, and the timer lives inside Private, so it stops firing
    // when Private is destroyed.
    QObject::connect(&d->timer, &QTimer::timeout, [p = d.get()] {
        QWidget *modal = QApplication::activeModalWidget();
        // Skips the tick when no modal is up, when it is the one already handled, or when it is
        // not yet visible.
        if (!modal || modal == p->handled.data() || !modal->isVisible())
            return;
        p->handled = modal;
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        else if (auto *input = qobject_cast<QInputDialog *>(modal))
            text = input->labelText();
        else if (auto *files = qobject_cast<QFileDialog *>(modal))
            text = files->nameFilters().join(u';');
        // Each entry reads "objectName: text", e.g. "confirm: Save?"; widgets of other kinds give
        // just "name: ".
        p->transcript << modal->objectName() + QStringLiteral(": ") + text;
        // A dialog beyond the script is rejected so the test does not block; a modal that is no
        // QDialog is only recorded.
        if (p->steps.isEmpty()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        // Steps are taken from the front, so each is used once and in order.
        p->steps.takeFirst()(modal);
    });
    d->timer.start();
}

ModalScript::~ModalScript() = default;

QStringList ModalScript::transcript() const
{
    return d->transcript;
}

ModalScript::Step press(int standardButton)
{
    return [standardButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A box without that button, or a dialog that is no message box, is rejected instead.
        QAbstractButton *button = box ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr;
        if (button)
            button->click();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    };
}

ModalScript::Step chooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        // Typed into the name field as a user would; selectFile() loses the
        // name when the dialog's folder model is still loading.
        // selectFile() first lets go of a file the dialog offered, so the
        // name typed is the one taken.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        dialog->selectFile(path);
        if (name)
            name->setText(path);
        else
            dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept"); // protected in QFileDialog, a slot all the same
    };
}

ModalScript::Step enterText(const QString &text)
{
    return [text](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        // The value is set before accepting, so textValue() read afterwards is this text.
        dialog->setTextValue(text);
        dialog->accept();
    };
}

ModalScript::Step reject()
{
    return [](QWidget *modal) {
        // A modal widget that is no QDialog is left as it is.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    };
}

QString dialogFolderOf(QWidget *modal)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    // The folder the file dialog shows, as an absolute path; any other widget gives an empty
    // string.
    return dialog ? dialog->directory().absolutePath() : QString();
}

} // namespace ViewerTestSupport
