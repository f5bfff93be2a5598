#pragma once

// The quintessence: one further card that a reading's cards add up to. Each
// drawn card counts its CardValue (Deck.h), the values are summed as an
// unsigned byte, and the sum is folded by its decimal digits into the
// quintessence number q, which names the quintessence card and the row of the
// game's quintessence table.
//
// A reading window's "Quintessence" button runs
//     const int q = QuintessenceOfReading(n);          // QuintRacun + sum + fold
//     picture  = LoadCardPicture(QuintessencePictureCard(q, game));
//     text row = q of the game's table
// q is 0 only when every card of the reading counts 0; it then names no card
// and no row, and the window decides what to show.

#include <span>

// Replaces positions 1 to count of `drawn` (gDrawnCards unless told), in
// place, by the CardValue of the CardNumber standing there. Entries that are
// not CardNumbers 22 to 78 stay as they are, so values already folded (0 to 21)
// survive a second run unchanged.
void QuintRacun(int count);
void QuintRacun(int count, std::span<int> drawn);

// The sum of positions 1 to count, as an unsigned byte (0 to 255).
int QuintessenceSum(int count, std::span<const int> drawn);

// The fold of a value sum S (0 to 255) into q: D is S in decimal; q is the
// first digit plus the last digit of D, plus the number of D's first two
// digits when D has three. So 7 gives 14, 47 gives 11, 147 gives 22, 0 gives 0;
// q lies between 1 and 25 for every S from 1 up.
int QuintessenceNumber(int valueSum);

// The whole computation of a reading of `count` cards in gDrawnCards:
// QuintRacun, the byte sum and the fold. Afterwards gDrawnCards holds values.
int QuintessenceOfReading(int count);

// The games that offer a quintessence; only the Celtic Cross shows another
// picture for some numbers.
enum class QuintessenceGame { Relationship, DecidingMatch, GypsyOracle, CelticCross };

// The CardNumber whose picture the quintessence window shows for q: q itself,
// except in the Celtic Cross for q 10 to 22, which shows the card named by
// q's digit sum (10 -> 1, 19 -> 10, 20 -> 2, 22 -> 4). 0 for q = 0.
int QuintessencePictureCard(int q, QuintessenceGame game);
