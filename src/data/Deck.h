#pragma once

// The deck model shared by every game, the free laying table and the tarot
// school.
//
// A card is named by its CardNumber, 1 to 78, in the program's card order:
// 1 The Magician ... 21 The World, 22 The Fool, then Wands 23-36, Cups 37-50,
// Swords 51-64 and Pentacles 65-78, each suit Ace, Two ... Ten, Page, Knight,
// Queen, King. The number is the card's picture file name in the deck folder
// and its row in every per-card table of the card database.
//
// Draws take their random values from DeckRandom (DeckRandom.h). A window's
// load step draws in this order: DeckRandom::SeedDraw(), every orientation
// value of the window in position order (DrawOrientation), then DrawCards (or
// DrawDailyCard for the daily card), then the pictures (CardPicture.h).

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kCardCount = 78;

// Card-number structure.
inline constexpr bool IsCardNumber(int cardNumber) { return cardNumber >= 1 && cardNumber <= kCardCount; }
inline constexpr bool IsMajorArcanum(int cardNumber) { return cardNumber >= 1 && cardNumber <= 22; }

enum class Suit { None, Wands, Cups, Swords, Pentacles };

// The suit of a minor card (23 to 78); Suit::None for the major arcana and
// for numbers that name no card.
Suit SuitOf(int cardNumber);

// The rank of a minor card within its suit: 1 Ace, 2 to 10, 11 Page,
// 12 Knight, 13 Queen, 14 King; 0 for every other number.
int RankOf(int cardNumber);

// What the card counts in the quintessence sum: 1 to 21 count themselves,
// 22 counts 0, the ten numbered cards of each suit count 1 to 10 and the four
// court cards 0. For 23 to 78 that is k + 1 when k = (cardNumber - 23) mod 14
// is below 10, else 0. Numbers that name no card count 0.
int CardValue(int cardNumber);

// The card's name: the row of the database table "karten" when the shared
// connection gDatabase is open and has it, else the built-in English name
// (CardNames.h). Empty for numbers that name no card.
QString CardName(int cardNumber);

// Fills target[1] to target[count] with distinct CardNumbers that are free in
// gCardUsed and flags each one taken (255). target[0] is never touched and
// target must have more than `count` entries; count is 0 to 78.
//
// Flags accumulate for the whole program run, so after about eight readings
// fewer free cards remain than a draw needs. Then the deck is gathered in
// first (every flag cleared) instead of searching forever, so the reading
// still has `count` distinct cards.
//
// The target is gDrawnCards for the games, the free laying table's own list
// of 15 for that table.
void DrawCards(int count, std::span<int> target);

// A uniform orientation value 1 to k: k is 3 for the daily card (3 is
// reversed, 1 and 2 upright with different texts), 2 elsewhere (2 reversed).
int DrawOrientation(int k);

// The daily card: a uniform CardNumber 1 to 78 that neither looks at nor
// sets any flag of gCardUsed.
int DrawDailyCard();

// A reading window's whole draw in the load step's fixed order: reseed the
// generator, draw `orientationCount` orientation values 1 to 2 (in position
// order, as the window lists them), then DrawCards(cardCount, target).
// Returns the orientation values in the order drawn. The Celtic Cross asks
// for 2 (positions 6 and 10), the Relationship game for 6, the Cross, Gypsy
// Oracle, Deciding Match and the free laying table for none.
std::vector<int> DrawReading(int cardCount, int orientationCount, std::span<int> target);

// The daily card's draw in its fixed order: reseed, the orientation value
// 1 to 3 (3 reversed), then the card (no flags read or set).
struct DailyDraw
{
    int orientation = 1;
    int card = 1;
};
DailyDraw DrawDailyReading();

// How many cards gCardUsed still holds free.
int FreeCardCount();

// Gathers the deck in: clears every flag of gCardUsed.
void GatherInDeck();

// The picture file of a card: gDeckFolder (or the folder given), "/", the
// number in decimal without leading zeros, ".jpg" ("7.jpg", "10.jpg").
QString CardPicturePath(int cardNumber);
QString CardPicturePath(int cardNumber, const QString &deckFolder);
