/*
 * Checks the 78 files of a deck folder one card at a time and turns each failure into a
 * DeckProblem with the file name and a reason sentence; describe() turns those into lines for the
 * user. For each card the checks run in order: a readable file, a decodable picture, card
 * proportions, then content not seen before. The first check that fails records the problem and
 * skips the rest for that card, so each card appears at most once in the result.
 */
#include "DeckChecker.h"

#include "CardPicture.h"
#include "Deck.h"
#include "FileReader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>

namespace DeckChecker {

QList<DeckProblem> check(const QString &folder)
{
    QList<DeckProblem> problems;
    // Maps the SHA-256 of each accepted file's bytes to the first card that had them, so a later
    // copy names that earlier card.
    QHash<QByteArray, int> firstCardWithContent;
    for (int card = 1; card <= 78; ++card) {
        const QString path = CardPicturePath(card, folder);
        const QString file = QFileInfo(path).fileName();
        FileReader::Problem problem = FileReader::Problem::None;
        QString reason;
        const QByteArray bytes = FileReader::read(path, kMaxCardFileBytes, &problem, &reason);
        // A missing file is told apart from other read problems, which carry the reader's own
        // reason.
        if (problem == FileReader::Problem::Missing) {
            problems.append({card, file, QStringLiteral("is missing.")});
            continue;
        }
        if (problem != FileReader::Problem::None) {
            problems.append({card, file, QStringLiteral("cannot be read: %1.").arg(reason)});
            continue;
        }
        const CardPicture picture = LoadCardPicture(card, folder);
        if (picture.isStandIn()) {
            problems.append({card, file, QStringLiteral("is not a readable picture.")});
            continue;
        }
        const QSize size = picture.image.size();
        // Height over width. For example, 300 × 520 pixels gives about 1.73 and passes, while 520
        // × 300 gives about 0.58, fails, and is reported as lying on its side.
        const double proportion = double(size.height()) / double(size.width());
        if (proportion < kMinProportion || proportion > kMaxProportion) {
            const QString shape = size.width() > size.height() ? QStringLiteral("lies on its side")
                                                                : QStringLiteral("does not have the shape of a card");
            problems.append({card, file, QStringLiteral("%1 (%2 × %3 pixels); a card picture stands upright, "
                                                        "about 1.7 times as high as wide.")
                                             .arg(shape).arg(size.width()).arg(size.height())});
            continue;
        }
        // Only cards that passed every earlier check are hashed and entered, so an unreadable or
        // misshapen file never becomes the first of a duplicate pair.
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        const auto first = firstCardWithContent.constFind(hash);
        if (first != firstCardWithContent.constEnd()) {
            problems.append({card, file, QStringLiteral("is the same picture as %1.jpg.").arg(first.value())});
            continue;
        }
        firstCardWithContent.insert(hash, card);
    }
    return problems;
}

QStringList describe(const QList<DeckProblem> &problems)
{
    QStringList lines;
    for (const DeckProblem &problem : problems)
        lines << problem.file + QLatin1Char(' ') + problem.reason;
    return lines;
}

} // namespace DeckChecker
