/*
 * Builds the interpretation window of the Cross beside a CrossWindow and acts on its four
 * positions. The constructor lays out a number, a title and a text box for each position from
 * kPlaces and copies each text from the cross window. It connects both the box and the cross's
 * card picture to showCard. The buttons, with Alt+W and Escape installed on both windows, lead to
 * save, showWholeReading and back. The cross window is held through a QPointer, so the actions
 * check that it still exists.
 */
#include "CrossInterpretation.h"

#include "CardImageView.h"
#include "CentredText.h"
#include "CrossWindow.h"
#include "Forms.h"
#include "GameMenu.h"
#include "Games.h"
#include "GoldButton.h"
#include "KeyboardFocus.h"
#include "ReadingExport.h"
#include "ReadingTextBox.h"
#include "Twips.h"
#include "WindowKeys.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Twips rectangles of one position's big number, its title and its text box.
struct Place
{
    ReadingSpec::Rect number;
    ReadingSpec::Rect title;
    ReadingSpec::Rect box;
};
// Positions 1 (left), 2 (right), 3 (top), 4 (bottom), as the cross lies.
constexpr Place kPlaces[] = {
    {{0, 2160, 495, 615}, {240, 2280, 2655, 375}, {0, 2760, 2895, 1575}},
    {{2880, 2160, 495, 615}, {3000, 2280, 2895, 375}, {3000, 2760, 2895, 1575}},
    {{720, 0, 495, 615}, {1080, 105, 3735, 375}, {1560, 600, 2895, 1575}},
    {{720, 4440, 495, 615}, {1080, 4440, 3735, 375}, {1440, 5040, 2895, 1575}},
};

// Shared by the three buttons; the hover rule lightens them.
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7e7b4, stop:1 #d9b75e);"
    " color: #2b1d3a; border: 1px solid #8a6a22; border-radius: 5px; }"
    "QPushButton:hover { background: #fff3cc; }");
// The focused rule trades padding for border: 1px + 4px before and 3px + 2px after both make 5px,
// so the text does not shift when the ring appears.
const QString kBoxStyle = QStringLiteral(
    "QTextEdit { background: #fbf5e6; color: #2b1d3a; border: 1px solid #b8913f; border-radius: 6px; padding: 4px; }"
    // The keyboard's place: a deeper gold edge, as the buttons' focus ring.
    "QTextEdit[keyboardFocus=\"true\"] { border: 3px solid #e9a514; padding: 2px; }");

// The colour goes through the palette's WindowText role rather than a style sheet, and the label
// is centred in its twips rectangle.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const ReadingSpec::Rect &r,
                 const QFont &font, quint32 colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(Twips::rect(r.x, r.y, r.width, r.height));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Twips::color(colour));
    label->setPalette(pal);
    return label;
}

} // namespace

CrossInterpretation::CrossInterpretation(CrossWindow *cross, QWidget *parent)
    : QWidget(parent)
    , m_cross(cross)
{
    setObjectName(QStringLiteral("deutf"));
    setWindowTitle(QStringLiteral("Deutung"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The rightmost box ends at 3000 + 2895 = 5895 twips, inside this 5910-twip width.
    setFixedSize(Twips::size(5910, 7425));
    const Reading &reading = cross->reading();
    // k counts from 1 as the positions do, while kPlaces and the lists are 0-based, hence k - 1.
    for (int k = 1; k <= 4; ++k) {
        const Place &place = kPlaces[k - 1];
        addLabel(this, QStringLiteral("Label5_%1").arg(k - 1), QString::number(k), place.number,
                 Twips::font(QStringLiteral("Times New Roman"), 20.25, true), 0x000000FF);
        // The labels are kept so that positionTitle, save and the whole-reading page use the names
        // shown here.
        m_titles << addLabel(this, QStringLiteral("Label%1").arg(k), reading.title(k), place.title,
                             Twips::font(QStringLiteral("Tahoma"), 11.25, true), 0x0000FFFF);
        auto *box = new ReadingTextBox(this);
        box->setObjectName(QStringLiteral("Box%1").arg(k));
        box->setGeometry(Twips::rect(place.box.x, place.box.y, place.box.width, place.box.height));
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
        box->setStyleSheet(kBoxStyle);
        box->setAccessibleName(reading.positionName(k));
        // Tab moves on to the next control instead of being caught by the read-only box.
        box->setTabChangesFocus(true);
        KeyboardFocus::markOn(box);
        CentredText::set(box, cross->positionText(k)); // the cross window's texts, copied at the load
        connect(box, &ReadingTextBox::opened, this, [this, k] { showCard(k); });
        // picture(k) is null when the cross holds no picture at k, and then only the text box
        // opens that card.
        if (CardImageView *picture = cross->picture(k))
            connect(picture, &CardImageView::activated, this, [this, k] { showCard(k); });
        m_boxes << box;
    }
    // All buttons share the row at 6840 twips and a size of 1335 by 375; only the left edge
    // differs.
    auto addButton = [this](const char *name, const QString &text, int left) {
        auto *button = new GoldButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(Twips::rect(left, 6840, 1335, 375));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
        button->setStyleSheet(kButtonStyle);
        return button;
    };
    connect(addButton("Command2", QStringLiteral("Save"), 1440), &QPushButton::clicked, this, &CrossInterpretation::save);
    QPushButton *goBack = addButton("Command1", QStringLiteral("Go back"), 3000);
    connect(goBack, &QPushButton::clicked, this, &CrossInterpretation::back);
    QPushButton *whole = addButton("wholeReading", QStringLiteral("Whole reading"), 4440);
    whole->setToolTip(QStringLiteral("Read the whole reading on one page (Alt+W)"));
    whole->setAccessibleName(QStringLiteral("Read the whole reading"));
    connect(whole, &QPushButton::clicked, this, &CrossInterpretation::showWholeReading);
    // Installed on both windows so that Alt+W reaches the same button whichever window has the
    // focus.
    WindowKeys::keyClicks(this, QKeySequence(Qt::ALT | Qt::Key_W), whole);
    WindowKeys::keyClicks(cross, QKeySequence(Qt::ALT | Qt::Key_W), whole);
    // Escape goes back from the texts and from the cross beside them.
    WindowKeys::escapeClicks(this, goBack);
    WindowKeys::escapeClicks(cross, goBack);
}

QTextEdit *CrossInterpretation::textBox(int k) const
{
    // An out-of-range k gives null.
    return k >= 1 && k <= m_boxes.size() ? m_boxes.at(k - 1) : nullptr;
}

QString CrossInterpretation::positionTitle(int k) const
{
    // Empty for an out-of-range k.
    return k >= 1 && k <= m_titles.size() ? m_titles.at(k - 1)->text() : QString();
}

void CrossInterpretation::save()
{
    // Without the cross window there is no reading to save.
    if (!m_cross)
        return;
    // The cross's pictures and texts, under this window's position names.
    ReadingExport::Content content = ReadingExport::contentOf(m_cross->reading());
    // These replace what contentOf filled in. The titles come from this window's labels, and the
    // texts from the cross window, which fills its boxes first if its timer has not yet run.
    for (int k = 1; k <= 4; ++k) {
        content.titles[k - 1] = positionTitle(k);
        content.texts[k - 1] = m_cross->positionText(k);
    }
    ReadingExport::write(m_cross->reading().spec(), content, this);
}

ShownPosition CrossInterpretation::shownPosition(int k) const
{
    // An empty ShownPosition covers a closed cross window or a k outside 1 to the number of boxes.
    if (!m_cross || k < 1 || k > m_boxes.size())
        return {};
    const Reading &reading = m_cross->reading();
    // The text is read from this window's box, the copy made at construction.
    return {positionTitle(k), reading.cardName(k), reading.slotPicture(k), m_boxes.at(k - 1)->toPlainText()};
}

void CrossInterpretation::showCard(int k)
{
    if (m_cross && k >= 1 && k <= m_boxes.size())
        ReadingPage::showCard(this, shownPosition(k));
}

void CrossInterpretation::showWholeReading()
{
    QList<ShownPosition> positions;
    // Every position is collected. Once the cross window is gone they are all empty, and the page
    // is not opened.
    for (int k = 1; k <= m_boxes.size(); ++k)
        positions << shownPosition(k);
    if (m_cross)
        ReadingPage::showAll(this, Games::displayName(m_cross->reading().spec()), positions);
}

void CrossInterpretation::back()
{
    // Closes the game's windows, this one first. closeEvent can tell this apart from the user
    // closing a window through Forms::isBeingUnloaded.
    Forms::unloadInOrder({QStringLiteral("deutf"), QStringLiteral("kreuz"), QStringLiteral("einfF"),
                          QStringLiteral("legkreuz")});
    Forms::ReturnToStartPage();
}

void CrossInterpretation::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Twips::color(0x0033242B));
}

void CrossInterpretation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus, so showing the window again later leaves the focus
    // where the user put it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Both windows lie inside the main window, whose focus is still where the
    // laying table left it: the keyboard starts at the cross's first card.
    if (m_cross) {
        // findChild looks through direct children first, in creation order, and the frames are not
        // CardImageViews, so this is the picture of position 1.
        if (auto *first = m_cross->findChild<CardImageView *>())
            first->setFocus(Qt::OtherFocusReason);
    }
}

void CrossInterpretation::closeEvent(QCloseEvent *event)
{
    // Only a close by the user, not one through unloadInOrder, leaves the game.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    QWidget::closeEvent(event);
}
