#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

class QLabel;
class QScrollArea;

// One position of a reading as a page shows it.
struct ShownPosition
{
    QString title;   // the position's title or role; may be empty (the daily card)
    QString card;    // "Queen of Swords, reversed"
    QImage picture;  // the face as it lies in its slot
    QString text;    // the text as its box holds it (typed words included)
};

// A page over a reading window that is easy to read: a card large with its
// whole text ("cardPage"), or the whole reading, every position's title,
// card and text one below the other in position order ("wholeReading").
// Sized to the screen, fonts at the readings' scale; it scrolls where the
// text is longer than the screen. "Close" or Escape goes back to the reading.
class ReadingPage : public QDialog
{
    Q_OBJECT
public:
    static ReadingPage *showCard(QWidget *owner, const ShownPosition &position);
    static ReadingPage *showAll(QWidget *owner, const QString &heading, const QList<ShownPosition> &positions);

    int count() const { return int(m_texts.size()); }
    // The title, card and text labels of the i-th position shown (from 0).
    QLabel *titleLabel(int i) const { return m_titles.value(i); }
    QLabel *cardLabel(int i) const { return m_cards.value(i); }
    QLabel *textLabel(int i) const { return m_texts.value(i); }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    ReadingPage(QWidget *owner, const QString &name, const QString &caption, qreal widthShare, qreal heightShare);
    void addPosition(QWidget *page, const ShownPosition &position, int pictureHeight);
    void finish();

    qreal m_scale = 1.0;
    QScrollArea *m_scroll = nullptr;
    QList<QLabel *> m_titles;
    QList<QLabel *> m_cards;
    QList<QLabel *> m_texts;
};
