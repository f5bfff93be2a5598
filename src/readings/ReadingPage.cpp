/*
 * Builds window-modal pages that show one position or all positions of a reading: card picture
 * beside title, card name and selectable text, inside a scroll area above a Close button. The page
 * takes a share of the owner's screen, and fonts and gaps are multiplied by that screen's reading
 * scale. showCard and showAll each make the page through the constructor, add rows with
 * addPosition to a content widget, give it to the scroll area and call finish, which shows the
 * page. Pages delete themselves on close.
 */
#include "ReadingPage.h"

#include "CardImageView.h"
#include "GoldButton.h"
#include "ReadingWindow.h"
#include "ScaledLayout.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A card's width for its height, as the pictures of the deck are drawn.
constexpr qreal kCardAspect = 1515.0 / 2655.0;

int scaled(qreal pixels, qreal scale)
{
    // Rounds to whole pixels: a 12 pixel gap at scale 1.25 becomes 15.
    return int(std::lround(pixels * scale));
}

QLabel *addLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

} // namespace

ReadingPage::ReadingPage(QWidget *owner, const QString &name, const QString &caption, qreal widthShare,
                         qreal heightShare)
    : QDialog(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // With no owner the primary screen is used, and with no screen at all an 800 by 600 area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    m_scale = ScaledLayout::readingScale(screen);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x0033242B));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    const int gap = scaled(12, m_scale);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAccessibleName(caption);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *closeButton = new GoldButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75 * m_scale, true));
    closeButton->setStyleSheet(ReadingWindow::buttonStyleSheet());
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setMinimumSize(scaled(110, m_scale), scaled(27, m_scale));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // A share of the available area, centred in it: 1920 by 1040 at 0.8 and 0.86 gives 1536 by
    // 894.
    const QSize size(int(area.width() * widthShare), int(area.height() * heightShare));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

ReadingPage *ReadingPage::showCard(QWidget *owner, const ShownPosition &position)
{
    const QString caption = position.title.isEmpty() ? position.card : position.title;
    auto *page = new ReadingPage(owner, QStringLiteral("cardPage"), QStringLiteral("Mirelune: ") + caption, 0.8, 0.86);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The card as large as the page allows beside a column of text.
    const int high = page->height() - scaled(90, page->m_scale);
    const int wide = int(page->width() * 0.42 / kCardAspect);
    // The card never drops below 120 pixels high.
    page->addPosition(content, position, qMax(120, qMin(high, wide)));
    column->addStretch(1);
    page->m_scroll->setWidget(content);
    page->finish();
    return page;
}

ReadingPage *ReadingPage::showAll(QWidget *owner, const QString &heading, const QList<ShownPosition> &positions)
{
    auto *page = new ReadingPage(owner, QStringLiteral("wholeReading"), QStringLiteral("Mirelune: The whole reading"),
                                 0.86, 0.9);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, scaled(8, page->m_scale), 0);
    column->setSpacing(scaled(22, page->m_scale));
    // The heading row appears only when a heading is given.
    if (!heading.isEmpty()) {
        QLabel *top = addLabel(content, heading, Twips::font(QStringLiteral("Tahoma"), 16 * page->m_scale, true),
                               Twips::color(0x0000FFFF));
        top->setObjectName(QStringLiteral("pageHeading"));
        top->setAlignment(Qt::AlignHCenter);
        column->addWidget(top);
    }
    for (const ShownPosition &position : positions)
        page->addPosition(content, position, scaled(190, page->m_scale));
    column->addStretch(1);
    page->m_scroll->setWidget(content);
    page->finish();
    return page;
}

void ReadingPage::addPosition(QWidget *page, const ShownPosition &position, int pictureHeight)
{
    const qreal s = m_scale;
    auto *row = new QWidget(page);
    // Rows are named position1, position2 and so on, counted before this row is appended.
    row->setObjectName(QStringLiteral("position%1").arg(m_texts.size() + 1));
    auto *across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(scaled(18, s));

    auto *picture = new CardImageView(row);
    picture->setObjectName(QStringLiteral("picture"));
    // The width follows from the height: 190 * 1515 / 2655 rounds to 108.
    picture->setFixedSize(int(std::lround(pictureHeight * kCardAspect)), pictureHeight);
    const QString described = position.title.isEmpty() ? position.card : position.title + QStringLiteral(": ") + position.card;
    picture->setPicture(position.picture, described);
    across->addWidget(picture, 0, Qt::AlignTop);

    auto *words = new QVBoxLayout;
    words->setSpacing(scaled(6, s));
    QLabel *title = addLabel(row, position.title, Twips::font(QStringLiteral("Tahoma"), 13.5 * s, true),
                             Twips::color(0x0000FFFF));
    title->setObjectName(QStringLiteral("title"));
    // An empty title stays in the layout but hidden, so the card name moves up.
    title->setVisible(!position.title.isEmpty());
    words->addWidget(title);
    QLabel *card = addLabel(row, position.card, Twips::font(QStringLiteral("Tahoma"), 11.25 * s, true),
                            QColor(0xe8, 0xd9, 0xa8));
    card->setObjectName(QStringLiteral("card"));
    words->addWidget(card);
    QString text = position.text;
    // CRLF line ends become single newlines before the text goes into the label.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QLabel *body = addLabel(row, text, Twips::font(QStringLiteral("Tahoma"), 11 * s, true), QColor(0x2b, 0x1d, 0x3a));
    body->setObjectName(QStringLiteral("text"));
    // Plain text keeps any markup characters in the reading text literal.
    body->setTextFormat(Qt::PlainText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->setAccessibleName(position.title.isEmpty() ? position.card : position.title);
    body->setStyleSheet(QStringLiteral("QLabel { background: #fbf5e6; border: 1px solid #b8913f; border-radius: 6px;"
                                       " padding: %1px; }")
                            .arg(scaled(10, s)));
    words->addWidget(body);
    words->addStretch(1);
    across->addLayout(words, 1);
    // The row goes into the content widget's column layout, after any heading and before the
    // stretch that showCard and showAll add afterwards.
    page->layout()->addWidget(row);

    m_titles << title;
    m_cards << card;
    m_texts << body;
}

void ReadingPage::finish()
{
    // Neither the content nor the viewport fills its own background, so the page's palette colour
    // shows through.
    if (QWidget *content = m_scroll->widget())
        content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setSingleStep(scaled(24, m_scale));
    // The keyboard starts on the page, where the arrow keys scroll it.
    m_scroll->setFocus(Qt::OtherFocusReason);
    show();
    raise();
    activateWindow();
}
