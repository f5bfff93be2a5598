#include "FixtureReading.h"

#include "CardPicture.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "LayingTable.h"
#include "ProgramValues.h"
#include "ReadingWindows.h"
#include "TableLayout.h"

#include <QLabel>
#include <QPainter>

namespace {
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
    return QColor::fromHsv((position * 47) % 360, 200, 230);
}

FixtureReading *FixtureReading::lastLoaded()
{
    return s_last;
}

void FixtureReading::registerAll(Faces faces)
{
    for (const QString &name : TableLayout::names()) {
        ReadingWindows::registerPlugin(name, {
            .load = [faces](LayingTable &table) -> QWidget * { return new FixtureReading(table, faces); },
            .show = {},
        });
    }
}

FixtureReading::FixtureReading(LayingTable &table, Faces faces)
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_tableName(table.objectName())
{
    setObjectName(QString::fromLatin1(table.layout().readingWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 300);
    s_last = this;

    const int count = table.slotCount();
    std::array<int, 16> drawn{};
    if (faces == Faces::Deck) {
        DeckRandom::SeedDraw();
        if (count == 1)
            drawn[1] = DrawDailyCard();
        else
            DrawCards(count, drawn);
    }
    for (int k = 1; k <= count; ++k)
        m_pictures << (faces == Faces::Deck ? LoadCardPicture(drawn[size_t(k)]).image : plainFace(k));

    if (m_tableName == QLatin1String("legkreuz")) {
        // The cross window keeps its four pictures in images of its own; the table takes them.
        const char *names[] = {"Im1", "Im2", "im3", "Im4"};
        for (int k = 1; k <= 4; ++k) {
            auto *image = new QLabel(this);
            image->setObjectName(QString::fromLatin1(names[k - 1]));
            image->setPixmap(QPixmap::fromImage(m_pictures.at(k - 1)));
        }
        return;
    }
    // The gypsy window writes Imag 0 to 6; the others Imag (Image1) 1 to N.
    const int first = m_tableName == QLatin1String("legZig") ? 0 : 1;
    for (int k = 1; k <= count; ++k)
        table.setSlotPicture(first + k - 1, m_pictures.at(k - 1));
}

void FixtureReading::showEvent(QShowEvent *event)
{
    ++m_showCount;
    QWidget::showEvent(event);
}
