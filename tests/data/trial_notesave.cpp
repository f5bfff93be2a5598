// A trial run by hand, not a test: the two halves of the kill -9 trial of
// scripts/trial-kill-note-save.sh.
//
//   trial_notesave save <copy>             saves notes on the cards of <copy>, one
//                                          after the other, until it is killed
//   trial_notesave check <copy> <template> the start's check of <copy>, then every
//                                          note compared with the template's
//
// check prints one line and ends with 0 (sound, every note whole), 1 (called
// damaged), 2 (cannot be read) or 3 (sound, but a note is torn).
#include "DatabaseCheck.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kNotes = QStringLiteral("stichworter");
constexpr int kCards = 78;

// Note `n`: short ones fit in their page, long ones reach into overflow pages.
QString note(int n)
{
    const int length = 40 + (n * 997) % 4000;
    QString text = QStringLiteral("Note %1: ").arg(n);
    while (text.size() < length)
        text += QStringLiteral("the card speaks of patience and of change; ");
    return text + QStringLiteral("(end of note %1)").arg(n);
}

int save(const QString &copy)
{
    TarotDatabase db;
    if (!db.open(copy, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadWrite)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
        return 2;
    }
    std::printf("saving\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        if (!db.writeKeywords((n - 1) % kCards + 1, note(n))) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
            return 1;
        }
    }
}

int check(const QString &copy, const QString &templatePath)
{
    QTextStream out(stdout);
    TarotDatabase db;
    const DatabaseCheck verdict = DatabaseCheck::open(db, copy, SettingsStore::defaultDatabasePassword(), false);
    if (verdict.verdict() == DatabaseCheck::Verdict::Damaged) {
        out << "damaged: " << verdict.problem() << Qt::endl;
        return 1;
    }
    if (verdict.verdict() == DatabaseCheck::Verdict::Unreadable) {
        out << "unreadable: " << verdict.problem() << Qt::endl;
        return 2;
    }
    TarotDatabase original;
    if (!original.open(templatePath, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly)) {
        out << "no template: " << original.errorString() << Qt::endl;
        return 2;
    }
    static const QRegularExpression saved(QStringLiteral("^Note (\\d+): "));
    for (int card = 1; card <= kCards; ++card) {
        const QString text = db.text(kNotes, card);
        const QRegularExpressionMatch match = saved.match(text);
        if (match.hasMatch() ? text != note(match.captured(1).toInt()) : text != original.text(kNotes, card)) {
            out << "torn: the note on card " << card << " is neither a saved note nor the template's" << Qt::endl;
            return 3;
        }
    }
    out << "sound" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("save"))
        return save(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("check"))
        return check(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: trial_notesave save <copy> | check <copy> <template>\n");
    return 64;
}
