/*
 * Supplies a reading window for the table tests: registerAll() gives every table layout a plug-in
 * whose load builds a hidden FixtureReading and hands back the window with its per-position faces
 * and names. The constructor fills those lists either from real deck draws or from plain coloured
 * faces that colourOf() lets a test recognise on screen. Each new window becomes lastLoaded(), and
 * showEvent counts how often it has been shown.
 */
#include "FixtureReading.h"

#include "CardNames.h"
#include "CardPicture.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "GameMenu.h"
#include "ProgramValues.h"
#include "ReadingWindows.h"
#include "TableLayout.h"

#include <QPainter>

namespace {
// A QPointer, so lastLoaded() returns null once the window has been deleted, for example after a
// close with WA_DeleteOnClose.
QPointer<FixtureReading> s_last;

QImage plainFace(int position)
{
    QImage face(180, 315, QImage::Format_RGB32);
    face.fill(FixtureReading::colourOf(position));
    QPainter p(&face);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    // The number stays clear of the middle, where tests look for the colour.
    p.drawText(QRect(0, 0, face.width(), 80), Qt::AlignCenter, QString::number(position));
    return face;
}
} // namespace

QColor FixtureReading::colourOf(int position)
{
    // The hue steps by 47 degrees a position, wrapped at 360: position 1 gives hue 47, position 8
    // gives 376 % 360 = 16.
    return QColor::fromHsv((position * 47) % 360, 200, 230);
}

FixtureReading *FixtureReading::lastLoaded()
{
    return s_last;
}

void FixtureReading::registerAll(Faces faces)
{
    for (const TableLayout *table : TableLayout::all()) {
        ReadingWindows::registerPlugin(table->objectName(), {
            .load = [table, faces]() -> LoadedReading {
                // Each load makes a new window, and the table receives copies of its picture and
                // name lists at that moment.
                auto *window = new FixtureReading(*table, faces);
                return {window, window->m_pictures, window->m_names};
            },
            .show = {},
        });
        // As the games do: their windows go with "Go to the start page".
        GameMenu::registerGameWindows({QString::fromLatin1(table->readingWindow), table->objectName()});
    }
}

FixtureReading::FixtureReading(const TableLayout &table, Faces faces)
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_tableName(table.objectName())
{
    setObjectName(QString::fromLatin1(table.readingWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 300);
    s_last = this;

    const int count = table.cardCount;
    // Filled from index 1 to count and read the same way, so index 0 is unused and count must stay
    // at 15 or below.
    std::array<int, 16> drawn{};
    if (faces == Faces::Deck) {
        DeckRandom::SeedDraw();
        // A one-card table gets the daily draw in position 1, and the other tables get count cards
        // from DrawCards.
        if (count == 1)
            drawn[1] = DrawDailyCard();
        else
            DrawCards(count, drawn);
    }
    for (int k = 1; k <= count; ++k) {
        m_pictures << (faces == Faces::Deck ? LoadCardPicture(drawn[size_t(k)]).image : plainFace(k));
        // Plain faces take the names of cards k + 10, every second one reversed.
        const int card = faces == Faces::Deck ? drawn[size_t(k)] : k + 10;
        const QString name = QString::fromUtf8(CardNames::english(card));
        // Only plain faces get the reversed suffix, on even positions; deck names stay as
        // CardNames gives them.
        m_names << (faces == Faces::Colours && k % 2 == 0 ? name + QStringLiteral(", reversed") : name);
    }
}

void FixtureReading::showEvent(QShowEvent *event)
{
    // Counted before the base handler runs, so the count includes every show, even one that a test
    // checks from a show handler.
    ++m_showCount;
    QWidget::showEvent(event);
}
