#pragma once

#include "Reading.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QStandardItemModel;

// "Enter Your Own Cards…": the user chooses a game and, position by
// position, the cards drawn from a deck of their own (reversed where the
// game lets a card lie reversed); "Show reading" opens the game's reading
// window with exactly those cards. No laying table, no draw, and the flags
// of the cards used in the run stay as they are.
class OwnCardsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OwnCardsDialog(QWidget *parent = nullptr);

    // Selects the game by its index in Games::all().
    void setGame(int index);
    const ReadingSpec &game() const;
    // Chooses card `card` (1 to 78, 0 for none) for position k; false when
    // another position has it already.
    bool chooseCard(int k, int card);
    void setReversed(int k, bool reversed);
    void setNames(const QString &first, const QString &second);
    // The card chosen for position k, 0 when none.
    int chosenCard(int k) const;
    // Whether `card` can still be chosen for position k.
    bool isSelectable(int k, int card) const;

    // The reading of the chosen cards, or an invalid one (with *problem
    // saying what is missing) when a position has no card or a name is empty.
    Reading reading(QString *problem) const;

    // Opens the game's reading window for the reading (and the game mode of
    // the main window). Returns the window shown.
    static QWidget *showReading(const Reading &reading);

private:
    void rebuildPositions();
    void updateChoices();
    void accept() override;

    QComboBox *m_gameBox = nullptr;
    QFormLayout *m_positions = nullptr;
    QFormLayout *m_nameRows = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    QLabel *m_problem = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QList<QComboBox *> m_cards;
    QList<QCheckBox *> m_reversed;
    int m_game = 0;
    bool m_asksNames = false; // the relationship game's two names
};
