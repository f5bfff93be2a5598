/*
 * Gives the viewer tests ways to inspect a QTextDocument and to drive modal dialogs. One pass
 * flattens a document to its plain text. Another turns it into one line per paragraph, where
 * neighbouring text fragments with the same font description merge into one run, and each picture
 * is shown by its display size, its stored format and a SHA-1 prefix of the bytes DocumentPictures
 * holds for it. It also draws a lopsided card image. A polling timer owned by qApp runs a callback
 * on each new visible modal widget until the callback accepts one or the time runs out, and two
 * small helpers read a dialog's text or click a message box button.
 */
#include "ViewerTestSupport.h"

#include "DocumentPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>

namespace ViewerTestSupport {

// Blocks are visited in order and joined with '\n'. An empty document still has one empty block,
// so the result is an empty string.
QString rawText(const QTextDocument *document)
{
    QStringList blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

namespace {

// A format that names no family falls back to the document's default font, so unstyled text is
// described the same way as text that names that font.
QString family(const QTextCharFormat &format, const QTextDocument *document)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? document->defaultFont().family() : families.first();
}

QString describeChars(const QTextCharFormat &format, const QTextDocument *document)
{
    // A point size of 0 means the format sets none, and the document's default size is used
    // instead.
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : document->defaultFont().pointSizeF();
    QString text = family(format, document) + u' ' + QString::number(size);
    // Weights from DemiBold (600) upward count as bold, so a description reads like "Serif 12 b
    // i".
    if (format.fontWeight() >= QFont::DemiBold)
        text += QStringLiteral(" b");
    if (format.fontItalic())
        text += QStringLiteral(" i");
    if (format.fontUnderline())
        text += QStringLiteral(" u");
    if (format.fontStrikeOut())
        text += QStringLiteral(" s");
    return text;
}

} // namespace

QString describe(const QTextDocument *document)
{
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The number printed is the integer value of the Qt::Alignment: left prints as P1, right
        // as P2, centred as P4 and justified as P8.
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        QString line = QStringLiteral("P%1 <%2>")
                           .arg(int(align == Qt::AlignLeading ? Qt::AlignLeft : align))
                           .arg(describeChars(block.charFormat(), document));
        // Neighbouring runs that look alike count as one, however the
        // document happens to split them.
        QString runFormat;
        QString runText;
        // A null runFormat means no run is open. describeChars never returns a null string, so
        // every real run gets written.
        auto endRun = [&] {
            if (!runFormat.isNull())
                line += QStringLiteral(" {%1}%2").arg(runFormat, runText);
            runFormat = QString();
            runText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // One fragment can hold several neighbouring pictures with the same format, one
            // character each, so the inner loop emits one entry per character.
            if (format.isImageFormat()) {
                endRun();
                const QTextImageFormat image = format.toImageFormat();
                const DocumentPictures::Stored stored = DocumentPictures::stored(document, image);
                // The first 12 hex digits of the SHA-1 of the stored bytes identify a picture
                // while keeping the line short.
                const QByteArray hash = QCryptographicHash::hash(stored.data, QCryptographicHash::Sha1).toHex().left(12);
                for (int i = 0; i < fragment.length(); ++i)
                    line += QStringLiteral(" [pic %1x%2 %3 %4]")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(QString::fromLatin1(stored.format), QString::fromLatin1(hash));
            } else {
                const QString chars = describeChars(format, document);
                // A fragment whose description equals the open run's extends that run, so "Hel"
                // and "lo" split by a property not described here still print as one "{Serif
                // 12}Hello".
                if (chars != runFormat)
                    endRun();
                runFormat = chars;
                runText += fragment.text();
            }
        }
        // Closes the block's last run, which no later fragment would end.
        endRun();
        lines << line;
    }
    return lines.join(u'\n');
}

// The frame is inset by 2 so that the 4-pixel pen stays within the image. The filled mark sits
// only at the top left: a 100 x 160 card gets a 25 x 26 block at (6, 6), so a rotated or mirrored
// card cannot match the upright one.
QImage makeCard(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(colour, 4));
    p.drawRect(2, 2, width - 5, height - 5);
    p.drawLine(0, 0, width, height);
    p.fillRect(6, 6, width / 4, height / 6, colour.darker());
    return image;
}

void onNextModal(std::function<bool(QWidget *)> action, int timeoutMs)
{
    // Parenting the timer to qApp keeps it alive after the caller returns. The shared counters
    // outlive each tick because the lambda holds them by copy.
    auto *timer = new QTimer(qApp);
    auto elapsed = std::make_shared<int>(0);
    auto seen = std::make_shared<QPointer<QWidget>>();
    timer->setInterval(20);
    // The timer fires inside whatever event loop is running, including a dialog's own exec(),
    // which is how the callback reaches a modal widget that was opened by a blocking call.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        *elapsed += 20;
        QWidget *modal = QApplication::activeModalWidget();
        // seen holds the last modal that was refused. Because it is a QPointer, it becomes null
        // once that widget is deleted, so a dialog that was turned down is not offered again while
        // it stays open.
        if (modal && modal != seen->data() && modal->isVisible()) {
            if (action(modal)) {
                timer->stop();
                // deleteLater, because the timer is being deleted from within its own timeout
                // handler.
                timer->deleteLater();
                return;
            }
            *seen = modal;
        }
        // Time is counted in 20 ms ticks, not measured, so the default of 10000 ends the wait
        // after about 500 ticks even if the event loop ran late.
        if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Returns an empty string for any widget that is neither a message box nor an input dialog.
QString dialogText(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        return box->text();
    if (auto *input = qobject_cast<QInputDialog *>(modal))
        return input->labelText();
    return {};
}

bool pressButton(QWidget *modal, int standardButton)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return false;
    // The int is cast to QMessageBox::StandardButton, for example QMessageBox::Yes. The call
    // returns false when the widget is not a message box or has no button of that kind.
    QAbstractButton *button = box->button(QMessageBox::StandardButton(standardButton));
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace ViewerTestSupport
