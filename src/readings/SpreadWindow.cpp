/*
 * Builds a full-screen reading window from a Reading and its ReadingSpec. The constructor makes
 * the frames, then the pictures, then the labels and text boxes, the joined box, the picture note
 * and the buttons, and then chains the Tab order. The texts are filled by fillTexts when a
 * StepTimer first fires. showEvent, save and shownPosition run fillTexts first while that timer is
 * still active, so none of them sees empty boxes. What a box holds, typed words included, is what
 * Save and the ReadingPage views use. Positions are numbered from 1; m_pictures and m_boxes hold
 * position k at index k-1.
 */
#include "SpreadWindow.h"

#include "CardFrame.h"
#include "CardImageView.h"
#include "CentredText.h"
#include "FittingLabel.h"
#include "Forms.h"
#include "Games.h"
#include "QuintessenceWindow.h"
#include "ReadingPage.h"
#include "ReadingTextBox.h"
#include "Timing.h"
#include "Twips.h"
#include "WindowKeys.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QString nameOf(const ReadingSpec::Control &control)
{
    return QString::fromLatin1(control.name);
}

} // namespace

SpreadWindow::SpreadWindow(Reading reading, QWidget *parent)
    : ReadingWindow(reading.spec().objectName(), QString::fromUtf8(reading.spec().caption), parent, reading.spec().sky)
    , m_reading(std::move(reading))
{
    const ReadingSpec &s = spec();
    // Frames lie behind every picture (the crossing card's frame behind the
    // centre card too), pictures in position order (the crossing card above
    // the one it crosses), labels and boxes above.
    for (const ReadingSpec::Position &p : s.positions) {
        // Positions without a frame control get none, and nothing is added to a list for them.
        if (p.frame.exists()) {
            auto *frame = new CardFrame(this);
            frame->setObjectName(nameOf(p.frame));
            placeAt(frame, p.frame.place);
        }
    }
    for (int k = 1; k <= s.count(); ++k) {
        const ReadingSpec::Position &p = s.positions.at(k - 1);
        auto *image = new CardImageView(this);
        image->setObjectName(nameOf(p.picture));
        placeAt(image, p.picture.place);
        image->setPicture(m_reading.shownPicture(k), m_reading.cardDescription(k));
        image->setToolTip(m_reading.cardDescription(k));
        image->setCursor(Qt::PointingHandCursor);
        // k is captured by value, so each picture opens its own position.
        connect(image, &CardImageView::activated, this, [this, k] { showCard(k); });
        m_pictures << image;
    }
    for (int k = 1; k <= s.count(); ++k) {
        const ReadingSpec::Position &p = s.positions.at(k - 1);
        if (p.titleLabel.exists()) {
            // A position's labelText, when set, is shown in place of its title.
            const QString text = p.labelText ? QString::fromUtf8(p.labelText) : m_reading.title(k);
            auto *label = new FittingLabel(text, this);
            label->setObjectName(nameOf(p.titleLabel));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setFont(Twips::font(QStringLiteral("Tahoma"), s.labelPoints, true));
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, Twips::color(0x0000FFFF));
            label->setPalette(pal);
            placeAt(label, p.titleLabel.place);
        }
        // A null entry is kept for a position without a box, so m_boxes stays aligned with the
        // positions and textBox(k) returns null for it.
        ReadingTextBox *box = nullptr;
        if (p.textBox.exists()) {
            const ReadingSpec::Rect &r = p.textBox.place;
            box = addTextBox(p.textBox.name, r.x, r.y, r.width, r.height);
            // Editable boxes take typing and, being writable, never emit opened, so clicking in
            // them does not open the card page.
            box->setReadOnly(!p.editable);
            box->setAccessibleName(m_reading.positionName(k));
            // The tool tip is set only when the reading has a role for this position.
            if (!m_reading.role(k).isEmpty())
                box->setToolTip(m_reading.role(k));
            connect(box, &ReadingTextBox::opened, this, [this, k] { showCard(k); });
        }
        m_boxes << box;
    }
    if (s.joinedText.box.exists()) {
        const ReadingSpec::Rect &r = s.joinedText.box.place;
        ReadingTextBox *joined = addTextBox(s.joinedText.box.name, r.x, r.y, r.width, r.height);
        joined->setAccessibleName(QStringLiteral("The whole reading"));
        connect(joined, &ReadingTextBox::opened, this, &SpreadWindow::showWholeReading);
        m_joined = joined;
    }

    // The note is made only when the spec has a place for it and the reading reports a picture
    // problem; otherwise no label exists.
    if (s.pictureNote.exists() && !m_reading.pictureProblem().isEmpty()) {
        // The reading goes on with the drawn stand-in face; the note says why.
        auto *note = new QLabel(m_reading.pictureProblem(), this);
        note->setObjectName(nameOf(s.pictureNote));
        note->setAlignment(Qt::AlignCenter);
        note->setFont(Twips::font(QStringLiteral("Tahoma"), 8));
        note->setStyleSheet(QStringLiteral("color: #ffd98a;"));
        note->setToolTip(m_reading.pictureProblem());
        placeAt(note, s.pictureNote.place);
    }

    // Tab goes through the positions (picture, then text), then the buttons.
    QList<QWidget *> order;
    // Positions without a box contribute only their picture to the Tab order.
    for (int k = 1; k <= s.count(); ++k) {
        order << picture(k);
        if (textBox(k))
            order << textBox(k);
    }
    if (m_joined)
        order << m_joined;
    for (const ReadingSpec::Button &b : s.buttons) {
        const ReadingSpec::Rect &r = b.control.place;
        QPushButton *button = addButton(b.control.name, QString::fromUtf8(b.text), r.x, r.y, r.width, r.height);
        switch (b.action) {
        case ReadingSpec::Action::Save:
            connect(button, &QPushButton::clicked, this, &SpreadWindow::save);
            break;
        case ReadingSpec::Action::Back:
            connect(button, &QPushButton::clicked, this, &SpreadWindow::back);
            WindowKeys::escapeClicks(this, button);
            break;
        case ReadingSpec::Action::Quintessence:
            connect(button, &QPushButton::clicked, this, &SpreadWindow::showQuintessence);
            break;
        case ReadingSpec::Action::WholeReading:
            connect(button, &QPushButton::clicked, this, &SpreadWindow::showWholeReading);
            button->setToolTip(QStringLiteral("Read the whole reading on one page (Alt+W)"));
            button->setAccessibleName(QStringLiteral("Read the whole reading"));
            WindowKeys::keyClicks(this, QKeySequence(Qt::ALT | Qt::Key_W), button);
            break;
        }
        order << button;
    }
    // Each adjacent pair is linked, so Tab runs through the list in order; with fewer than two
    // widgets nothing is linked.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // The texts wait for this timer; showEvent, save and shownPosition fill them at once if it is
    // still running.
    m_timer = new StepTimer("Timer1", Timing::kTextStep, true, this);
    connect(m_timer, &StepTimer::timeout, this, &SpreadWindow::fillTexts);
    m_timer->start();
}

void SpreadWindow::placeAt(QWidget *widget, const ReadingSpec::Rect &r)
{
    place(widget, r.x, r.y, r.width, r.height);
}

QTextEdit *SpreadWindow::textBox(int k) const
{
    // Out-of-range k gives null, as does a position without a box.
    return k >= 1 && k <= m_boxes.size() ? m_boxes.at(k - 1) : nullptr;
}

CardImageView *SpreadWindow::picture(int k) const
{
    return k >= 1 && k <= m_pictures.size() ? m_pictures.at(k - 1) : nullptr;
}

void SpreadWindow::fillTexts()
{
    // Stopping the timer first makes later isActive checks false, so the texts are filled only
    // once and typed words are never overwritten by a second fill.
    m_timer->stop();
    for (int k = 1; k <= m_reading.count(); ++k) {
        if (QTextEdit *box = textBox(k))
            CentredText::set(box, m_reading.text(k));
    }
    if (m_joined)
        fillJoinedText();
}

void SpreadWindow::fillJoinedText()
{
    // Each title on a line of its own in bold, its text below: the same
    // characters as the joined reading, easier to find one's way in. No
    // space between the blocks: the box scrolls by whole lines of one height.
    m_joined->clear();
    QTextCursor cursor(m_joined->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat title;
    title.setFontWeight(QFont::Black);
    title.setForeground(QColor(0x6a, 0x3d, 0x0a));
    QTextCharFormat body;
    body.setFontWeight(QFont::Bold);
    for (int k = 1; k <= m_reading.count(); ++k) {
        // The first title goes into the document's existing empty block; inserting a block there
        // would leave a blank first line.
        if (k == 1)
            cursor.setBlockFormat(centred);
        else
            cursor.insertBlock(centred);
        cursor.insertText(m_reading.title(k), title);
        // The text gets its own block below its title, in the body format.
        cursor.insertBlock(centred);
        cursor.insertText(m_reading.text(k), body);
    }
    // Leaves the caret and the view at the first title.
    m_joined->moveCursor(QTextCursor::Start);
}

void SpreadWindow::showEvent(QShowEvent *event)
{
    // The texts are in place before the window is first seen.
    if (m_timer->isActive())
        fillTexts();
    // The keyboard starts at the first card; given here, the focus does not
    // come as a Tab would bring it, so no focus mark shows until keys are used.
    if (!focusWidget() && picture(1))
        picture(1)->setFocus(Qt::OtherFocusReason);
    ReadingWindow::showEvent(event);
}

ReadingExport::Content SpreadWindow::exportContent() const
{
    // The texts start as the reading's own; each box's contents then replace the entry at k-1, so
    // typed words are what gets exported.
    ReadingExport::Content content = ReadingExport::contentOf(m_reading);
    for (int k = 1; k <= m_reading.count(); ++k) {
        if (QTextEdit *box = textBox(k))
            content.texts[k - 1] = box->toPlainText();
    }
    if (m_joined)
        content.joinedText = m_joined->toPlainText();
    return content;
}

void SpreadWindow::save()
{
    // Without this, a Save before the timer fires would export empty boxes.
    if (m_timer->isActive())
        fillTexts();
    ReadingExport::write(spec(), exportContent(), this);
}

void SpreadWindow::back()
{
    // The names keep the spec's order, and unloadInOrder receives them in that order.
    QStringList names;
    for (const char *name : spec().backCloses)
        names << QString::fromLatin1(name);
    Forms::unloadInOrder(names);
    Forms::ReturnToStartPage();
}

ShownPosition SpreadWindow::shownPosition(int k)
{
    if (m_timer->isActive())
        fillTexts();
    const QTextEdit *box = textBox(k);
    // The page is given the role (which may be empty) as its title, the slot picture, and the
    // box's text when there is a box, else the reading's text.
    return {m_reading.role(k), m_reading.cardName(k), m_reading.slotPicture(k),
            box ? box->toPlainText() : m_reading.text(k)};
}

void SpreadWindow::showCard(int k)
{
    // Out-of-range k opens nothing.
    if (k >= 1 && k <= m_reading.count())
        ReadingPage::showCard(this, shownPosition(k));
}

void SpreadWindow::showWholeReading()
{
    QList<ShownPosition> positions;
    for (int k = 1; k <= m_reading.count(); ++k)
        positions << shownPosition(k);
    // The page's heading is the game's display name.
    ReadingPage::showAll(this, Games::displayName(spec()), positions);
}

void SpreadWindow::showQuintessence()
{
    // A game without a quintessence ignores the button.
    if (!spec().quintessence)
        return;
    QuintessenceWindow::showFor(*spec().quintessence, m_reading.quintessenceNumber(), m_reading.quintessenceCard());
}
