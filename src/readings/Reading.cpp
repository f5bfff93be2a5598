/*
 * Makes Reading values either from a draw into the shared 1-based gDrawnCards array or from given
 * cards, then works out everything shown from the stored cards, orientations and spec. Both
 * factories copy the names as they stand and then call loadPictures, which builds the slot and
 * shown pictures once per position. Every accessor takes a position from 1 to count() and returns
 * an empty or zero value outside that range. The quintessence comes from the card numbers through
 * the shared sum helpers.
 */
#include "Reading.h"

#include "CardPicture.h"
#include "Deck.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"
#include "TextTemplate.h"

#include <QSet>

#include <span>

namespace {

Reading::Names currentNames()
{
    // The names are copied, so later changes to gFirstName or gSecondName leave an existing
    // reading as it was.
    return {gFirstName, gSecondName};
}

} // namespace

Reading Reading::draw(const ReadingSpec &spec)
{
    Reading r;
    r.m_spec = &spec;
    r.m_names = currentNames();
    const int n = spec.count();
    if (spec.draw == ReadingSpec::Draw::DailyCard) {
        const DailyDraw daily = DrawDailyReading();
        r.m_cards = {daily.card};
        // The daily card gives exactly one card and orientation, whatever count the spec reports.
        r.m_orientations = {daily.orientation};
    } else {
        int reversible = 0;
        for (const ReadingSpec::Position &p : spec.positions)
            reversible += p.reversible ? 1 : 0;
        // DrawReading returns one orientation per reversible position, and next walks through them
        // in position order: with positions reversible, fixed, reversible, drawn[0] goes to 1,
        // position 2 gets 1 and drawn[1] goes to 3.
        const std::vector<int> drawn = DrawReading(n, reversible, gDrawnCards);
        size_t next = 0;
        for (int k = 1; k <= n; ++k) {
            r.m_cards << gDrawnCards[size_t(k)];
            r.m_orientations << (spec.positions.at(k - 1).reversible ? drawn.at(next++) : 1);
        }
    }
    r.loadPictures();
    return r;
}

Reading Reading::ofCards(const ReadingSpec &spec, const QList<int> &cards, const QList<bool> &reversed)
{
    Reading r;
    // A wrong count leaves m_spec null, so isValid() is false.
    if (cards.size() != spec.count())
        return r;
    QSet<int> seen;
    for (int card : cards) {
        // Each card must be a card number and appear once; {5, 5} gives an invalid reading.
        if (!IsCardNumber(card) || seen.contains(card))
            return r;
        seen.insert(card);
    }
    r.m_spec = &spec;
    r.m_names = currentNames();
    r.m_cards = cards;
    for (int k = 1; k <= spec.count(); ++k) {
        // Missing entries in reversed count as upright, and a position that cannot lie reversed
        // ignores its entry.
        const bool down = spec.positions.at(k - 1).reversible && k <= reversed.size() && reversed.at(k - 1);
        // A reversed card gets the last orientation value, the one isReversed compares against.
        r.m_orientations << (down ? spec.orientationValues : 1);
        // The given cards are copied into gDrawnCards so the shared array matches this reading,
        // skipping positions past its end.
        if (k < int(gDrawnCards.size()))
            gDrawnCards[size_t(k)] = cards.at(k - 1);
    }
    r.loadPictures();
    return r;
}

void Reading::loadPictures()
{
    for (int k = 1; k <= count(); ++k) {
        const CardPicture picture = LoadCardPicture(card(k));
        if (picture.isStandIn() && m_pictureProblem.isEmpty())
            m_pictureProblem = picture.error;
        QImage face = picture.image;
        if (isReversed(k))
            TurnCardHalf(face);
        m_slotPictures << face;
        // A crossing position is turned a quarter on top of any half turn already applied.
        m_shownPictures << (m_spec->positions.at(k - 1).crossing ? TurnCardQuarter(face) : face);
    }
}

int Reading::card(int k) const
{
    return k >= 1 && k <= count() ? m_cards.at(k - 1) : 0;
}

int Reading::orientation(int k) const
{
    return k >= 1 && k <= count() ? m_orientations.at(k - 1) : 0;
}

bool Reading::isReversed(int k) const
{
    // For a k out of range, orientation is 0, so the && stops before positions.at is reached.
    return orientation(k) == m_spec->orientationValues && m_spec->positions.at(k - 1).reversible;
}

QString Reading::textTable(int k) const
{
    if (k < 1 || k > count())
        return {};
    const QList<const char *> &tables = m_spec->positions.at(k - 1).tables;
    if (tables.isEmpty())
        return {};
    const int o = orientation(k);
    // With several tables the orientation picks one, clamped into range: orientation 3 with 2
    // tables takes the second, and 0 takes the first.
    return QString::fromLatin1(tables.size() == 1 ? tables.first() : tables.at(qBound(1, o, int(tables.size())) - 1));
}

QString Reading::title(int k) const
{
    return k >= 1 && k <= count() ? fillNames(m_spec->positions.at(k - 1).title, m_names) : QString();
}

QString Reading::role(int k) const
{
    if (k < 1 || k > count())
        return {};
    const QString name = title(k).trimmed();
    // A title that is blank after trimming gives way to the spec's role.
    return name.isEmpty() ? QString::fromUtf8(m_spec->positions.at(k - 1).role) : name;
}

QString Reading::positionName(int k) const
{
    if (k < 1 || k > count())
        return {};
    const QString name = role(k);
    return name.isEmpty() ? QStringLiteral("Position %1").arg(k) : name;
}

QString Reading::cardDescription(int k) const
{
    if (k < 1 || k > count())
        return {};
    return describeCard(role(k), card(k), isReversed(k));
}

QString Reading::cardName(int k) const
{
    if (k < 1 || k > count())
        return {};
    return describeCard(QString(), card(k), isReversed(k));
}

QString Reading::describeCard(const QString &title, int card, bool reversed)
{
    QString text = CardName(card);
    if (reversed)
        text += QStringLiteral(", reversed");
    return title.isEmpty() ? text : title + QStringLiteral(": ") + text;
}

QString Reading::text(int k) const
{
    if (k < 1 || k > count())
        return {};
    // The database text is row card(k) of the table chosen by the orientation.
    return fillNames(m_spec->positions.at(k - 1).textPrefix, m_names) + gDatabase.text(textTable(k), card(k));
}

QImage Reading::slotPicture(int k) const
{
    return k >= 1 && k <= count() ? m_slotPictures.at(k - 1) : QImage();
}

QImage Reading::shownPicture(int k) const
{
    return k >= 1 && k <= count() ? m_shownPictures.at(k - 1) : QImage();
}

QString Reading::joinedText() const
{
    QString joined;
    for (int k = 1; k <= count(); ++k) {
        if (k > 1)
            joined += QStringLiteral("\r\n");
        joined += title(k) + QStringLiteral("\r\n") + text(k);
    }
    return joined;
}

int Reading::quintessenceSum() const
{
    QList<int> values = m_cards;
    // The copy starts at index 0 so positions count from 1, as in gDrawnCards; the helpers work on
    // this copy, never on m_cards.
    values.prepend(0); // positions count from 1
    const std::span<int> drawn(values.data(), size_t(values.size()));
    QuintRacun(count(), drawn);
    return QuintessenceSum(count(), drawn);
}

int Reading::quintessenceNumber() const
{
    const int q = QuintessenceNumber(quintessenceSum());
    return q == 0 ? 22 : q;
}

int Reading::quintessenceCard() const
{
    // q is 0 only for the sum 0, which quintessenceNumber() reads as The Fool.
    const int q = QuintessenceNumber(quintessenceSum());
    // A spec without quintessence data also gets The Fool.
    if (q == 0 || !m_spec->quintessence)
        return 22;
    return QuintessencePictureCard(q, *m_spec->quintessence);
}

QString Reading::fillNames(const char *text, const Names &names)
{
    return TextTemplate::fill(QString::fromUtf8(text), {{QStringLiteral("first"), names.first},
                                                       {QStringLiteral("second"), names.second}});
}
