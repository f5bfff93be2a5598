#pragma once

#include <QByteArray>
#include <QString>

// A note save cut short in the middle of its commit, made without killing
// anything: the save runs through a file layer that copies the database and
// its rollback journal at the commit's last step, when the journal is about
// to be removed. By then the journal is whole and the database holds the new
// pages; before the pages were written, the database was as before the save.
// So `before` or `after` with `journal` beside it is what a kill at either
// moment leaves.
struct InterruptedSave
{
    QByteArray before;  // the database file before the save
    QByteArray after;   // the database file with the save's pages written
    QByteArray journal; // the journal that undoes the save

    bool isValid() const { return !before.isEmpty() && !after.isEmpty() && !journal.isEmpty(); }

    // Saves `note` as the text of row `row` of "stichworter" in the database
    // at `path`, which ends up saved with no journal beside it.
    static InterruptedSave make(const QString &path, const QString &password, int row, const QString &note);
};
