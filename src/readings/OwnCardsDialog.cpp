/*
 * A dialog for entering a reading from cards drawn by hand. The user picks a game, then one card
 * per position from a searchable list with thumbnails, plus a reversed box where the position
 * allows it. Two names are asked for when the game's first position has a text prefix. Choosing a
 * card disables it in every other position's list. Accepting builds a Reading with
 * Reading::ofCards and shows any problem under the fields without closing. On success, showReading
 * unloads the game's earlier windows and opens the Cross's two windows or a SpreadWindow.
 */
#include "OwnCardsDialog.h"

#include "CardPicture.h"
#include "CrossInterpretation.h"
#include "CrossWindow.h"
#include "Deck.h"
#include "Forms.h"
#include "Games.h"
#include "ProgramValues.h"
#include "SpreadWindow.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr QSize kThumbnail{24, 42};

// The 78 cards' thumbnails, decoded at their small size.
const QList<QIcon> &thumbnails()
{
    // The icons are filled on the first call and kept afterwards, with entry card-1 holding that
    // card's icon. Each picture is loaded at 48 by 84, twice kThumbnail.
    static QList<QIcon> icons;
    if (icons.isEmpty()) {
        // Read and checked as every window reads the deck; an unreadable
        // picture gives the card's plain face.
        for (int card = 1; card <= kCardCount; ++card)
            icons << QIcon(QPixmap::fromImage(LoadCardPicture(card, gDeckFolder, kThumbnail * 2).image));
    }
    return icons;
}

QString positionLabel(const ReadingSpec &game, int k)
{
    // A position's title is trimmed and its {first} and {second} filled with generic words, giving
    // "k. title"; a position without title text gives "Your card". Relationship position 1 yields
    // "1. That is how the first person sees the second person".
    const QString title = QString::fromUtf8(game.positions.at(k - 1).title).trimmed();
    const QString filled = Reading::fillNames(title.toUtf8().constData(), {QStringLiteral("the first person"),
                                                                          QStringLiteral("the second person")});
    return filled.isEmpty() ? QStringLiteral("Your card") : QStringLiteral("%1. %2").arg(k).arg(filled);
}

} // namespace

OwnCardsDialog::OwnCardsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ownCards"));
    setWindowTitle(QStringLiteral("Enter Your Own Cards"));
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(QStringLiteral("Choose the game, then the card you drew for each position."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *gameRow = new QFormLayout;
    // The form layout is kept so rebuildPositions can find the name fields' labels and hide them
    // together with the fields.
    m_nameRows = gameRow;
    m_gameBox = new QComboBox(this);
    m_gameBox->setObjectName(QStringLiteral("game"));
    m_gameBox->setAccessibleName(QStringLiteral("Game"));
    // The rows follow Games::all() order, so game() uses the combo index directly as the index
    // into that list.
    for (const ReadingSpec *game : Games::all())
        m_gameBox->addItem(Games::displayName(*game));
    auto *gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_gameBox);
    gameRow->addRow(gameLabel, m_gameBox);
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("firstName"));
    m_first->setAccessibleName(QStringLiteral("What is the name of the first person?"));
    m_second = new QLineEdit(this);
    m_second->setObjectName(QStringLiteral("secondName"));
    m_second->setAccessibleName(QStringLiteral("What is the name of the second person?"));
    gameRow->addRow(QStringLiteral("&First person:"), m_first);
    gameRow->addRow(QStringLiteral("&Second person:"), m_second);
    layout->addLayout(gameRow);

    m_positions = new QFormLayout;
    layout->addLayout(m_positions);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setStyleSheet(QStringLiteral("color: #a02020;"));
    m_problem->hide();
    layout->addWidget(m_problem);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton *show = m_buttons->addButton(QStringLiteral("Show reading"), QDialogButtonBox::AcceptRole);
    show->setObjectName(QStringLiteral("showReading"));
    show->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &OwnCardsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);

    connect(m_gameBox, &QComboBox::currentIndexChanged, this, &OwnCardsDialog::setGame);
    // Builds the first game's positions before the dialog is shown.
    setGame(0);
}

const ReadingSpec &OwnCardsDialog::game() const
{
    return *Games::all().at(m_game);
}

void OwnCardsDialog::setGame(int index)
{
    // An index outside the list, such as -1 from an emptied combo, is ignored and the current game
    // stays.
    if (index < 0 || index >= Games::all().size())
        return;
    m_game = index;
    if (m_gameBox->currentIndex() != index)
        m_gameBox->setCurrentIndex(index);
    rebuildPositions();
}

void OwnCardsDialog::rebuildPositions()
{
    // QFormLayout::removeRow deletes each row's widgets, so the old combo and check box pointers
    // are dropped from m_cards and m_reversed right after.
    while (m_positions->rowCount() > 0)
        m_positions->removeRow(0);
    m_cards.clear();
    m_reversed.clear();
    const ReadingSpec &spec = game();
    // Names are asked for only when position 1 has a non-empty textPrefix; among the games here,
    // that is the Relationship game.
    const bool names = spec.positions.first().textPrefix && *spec.positions.first().textPrefix;
    m_asksNames = names;
    for (QLineEdit *field : {m_first, m_second}) {
        field->setVisible(names);
        if (QWidget *label = m_nameRows->labelForField(field))
            label->setVisible(names);
    }
    for (int k = 1; k <= spec.count(); ++k) {
        auto *row = new QWidget(this);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto *box = new QComboBox(row);
        box->setObjectName(QStringLiteral("card%1").arg(k));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setIconSize(kThumbnail);
        box->setMinimumContentsLength(18);
        auto *model = new QStandardItemModel(box);
        // Row 0 is the empty choice, so each row number equals its card number, which chooseCard
        // and updateChoices rely on. Row 0 carries no UserRole data, so chosenCard reads it as 0.
        model->appendRow(new QStandardItem(QString()));
        for (int card = 1; card <= kCardCount; ++card) {
            auto *item = new QStandardItem(thumbnails().at(card - 1), CardName(card));
            item->setData(card, Qt::UserRole);
            model->appendRow(item);
        }
        box->setModel(model);
        box->setCurrentIndex(0);
        // Typing filters by any part of a card name, ignoring case, and NoInsert keeps typed text
        // from becoming a new row.
        box->completer()->setFilterMode(Qt::MatchContains);
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        const QString label = positionLabel(spec, k);
        box->setAccessibleName(label);
        // The typing field is what takes the focus; a screen reader names it too.
        box->lineEdit()->setObjectName(QStringLiteral("card%1Text").arg(k));
        box->lineEdit()->setAccessibleName(label);
        connect(box, &QComboBox::currentIndexChanged, this, &OwnCardsDialog::updateChoices);
        h->addWidget(box, 1);
        // A null entry is stored for positions that cannot be reversed, so m_reversed stays
        // index-aligned with m_cards.
        QCheckBox *reversed = nullptr;
        if (spec.positions.at(k - 1).reversible) {
            reversed = new QCheckBox(QStringLiteral("reversed"), row);
            reversed->setObjectName(QStringLiteral("reversed%1").arg(k));
            reversed->setAccessibleName(label + QStringLiteral(", reversed"));
            h->addWidget(reversed);
        }
        auto *text = new QLabel(label, this);
        text->setBuddy(box);
        text->setWordWrap(true);
        m_positions->addRow(text, row);
        m_cards << box;
        m_reversed << reversed;
    }
    m_problem->hide();
    // The number of rows changes with the game, so the dialog is resized to fit.
    adjustSize();
}

int OwnCardsDialog::chosenCard(int k) const
{
    // Positions are 1-based; an out-of-range position and the empty row both give 0, meaning no
    // card.
    if (k < 1 || k > m_cards.size())
        return 0;
    return m_cards.at(k - 1)->currentData(Qt::UserRole).toInt();
}

bool OwnCardsDialog::isSelectable(int k, int card) const
{
    // A card is refused when any other position holds it, or when IsCardNumber rejects it. With
    // card 5 at position 2, isSelectable(3, 5) is false while isSelectable(2, 5) stays true.
    for (int other = 1; other <= m_cards.size(); ++other) {
        if (other != k && chosenCard(other) == card)
            return false;
    }
    return IsCardNumber(card);
}

bool OwnCardsDialog::chooseCard(int k, int card)
{
    // Card 0 skips the selectable check and selects the empty row, which clears the position.
    if (k < 1 || k > m_cards.size() || (card != 0 && !isSelectable(k, card)))
        return false;
    m_cards.at(k - 1)->setCurrentIndex(card);
    return true;
}

void OwnCardsDialog::setReversed(int k, bool reversed)
{
    // Positions without a reversed box are ignored.
    if (k >= 1 && k <= m_reversed.size() && m_reversed.at(k - 1))
        m_reversed.at(k - 1)->setChecked(reversed);
}

void OwnCardsDialog::setNames(const QString &first, const QString &second)
{
    m_first->setText(first);
    m_second->setText(second);
}

void OwnCardsDialog::updateChoices()
{
    // A card chosen for one position cannot be chosen for another.
    for (int k = 1; k <= m_cards.size(); ++k) {
        // This runs on every change in any position and rechecks every card in every list. With
        // the ten Celtic Cross positions that is 780 items, each compared against the other nine
        // choices.
        auto *model = qobject_cast<QStandardItemModel *>(m_cards.at(k - 1)->model());
        for (int card = 1; card <= kCardCount; ++card) {
            QStandardItem *item = model->item(card);
            const bool free = isSelectable(k, card);
            item->setFlags(free ? item->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                : item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        }
    }
    // Any change of choice hides an earlier problem message.
    m_problem->hide();
}

Reading OwnCardsDialog::reading(QString *problem) const
{
    const ReadingSpec &spec = game();
    QList<int> cards;
    QList<bool> reversed;
    // The first position without a card, in position order, is the one reported.
    for (int k = 1; k <= m_cards.size(); ++k) {
        const int card = chosenCard(k);
        if (!card) {
            *problem = QStringLiteral("Please choose a card for %1.").arg(positionLabel(spec, k));
            return {};
        }
        cards << card;
        reversed << (m_reversed.at(k - 1) && m_reversed.at(k - 1)->isChecked());
    }
    // Names are required only when the game asks for them. The globals are set once both names are
    // given, before ofCards runs.
    if (m_asksNames) {
        if (m_first->text().isEmpty() || m_second->text().isEmpty()) {
            *problem = QStringLiteral("Please enter a name!");
            return {};
        }
        gFirstName = m_first->text();
        gSecondName = m_second->text();
    }
    Reading r = Reading::ofCards(spec, cards, reversed);
    // An invalid result from ofCards is reported as a repeated card.
    if (!r.isValid())
        *problem = QStringLiteral("Each card can be chosen only once.");
    return r;
}

void OwnCardsDialog::accept()
{
    QString problem;
    const Reading r = reading(&problem);
    if (!r.isValid()) {
        m_problem->setText(problem);
        m_problem->show();
        return;
    }
    // The dialog closes before the reading window opens; on any problem it stays open with the
    // message shown.
    QDialog::accept();
    showReading(r);
}

QWidget *OwnCardsDialog::showReading(const Reading &reading)
{
    const ReadingSpec &spec = reading.spec();
    // A reading of its own: the game's earlier windows go first.
    QStringList earlier;
    // The game's backCloses windows are unloaded in their listed order, so the new reading starts
    // without its earlier windows.
    for (const char *name : spec.backCloses)
        earlier << QString::fromLatin1(name);
    Forms::unloadInOrder(earlier);
    // Cross readings get two windows side by side at fixed twip positions, the interpretation
    // built from the cross window, and the cross window is returned. Every other game gets one
    // SpreadWindow, which is raised and activated.
    if (spec.windows == ReadingSpec::Windows::CrossAndInterpretation) {
        Forms::EnterGameMode(Games::displayName(spec), false);
        auto *cross = new CrossWindow(reading);
        Forms::showChild(cross, Twips::point(120, 50));
        Forms::showChild(new CrossInterpretation(cross), Twips::point(5840, 50));
        return cross;
    }
    Forms::EnterGameMode(Games::displayName(spec), true);
    auto *window = new SpreadWindow(reading);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
