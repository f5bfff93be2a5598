/*
 * Implements the card-number arithmetic, card names and the draws that Deck.h describes. Every
 * draw takes its values from DeckRandom::Uniform. DrawCards marks the cards it takes in the shared
 * gCardUsed flags and gathers the deck in when too few are free. DrawReading and DrawDailyReading
 * reseed first and then draw in a fixed order, so that with a run seed the same values reach the
 * same positions.
 */
#include "Deck.h"

#include "CardNames.h"
#include "DeckRandom.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDeck, "mirelune.data.deck")

namespace {
// Any nonzero flag counts as taken: FreeCardCount and DrawCards compare against 0 only.
constexpr std::uint8_t kTaken = 255;
constexpr int kFirstMinor = 23;
constexpr int kSuitSize = 14;
} // namespace

// Card 51 gives (51 - 23) / 14 = 2, so 1 + 2 = 3, which is Swords; card 36 gives 13 / 14 = 0, so
// Wands.
Suit SuitOf(int cardNumber)
{
    if (cardNumber < kFirstMinor || cardNumber > kCardCount)
        return Suit::None;
    return static_cast<Suit>(1 + (cardNumber - kFirstMinor) / kSuitSize);
}

// Card 51 gives 28 % 14 + 1 = 1, an Ace; card 36 gives 13 + 1 = 14, a King.
int RankOf(int cardNumber)
{
    if (cardNumber < kFirstMinor || cardNumber > kCardCount)
        return 0;
    return (cardNumber - kFirstMinor) % kSuitSize + 1;
}

int CardValue(int cardNumber)
{
    if (cardNumber >= 1 && cardNumber <= 21)
        return cardNumber;
    const int rank = RankOf(cardNumber);
    // Card 22 falls below kFirstMinor, so RankOf gives it 0 and it counts 0 here.
    return rank <= 10 ? rank : 0; // court cards, card 22 and non-cards count 0
}

QString CardName(int cardNumber)
{
    if (!IsCardNumber(cardNumber))
        return {};
    // A blank or missing row in the table falls through to the built-in English name.
    if (gDatabase.isOpen()) {
        const QString name = gDatabase.text(QStringLiteral("karten"), cardNumber).trimmed();
        if (!name.isEmpty())
            return name;
    }
    const std::string_view name = CardNames::english(cardNumber);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

int FreeCardCount()
{
    // Index 0 names no card, so counting starts at index 1.
    return int(std::count(gCardUsed.begin() + 1, gCardUsed.end(), std::uint8_t(0)));
}

void GatherInDeck()
{
    std::fill(gCardUsed.begin(), gCardUsed.end(), std::uint8_t(0));
}

void DrawCards(int count, std::span<int> target)
{
    Q_ASSERT(count >= 0 && count <= kCardCount);
    Q_ASSERT(std::size_t(count) < target.size());
    // When assertions are compiled out, this keeps target[position] in range: a target of 11
    // entries with a count of 12 draws 10 cards.
    count = std::clamp(count, 0, std::min(kCardCount, int(target.size()) - 1));

    // Without gathering in, the loop below could never find enough free candidates and would not
    // end.
    if (FreeCardCount() < count) {
        qCInfo(lcDeck) << "only" << FreeCardCount() << "free cards for a draw of" << count
                       << "- gathering the deck in";
        GatherInDeck();
    }

    // Enough cards are free, so taking candidates until a free one comes up
    // ends (on average after 78 / free candidates).
    for (int position = 1; position <= count;) {
        const int candidate = DeckRandom::Uniform(kCardCount);
        if (gCardUsed[std::size_t(candidate)] != 0)
            continue;
        gCardUsed[std::size_t(candidate)] = kTaken;
        target[std::size_t(position)] = candidate;
        ++position;
    }
}

int DrawOrientation(int k)
{
    return DeckRandom::Uniform(k);
}

int DrawDailyCard()
{
    return DeckRandom::Uniform(kCardCount);
}

std::vector<int> DrawReading(int cardCount, int orientationCount, std::span<int> target)
{
    // Reseeding before the orientations means a run seed gives the same orientations and cards
    // each time, as long as this order stays fixed.
    DeckRandom::SeedDraw();
    std::vector<int> orientations;
    orientations.reserve(std::size_t(std::max(0, orientationCount)));
    for (int i = 0; i < orientationCount; ++i)
        orientations.push_back(DrawOrientation(2));
    DrawCards(cardCount, target);
    return orientations;
}

DailyDraw DrawDailyReading()
{
    DeckRandom::SeedDraw();
    DailyDraw draw;
    draw.orientation = DrawOrientation(3);
    draw.card = DrawDailyCard();
    return draw;
}

QString CardPicturePath(int cardNumber)
{
    return CardPicturePath(cardNumber, gDeckFolder);
}

QString CardPicturePath(int cardNumber, const QString &deckFolder)
{
    return deckFolder + QLatin1Char('/') + QString::number(cardNumber) + QStringLiteral(".jpg");
}
