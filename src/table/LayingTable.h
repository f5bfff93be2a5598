#pragma once

#include "TableLayout.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class LayingTable;
class StepTimer;

// Tells the program about every laying table made, before its load step runs.
class LayingTableAnnouncer : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void tableCreated(LayingTable *table);
};

// The card-laying table on which every game begins: a borderless window that
// deals 78 face-down cards one by one with a sound, lets the user pick the
// game's cards, turns up the next card of the reading in its slot at each
// pick, clears itself and hands over to the game's reading window.
//
// One machine for all six tables (legTag, legkreuz, legBez, legKelt, legZig,
// legEnt); everything in which they differ is in their TableLayout. The whole
// table is painted by this one widget. Its timers (StepTimer) carry the names
// Timer1, Timer3, Timer4, Timer5, Timer6 and Timer8 as the table has them, and
// the window itself the table's name, so that Forms::find() and
// Forms::unload() reach it.
//
// The table announces what happens by its signals; it makes no sound of its
// own. The program connects every new table (LayingTable::announcer()) to its
// sounds and the background music (TableSounds).
//
// Card and slot indexes: cards 0 to 77 (card 77 uppermost); slots k = 1 to N
// in reveal order, which is the position order of the reading.
//
// Keyboard and screen reader: the face-down cards still on the table form
// one list. The arrow keys (Home, End) move a focus along it, in deal order;
// Enter or Space picks the focused card as a click on it would; the menu key
// opens the popup menu. The focus glows around the card only once a key was
// used, so the table looks as before to a mouse user. A screen reader sees
// the table as a list of the cards (LayingTableAccessible), hears its prompt
// and, after each pick, the card turned up and how many remain to pick.
class LayingTable : public QWidget
{
    Q_OBJECT
public:
    // Opens the table of that name: loads it when it is not loaded (which
    // loads the game's reading window through its plug-in, ReadingWindows.h)
    // and shows it; the deal starts once it is on screen. The launch timers of
    // the main window call this, e.g. showTable(QStringLiteral("legKelt")).
    // Returns nullptr for a name that is no table.
    static LayingTable *showTable(const QString &name);

    // The loaded table of that name, or nullptr.
    static LayingTable *find(const QString &name);

    static LayingTableAnnouncer *announcer();

    ~LayingTable() override;

    const TableLayout &layout() const { return m_layout; }

    // The reading window. The opener of legBez calls loadReadingWindow()
    // right after showing the table; every other table loads its reading
    // window itself. Loading twice returns the window loaded first.
    QWidget *loadReadingWindow();
    QWidget *readingWindow() const { return m_readingWindow; }

    // Slots: the reading window puts the face of position k's card into the
    // slot image with index slotImageIndex(k) ("Imag" k, on legZig "Imag"
    // k-1, on legBez "Image1" k). Indexes outside the table's slots are
    // ignored. The table never changes the pictures; it only shows them.
    void setSlotPicture(int imageIndex, const QImage &picture);
    void setSlotPicture(int imageIndex, const QPixmap &picture);
    QImage slotPicture(int imageIndex) const;
    int slotImageIndex(int k) const { return m_layout.slotImageIndex(k); }
    int slotCount() const { return m_layout.cardCount; }
    bool isSlotShown(int k) const;

    // State of the machine, by the names the program gives it.
    int dealCounter() const { return m_dealCounter; }
    int pickCount() const { return m_pickCount; }
    int clearCounter() const { return m_clearCounter; }
    bool pickAllowed() const { return m_pickAllowed; }
    QString nextPersonName() const { return m_nextPersonName; }
    bool isCardShown(int index) const;        // body and back pattern
    bool isClickTargetShown(int index) const; // still takes clicks
    int shownCardCount() const;

    // Places in logical pixels of the window.
    QRect cardRect(int index) const;         // the body
    QRect clickTargetRect(int index) const;
    QRect slotImageRect(int k) const;
    QRect slotFrameRect(int k) const;
    // The card whose click target is uppermost at pos, or -1 (also when a
    // shown slot picture lies above it).
    int cardAt(const QPoint &pos) const;

    // Keyboard and screen reader.
    // The cards that can still be picked by key, in deal order: on the table
    // and still taking clicks.
    QList<int> keyCards() const;
    int focusedCard() const { return m_focusedCard; } // -1: none
    bool isFocusGlowShown() const;
    // Enter on card `index`: focuses it and picks it, when it is in the
    // list and the table takes picks (not during the deal, nor while the
    // table waits for a reveal).
    void pickByKey(int index);
    // What the table says to a screen reader: its name (the prompt, or that
    // the cards are being dealt) and its latest news (the prompt, or the card
    // a pick turned up and how many remain to pick).
    QString spokenName() const;
    QString spokenNews() const { return m_news; }
    // The name of slot k's card, with its orientation; empty when the
    // reading window gave none.
    QString slotName(int k) const { return m_slotNames.value(k - 1); }

Q_SIGNALS:
    void cardDealt(int index);            // a face-down card came onto the table
    void dealFinished();                  // the last card is dealt (and the prompt shown or due)
    void prompted(const QString &text);   // a prompt went to the please-wait box
    // A pick took card index off the table; a surplus pick (after the last
    // one) only takes the card away.
    void cardPicked(int index, bool surplus);
    void slotRevealed(int k);
    void clearingFinished();
    void handedOver();
    void unloading();                     // the table is closing
    // The table told a screen reader something: its prompt, or the card a
    // pick turned up and how many remain to pick (spokenNews()).
    void spoken(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit LayingTable(const TableLayout &layout);

    void load();
    void runLoadStep(TableLayout::LoadStep step);
    void fillSlots();

    void dealTick();
    void endDeal();
    void showDealPrompt();
    void showPrompt(const QString &text, bool staysTwoSeconds);
    void pick(int index);
    void reveal();
    void showTurnPrompt();
    void clearingTick();
    void endClearing();
    void handOver();
    void showReadingWindow();

    StepTimer *makeTimer(const char *name, int milliseconds, bool singleShot);
    void setCardShown(int index, bool shown);
    void setClickTargetShown(int index, bool shown);
    void showSlot(int k);
    void popupMenu(const QPoint &globalPos);
    const QPixmap &cardBack();
    QPixmap scaledSlotPicture(int k);

    void moveFocus(int key);
    void setFocusedCard(int index);
    void keepFocusOnTable();
    QRect focusGlowRect(int index) const;
    void paintFocusGlow(QPainter &painter, int index);
    void tell(const QString &news);
    void announceFocus();

    // What a mouse button went down on.
    struct Target
    {
        enum Kind { Background, Card, SlotImage } kind = Background;
        int index = -1;
        bool operator==(const Target &) const = default;
    };
    Target targetAt(const QPoint &pos) const;

    const TableLayout &m_layout;

    int m_dealCounter = 0;
    bool m_pickAllowed = false;
    int m_pickCount = 0;
    int m_clearCounter = 0;
    QString m_nextPersonName;
    bool m_dealStarted = false;

    std::array<bool, TableLayout::kCardCount> m_cardShown{};
    std::array<bool, TableLayout::kCardCount> m_clickTargetShown{};
    QList<bool> m_slotShown;     // by k - 1
    QList<QImage> m_slotPicture; // by k - 1
    QList<QPixmap> m_slotScaled; // painted pictures, by k - 1, for the current pixel ratio

    QPixmap m_background;
    QPixmap m_cardBack;

    StepTimer *m_dealTimer = nullptr;
    StepTimer *m_dealPromptTimer = nullptr;
    StepTimer *m_revealTimer = nullptr;
    StepTimer *m_turnPromptTimer = nullptr;
    StepTimer *m_clearingTimer = nullptr;
    StepTimer *m_handOverTimer = nullptr;

    QPointer<QWidget> m_readingWindow;
    QList<QImage> m_handedPictures; // the faces the reading window handed over, by pick
    bool m_readingWindowLoaded = false;
    std::function<void(QWidget *)> m_showReadingWindow;
    bool m_unloading = false;

    std::optional<Target> m_pressTarget;

    QStringList m_slotNames; // by k - 1
    int m_focusedCard = -1;
    bool m_lastPickSurplus = false;
    bool m_keyboardUsed = false; // the focus glow shows from the first key on
    QString m_prompt;
    QString m_news;
};
