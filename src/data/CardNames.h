#pragma once

// The English names of the 78 cards in the program's card order (CardNumber 1
// to 78; index 0 is empty). The card database's table "karten" holds the same
// names; this list serves where the database is not at hand: the drawn
// stand-in face of a card whose picture cannot be read, and the generator of
// the standard deck, which includes this header without linking the library.

#include <array>
#include <string_view>

namespace CardNames {

inline constexpr int kCardCount = 78;

inline constexpr std::array<std::string_view, kCardCount + 1> kEnglish{
    "",
    "The Magician", "The High Priestess", "The Empress", "The Emperor",
    "The Hierophant", "The Lovers", "The Chariot", "Strength", "The Hermit",
    "Wheel of Fortune", "Justice", "The Hanged Man", "Death", "Temperance",
    "The Devil", "The Tower", "The Star", "The Moon", "The Sun", "Judgement",
    "The World", "The Fool",
    "Ace of Wands", "Two of Wands", "Three of Wands", "Four of Wands",
    "Five of Wands", "Six of Wands", "Seven of Wands", "Eight of Wands",
    "Nine of Wands", "Ten of Wands", "Page of Wands", "Knight of Wands",
    "Queen of Wands", "King of Wands",
    "Ace of Cups", "Two of Cups", "Three of Cups", "Four of Cups",
    "Five of Cups", "Six of Cups", "Seven of Cups", "Eight of Cups",
    "Nine of Cups", "Ten of Cups", "Page of Cups", "Knight of Cups",
    "Queen of Cups", "King of Cups",
    "Ace of Swords", "Two of Swords", "Three of Swords", "Four of Swords",
    "Five of Swords", "Six of Swords", "Seven of Swords", "Eight of Swords",
    "Nine of Swords", "Ten of Swords", "Page of Swords", "Knight of Swords",
    "Queen of Swords", "King of Swords",
    "Ace of Pentacles", "Two of Pentacles", "Three of Pentacles",
    "Four of Pentacles", "Five of Pentacles", "Six of Pentacles",
    "Seven of Pentacles", "Eight of Pentacles", "Nine of Pentacles",
    "Ten of Pentacles", "Page of Pentacles", "Knight of Pentacles",
    "Queen of Pentacles", "King of Pentacles",
};

// The card's name, or an empty view for a number outside 1 to 78.
constexpr std::string_view english(int cardNumber)
{
    return cardNumber >= 1 && cardNumber <= kCardCount ? kEnglish[cardNumber] : std::string_view();
}

} // namespace CardNames
