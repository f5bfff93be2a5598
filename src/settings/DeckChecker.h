#pragma once

#include <QList>
#include <QString>

// Checks a folder before it becomes the deck: all 78 pictures "1.jpg" to
// "78.jpg" present, each one a readable picture in portrait card proportions,
// and no two of them the same picture file.
struct DeckProblem
{
    int card = 0;      // 1 to 78
    QString file;      // "12.jpg"
    QString reason;    // a plain sentence, e.g. "is missing."
};

namespace DeckChecker {

// Height divided by width that a card picture may have: tarot cards are about
// 1.7 times as high as wide; anything from a square-ish 1.2 to a slim 2.4 passes.
inline constexpr double kMinProportion = 1.2;
inline constexpr double kMaxProportion = 2.4;

// Every problem, in card order; empty when the folder holds a usable deck.
QList<DeckProblem> check(const QString &folder);

// The problems as lines for the user, one file a line ("12.jpg is missing.").
QStringList describe(const QList<DeckProblem> &problems);

} // namespace DeckChecker
