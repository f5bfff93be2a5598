#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// The plain-text sources of the card database: one file per table, each row
// introduced by a line "[N] optional label", its text on the lines below.
// A blank line inside a text is a paragraph break.
struct ContentRow
{
    int number = 0;
    int line = 0; // line of the "[N]" header, 1-based
    QString label;
    QString text;
};

struct ContentTable
{
    QString name;      // table name, e.g. "tag1"
    QString field;     // text field, e.g. "Tag1"
    int expectedRows = 0;
    QString file;      // path of the source file
    QList<ContentRow> rows;
};

namespace ContentSource {

// Reads the manifest ("table field rows" per line, # comments) and every
// table's file beside it. Returns false with *error naming file and line when
// a file is missing, a row is missing, empty, out of order or surplus.
bool loadAll(const QString &manifestPath, QList<ContentTable> *tables, QString *error);

// Parses one table file into rows and checks them against expectedRows.
bool loadTable(ContentTable *table, QString *error);

} // namespace ContentSource
