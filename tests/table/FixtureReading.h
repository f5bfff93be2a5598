#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>

struct TableLayout;

// A stand-in reading window that lets every laying table be tried on its
// own: it loads hidden through the table's plug-in, takes the game's N
// cards and hands the table their faces, as the game's reading window does.
// It carries the reading window's object name, so the table and the popup
// menu find it as they would the real one.
class FixtureReading : public QWidget
{
    Q_OBJECT
public:
    enum class Faces {
        Colours, // position k is a plain picture in colourOf(k): easy to find again on screen
        Deck,    // real card pictures from gDeckFolder (stand-in faces where a file is missing)
    };

    // Registers a plug-in for every table.
    static void registerAll(Faces faces);
    static FixtureReading *lastLoaded();
    static QColor colourOf(int position);

    // The face given for position k (1 to N).
    QImage positionPicture(int k) const { return m_pictures.value(k - 1); }
    // The name given for position k's card, with its orientation.
    QString positionName(int k) const { return m_names.value(k - 1); }
    QString tableName() const { return m_tableName; }
    int showCount() const { return m_showCount; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FixtureReading(const TableLayout &table, Faces faces);

    QString m_tableName;
    QList<QImage> m_pictures;
    QStringList m_names;
    int m_showCount = 0;
};
