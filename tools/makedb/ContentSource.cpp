/*
 * Reads the plain-text card content into tables of numbered rows. loadAll parses a manifest of
 * "table field rows" lines, builds each table's file path from the manifest's directory and the
 * table name, and hands each table to loadTable. loadTable treats every "[N] label" line as a row
 * header and collects the lines after it as that row's body. The finish lambda joins and stores
 * the open row whenever a new header or the end of the file arrives. Rows must run 1, 2, 3…
 * without gaps and end at expectedRows; the first violation writes a "file:line: message" into
 * *error and returns false.
 */
#include "ContentSource.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Formats the position prefix of every error message, e.g. "tag1.txt:12".
QString location(const QString &file, int line)
{
    return file + QLatin1Char(':') + QString::number(line);
}

// Joins the text lines of a row: outer blank lines dropped, inner runs of
// blank lines become one paragraph break, trailing blanks trimmed per line.
QString joinText(const QStringList &lines)
{
    // Example: lines {"", "a  ", "", "", "b", ""} give kept {"a", "", "b"}, joined as "a\n\nb".
    QStringList kept;
    bool pendingBreak = false;
    for (const QString &raw : lines) {
        QString l = raw;
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        // Whitespace-only lines count as blank too.
        if (l.trimmed().isEmpty()) {
            // A break is pending only once text has been kept, so leading blanks add nothing;
            // trailing blanks leave a break pending that is never appended.
            pendingBreak = !kept.isEmpty();
            continue;
        }
        if (pendingBreak)
            kept << QString();
        pendingBreak = false;
        kept << l;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

namespace ContentSource {

bool loadTable(ContentTable *table, QString *error)
{
    // table->file must already be set (loadAll sets it), and error must point to a string.
    QFile file(table->file);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = table->file + QStringLiteral(": cannot read the file (") + file.errorString() + QLatin1Char(')');
        return false;
    }
    const QString all = QString::fromUtf8(file.readAll());
    QStringList lines = all.split(QLatin1Char('\n'));
    // "a\nb\n" splits into {"a", "b", ""}; dropping the empty tail keeps lines.size() equal to the
    // file's line count, which the final error uses as its position.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the final newline ends the last line, it starts no new one
    // A header must start in column 0; an indented "[1]" is body text. The label is whatever
    // follows the bracket.
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));

    // Cleared so that loading the same table again replaces its rows instead of appending.
    table->rows.clear();
    QStringList body;
    ContentRow current;
    bool inRow = false;
    // Stores the open row. It returns true with nothing done before the first header. A row whose
    // body is all blank fails here, reported at its header line.
    auto finish = [&]() -> bool {
        if (!inRow)
            return true;
        current.text = joinText(body);
        if (current.text.isEmpty()) {
            *error = location(table->file, current.line) + QStringLiteral(": row %1 is empty").arg(current.number);
            return false;
        }
        table->rows << current;
        body.clear();
        return true;
    };

    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto m = header.match(line);
        if (m.hasMatch()) {
            if (!finish())
                return false;
            // Reset so the previous row's label and text do not carry into the new one.
            current = ContentRow();
            // A digit string too long for an int gives 0, which then fails the order check below.
            current.number = m.captured(1).toInt();
            current.label = m.captured(2).trimmed();
            current.line = i + 1;
            inRow = true;
            // Computed after finish() stored the previous row: with rows 1 and 2 stored, the next
            // header must be [3].
            const int expected = int(table->rows.size()) + 1;
            // Checked before the order, so "[9]" in an 8-row table reports a surplus even when an
            // earlier row is missing.
            if (current.number > table->expectedRows) {
                *error = location(table->file, current.line)
                    + QStringLiteral(": surplus row %1 (table \"%2\" has %3 rows)")
                          .arg(current.number).arg(table->name).arg(table->expectedRows);
                return false;
            }
            if (current.number != expected) {
                *error = location(table->file, current.line)
                    + QStringLiteral(": row %1 found where row %2 belongs (a row is missing or out of order)")
                          .arg(current.number).arg(expected);
                return false;
            }
            continue;
        }
        // Before the first header only blank lines and lines starting with '#' are allowed; after
        // it, '#' lines are ordinary body text.
        if (!inRow) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            *error = location(table->file, i + 1) + QStringLiteral(": text before the first row header \"[1]\"");
            return false;
        }
        body << line;
    }
    // Stores the last row, which no following header closed.
    if (!finish())
        return false;
    // Example: expectedRows 5 with three rows read gives "ends after row 3, row 4 is missing". An
    // empty file reports position 0.
    if (table->rows.size() != table->expectedRows) {
        *error = location(table->file, int(lines.size()))
            + QStringLiteral(": table \"%1\" ends after row %2, row %3 is missing")
                  .arg(table->name).arg(table->rows.size()).arg(table->rows.size() + 1);
        return false;
    }
    return true;
}

// Appends to *tables without clearing it, and stops at the first table that fails, leaving earlier
// tables in the list.
bool loadAll(const QString &manifestPath, QList<ContentTable> *tables, QString *error)
{
    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly)) {
        *error = manifestPath + QStringLiteral(": cannot read the manifest");
        return false;
    }
    const QString dir = QFileInfo(manifestPath).absolutePath();
    // Manifest lines are not stripped of '\r' separately; trimmed() below removes it.
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The line is already trimmed, so splitting on whitespace runs yields no empty fields at
        // either end.
        const QStringList parts = line.split(spaces);
        bool ok = false;
        ContentTable table;
        // Anything other than exactly three fields leaves ok false and is rejected below.
        if (parts.size() == 3) {
            table.name = parts.at(0);
            table.field = parts.at(1);
            table.expectedRows = parts.at(2).toInt(&ok);
        }
        // A non-numeric, zero or negative row count is an error.
        if (!ok || table.expectedRows <= 0) {
            *error = location(manifestPath, i + 1) + QStringLiteral(": expected \"table field rows\"");
            return false;
        }
        // Example: manifest /src/manifest and table tag1 give /src/tag1.txt.
        table.file = dir + QLatin1Char('/') + table.name + QStringLiteral(".txt");
        if (!loadTable(&table, error))
            return false;
        *tables << table;
    }
    return true;
}

} // namespace ContentSource
