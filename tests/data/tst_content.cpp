/*
 * Checks the text tables that content/tables.txt lists in the source tree. initTestCase loads all
 * of them once through ContentSource::loadAll and indexes them by name; the cases then check the
 * order of the card names, the layout of the keyword table, the length of each reading text, and
 * that no sentence appears in two texts. A final case writes small table files by hand and checks
 * that ContentSource::loadTable refuses the broken ones with the file and line in the error.
 */
#include "ContentSource.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// MIRELUNE_SOURCE_DIR is fixed at build time, so the tables are read from the sources rather than
// from an installed copy.
const QString kManifest = QStringLiteral(MIRELUNE_SOURCE_DIR "/content/tables.txt");

// Counts runs of non-whitespace: "  a  b\n" gives 2.
int wordCount(const QString &text)
{
    // The static regex is compiled once and shared by every call.
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    return int(text.split(ws, Qt::SkipEmptyParts).size());
}

QStringList sentences(const QString &text)
{
    // The lookbehind splits after ., ! or ? followed by whitespace and keeps the mark with its
    // sentence.
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    QStringList out;
    for (QString s : text.split(end, Qt::SkipEmptyParts)) {
        // Simplifying and lower-casing make copies that differ only in spacing or case count as
        // the same sentence. For example, "Go. The card shows a tower." yields only "the card
        // shows a tower.", since "go." has a single word.
        s = s.simplified().toLower();
        if (wordCount(s) > 4) // a few shared words are fine; whole sentences are not
            out << s;
    }
    return out;
}

} // namespace

class TestContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs initTestCase before any other case and its _data function, so every case can
    // rely on m_tables and m_byName being filled; a load failure stops the whole run.
    void initTestCase()
    {
        QString error;
        QVERIFY2(ContentSource::loadAll(kManifest, &m_tables, &error), qPrintable(error));
        // QHash::insert replaces an earlier entry, so if two tables share a name the later one
        // wins in m_byName.
        for (const ContentTable &t : std::as_const(m_tables))
            m_byName.insert(t.name, t);
    }

    void cardNamesInCardOrder_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("name");
        // Cards 1 to 22 are the major arcana with the Fool last. The four suits of 14 follow,
        // starting at 23, 37, 51 and 65, so the Page of Pentacles is 65 + 10 = 75 and its King 65
        // + 13 = 78.
        QTest::newRow("1") << 1 << "The Magician";
        QTest::newRow("8") << 8 << "Strength";
        QTest::newRow("11") << 11 << "Justice";
        QTest::newRow("22") << 22 << "The Fool";
        QTest::newRow("23") << 23 << "Ace of Wands";
        QTest::newRow("36") << 36 << "King of Wands";
        QTest::newRow("37") << 37 << "Ace of Cups";
        QTest::newRow("51") << 51 << "Ace of Swords";
        QTest::newRow("75") << 75 << "Page of Pentacles";
        QTest::newRow("78") << 78 << "King of Pentacles";
    }
    void cardNamesInCardOrder()
    {
        QFETCH(int, card);
        QFETCH(QString, name);
        // Card numbers start at 1 and rows at index 0, hence card - 1.
        QCOMPARE(m_byName.value(QStringLiteral("karten")).rows.at(card - 1).text, name);
    }

    void keywordTexts()
    {
        const ContentTable t = m_byName.value(QStringLiteral("stichworter"));
        // The 78 card rows are followed by two pairs of a heading row and a long text row, at
        // indexes 78 to 81.
        QCOMPARE(t.rows.size(), 82);
        for (int i = 0; i < 78; ++i) {
            const QString text = t.rows.at(i).text;
            QVERIFY2(text.startsWith(QLatin1String("Upright: ")), qPrintable(QString::number(i + 1)));
            QVERIFY2(text.contains(QLatin1String("\nReversed: ")), qPrintable(QString::number(i + 1)));
            QVERIFY2(wordCount(text) >= 50, qPrintable(QString::number(i + 1)));
        }
        QCOMPARE(t.rows.at(78).text, QStringLiteral("About Tarot"));
        QCOMPARE(t.rows.at(80).text, QStringLiteral("About the Programm"));
        QVERIFY(wordCount(t.rows.at(79).text) > 150);
        QVERIFY(wordCount(t.rows.at(81).text) > 150);
    }

    // The reading texts: 50 to 120 words each, and no sentence shared by two texts.
    void readingTexts_data()
    {
        QTest::addColumn<QString>("table");
        // Every table except the card names and the keywords becomes one row of the case.
        for (const ContentTable &t : std::as_const(m_tables)) {
            if (t.name != QLatin1String("karten") && t.name != QLatin1String("stichworter"))
                QTest::newRow(qPrintable(t.name)) << t.name;
        }
    }
    void readingTexts()
    {
        QFETCH(QString, table);
        const ContentTable t = m_byName.value(table);
        for (const ContentRow &row : t.rows) {
            const int words = wordCount(row.text);
            // The bounds are inclusive, and the message names the table, row number and word count
            // of any text outside them.
            QVERIFY2(words >= 50 && words <= 120,
                     qPrintable(QStringLiteral("%1 row %2: %3 words").arg(table).arg(row.number).arg(words)));
        }
    }

    void noSentenceSharedBetweenTexts()
    {
        // Keys are the normalised sentences; values name the first text found with them as
        // "table[row]".
        QHash<QString, QString> seen; // sentence -> where
        QStringList clashes;
        for (const ContentTable &t : std::as_const(m_tables)) {
            if (t.name == QLatin1String("karten"))
                continue;
            for (const ContentRow &row : t.rows) {
                const QString where = QStringLiteral("%1[%2]").arg(t.name).arg(row.number);
                for (const QString &s : sentences(row.text)) {
                    // Keyword texts begin with "Upright:" and "Reversed:" sentences, which are
                    // skipped.
                    if (s.startsWith(QLatin1String("upright:")) || s.startsWith(QLatin1String("reversed:")))
                        continue;
                    const auto it = seen.constFind(s);
                    // A sentence repeated within the same row is not a clash; only another row or
                    // table counts.
                    if (it != seen.constEnd() && it.value() != where)
                        clashes << QStringLiteral("%1 and %2: \"%3\"").arg(it.value(), where, s);
                    seen.insert(s, where);
                }
            }
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    // The build refuses broken sources and names file and line.
    void loaderRefusesBrokenTables_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("complete") << QByteArray("# c\n[1] a\none\n\n[2]\ntwo\n\nmore\n[3]\nthree\n") << "";
        QTest::newRow("missing row at end") << QByteArray("[1]\none\n[2]\ntwo\n") << "t.txt:4: table \"t\" ends after row 2";
        QTest::newRow("missing row inside") << QByteArray("[1]\none\n[3]\nthree\n") << "t.txt:3: row 3 found where row 2 belongs";
        QTest::newRow("empty row") << QByteArray("[1]\none\n[2]\n\n  \n[3]\nx\n") << "t.txt:3: row 2 is empty";
        QTest::newRow("surplus row") << QByteArray("[1]\na\n[2]\nb\n[3]\nc\n[4]\nd\n") << "t.txt:7: surplus row 4";
        QTest::newRow("text before first row") << QByteArray("stray\n[1]\na\n") << "t.txt:1: text before the first row";
    }
    // Writes the row's source as t.txt in a fresh temporary folder and loads it as a table that
    // needs exactly three rows.
    void loaderRefusesBrokenTables()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("t.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(source);
        f.close();
        ContentTable t;
        t.name = QStringLiteral("t");
        t.field = QStringLiteral("t");
        t.expectedRows = 3;
        t.file = f.fileName();
        QString error;
        const bool ok = ContentSource::loadTable(&t, &error);
        // An empty expected error means the load must succeed, keeping the blank line inside row 2
        // and the label of row 1.
        if (expected.isEmpty()) {
            QVERIFY2(ok, qPrintable(error));
            QCOMPARE(t.rows.at(1).text, QStringLiteral("two\n\nmore"));
            QCOMPARE(t.rows.at(0).label, QStringLiteral("a"));
        } else {
            QVERIFY(!ok);
            QVERIFY2(error.contains(expected), qPrintable(error));
        }
    }

private:
    // Filled once by initTestCase and read by every later case.
    QList<ContentTable> m_tables;
    QHash<QString, ContentTable> m_byName;
};

// The tables are plain text, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
