#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class LayingTable;

// A laying table as a screen reader sees it: a list whose items are the
// face-down cards still to be picked, in deal order. The list is named by
// the table's prompt and described by its latest news (the card a pick
// turned up and how many remain); the focused item is the card the keys
// would pick, and its press action picks it.
class LayingTableAccessible : public QAccessibleWidget
{
public:
    explicit LayingTableAccessible(LayingTable *table);
    ~LayingTableAccessible() override;

    // Makes Qt ask this class for every LayingTable; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    LayingTable *table() const;
    // The item of card `card` (0 to 77).
    QAccessibleInterface *cardItem(int card) const;

private:
    mutable QHash<int, QAccessible::Id> m_items; // by card
};
