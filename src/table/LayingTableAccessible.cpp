/*
 * Presents a LayingTable to screen readers as a list whose children are the cards keyCards()
 * currently returns. The factory builds one LayingTableAccessible per table widget. That object
 * makes one CardItem per card number on demand, registers it and caches its id, so a card keeps
 * the same item while the list shrinks around it. Items ask the table for everything on each call.
 */
#include "LayingTableAccessible.h"

#include "LayingTable.h"

#include <QAccessibleActionInterface>
#include <QWindow>

namespace {

// One face-down card of the table. It has no QObject of its own: it asks the
// table about card `card` and is invalid once the card left the table.
class CardItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The QPointer turns null when the table is deleted, and every method checks it.
    CardItem(LayingTable *table, int card)
        : m_table(table)
        , m_card(card)
    {
    }

    // An item stays valid only while its card is dealt, unpicked and still takes clicks.
    bool isValid() const override { return m_table && m_table->keyCards().contains(m_card); }
    // With no QObject, items are known to Qt only by the id cardItem() registers.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_table); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_table)
            return {};
        const QList<int> cards = m_table->keyCards();
        switch (t) {
        case QAccessible::Name:
            // The item's position in the current list, counted from 1. With cards 3, 5 and 9 left,
            // card 5 reads "Face-down card 2 of 3".
            return QStringLiteral("Face-down card %1 of %2").arg(cards.indexOf(m_card) + 1).arg(cards.size());
        case QAccessible::Description:
            return m_table->spokenNews();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_table)
            return {};
        // cardRect() is in window pixels. Only the top-left corner is mapped to the screen; the
        // size is kept.
        const QRect r = m_table->cardRect(m_card);
        return QRect(m_table->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // An invalid item still reports focusable and selectable, plus invisible.
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        const bool focused = m_table->focusedCard() == m_card;
        // Focused needs both the table's card focus and the widget's keyboard focus, while
        // selected follows the card focus alone.
        s.focused = focused && m_table->hasFocus();
        s.selected = focused;
        // Disabled during the deal and while a reveal is pending, because pickAllowed() is false
        // then.
        s.disabled = !m_table->isEnabled() || !m_table->pickAllowed();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override
    {
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    }
    void doAction(const QString &action) override
    {
        // pickByKey() checks again whether the card can be picked, so a stale action does nothing.
        if (action == pressAction() && m_table)
            m_table->pickByKey(m_card);
    }

private:
    QPointer<LayingTable> m_table;
    int m_card;
};

// This matches the class name exactly. It checks for a widget before the cast because
// QAccessibleWidget needs one. Other classes get nullptr, so Qt asks its other factories.
QAccessibleInterface *tableFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("LayingTable") && object && object->isWidgetType())
        return new LayingTableAccessible(static_cast<LayingTable *>(object));
    return nullptr;
}

} // namespace

LayingTableAccessible::LayingTableAccessible(LayingTable *table)
    : QAccessibleWidget(table, QAccessible::List)
{
}

LayingTableAccessible::~LayingTableAccessible()
{
    // Items were registered with QAccessible, so they are removed by id when the list goes.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void LayingTableAccessible::install()
{
    // The static initialiser runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

LayingTable *LayingTableAccessible::table() const
{
    // The cast holds because tableFactory() creates this class only for LayingTable widgets.
    return static_cast<LayingTable *>(widget());
}

QString LayingTableAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return table()->spokenName();
    case QAccessible::Description:
        return table()->spokenNews();
    default:
        return QAccessibleWidget::text(t);
    }
}

int LayingTableAccessible::childCount() const
{
    // This is recounted on each call, so it falls by one with every pick.
    return int(table()->keyCards().size());
}

QAccessibleInterface *LayingTableAccessible::cardItem(int card) const
{
    // 78 is the deck size. Items are cached even for cards already gone; such items report
    // themselves invalid.
    if (card < 0 || card >= 78)
        return nullptr;
    if (const auto it = m_items.constFind(card); it != m_items.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *item = new CardItem(table(), card);
    m_items.insert(card, QAccessible::registerAccessibleInterface(item));
    return item;
}

QAccessibleInterface *LayingTableAccessible::child(int index) const
{
    const QList<int> cards = table()->keyCards();
    // Indexes refer to the current list, so child(0) is a different card after a pick.
    return index >= 0 && index < cards.size() ? cardItem(cards.at(index)) : nullptr;
}

int LayingTableAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return int(table()->keyCards().indexOf(it.key()));
    }
    return -1;
}

QAccessibleInterface *LayingTableAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates. cardAt() hit-tests click targets, while an item's rect() is
    // the card body.
    const int card = table()->cardAt(table()->mapFromGlobal(QPoint(x, y)));
    return table()->keyCards().contains(card) ? cardItem(card) : nullptr;
}

QAccessibleInterface *LayingTableAccessible::focusChild() const
{
    // A focus of -1, or a card already picked, gives no focus child.
    return table()->keyCards().contains(table()->focusedCard()) ? cardItem(table()->focusedCard()) : nullptr;
}
