/*
 * Computes a reading's quintessence. QuintRacun turns card numbers into values in place,
 * QuintessenceSum adds them as a wrapping byte, QuintessenceNumber folds the sum's decimal digits
 * into q, and QuintessencePictureCard maps q to the card shown.
 */
#include "Quintessence.h"

#include "Deck.h"
#include "ProgramValues.h"

#include <QString>

void QuintRacun(int count)
{
    QuintRacun(count, gDrawnCards);
}

void QuintRacun(int count, std::span<int> drawn)
{
    Q_ASSERT(count >= 0 && std::size_t(count) < drawn.size());
    for (int position = 1; position <= count && std::size_t(position) < drawn.size(); ++position) {
        int &entry = drawn[std::size_t(position)];
        if (entry >= 22 && entry <= kCardCount)
            entry = CardValue(entry);
    }
}

int QuintessenceSum(int count, std::span<const int> drawn)
{
    std::uint8_t sum = 0; // the reading's sum is held in a byte and wraps as one
    for (int position = 1; position <= count && std::size_t(position) < drawn.size(); ++position)
        sum = std::uint8_t(sum + drawn[std::size_t(position)]);
    return sum;
}

int QuintessenceNumber(int valueSum)
{
    const QString digits = QString::number(std::uint8_t(valueSum));
    const auto digitAt = [&digits](qsizetype i) { return digits.at(i).digitValue(); };
    // A one-digit sum counts its digit twice, so 9 gives 18; a three-digit sum adds its first two
    // digits as a number, so 100 gives 1 + 0 + 10 = 11.
    int q = digitAt(0) + digitAt(digits.size() - 1);
    if (digits.size() > 2)
        q += digits.left(2).toInt();
    return q;
}

int QuintessenceOfReading(int count)
{
    QuintRacun(count);
    return QuintessenceNumber(QuintessenceSum(count, gDrawnCards));
}

int QuintessencePictureCard(int q, QuintessenceGame game)
{
    // For example, q 15 shows card 1 + 5 = 6.
    if (game == QuintessenceGame::CelticCross && q >= 10 && q <= 22)
        return q / 10 + q % 10;
    return q;
}
