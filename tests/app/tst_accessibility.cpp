// What a screen reader finds in the program's windows, read through the
// accessibility interface (QAccessible) as an assistive technology reads
// it: every control a user can work has a name; the reading windows name
// their cards with position, card and orientation; Enter presses the
// focused button and Escape leaves the reading as its "Back" does.

#include "AppFeatures.h"
#include "CardGallery.h"
#include "CardImageView.h"
#include "CrossInterpretation.h"
#include "CrossPrompt.h"
#include "CrossWindow.h"
#include "Deck.h"
#include "DeckFolderChooser.h"
#include "Forms.h"
#include "FreeLayingTable.h"
#include "GameMenu.h"
#include "GoldButton.h"
#include "Games.h"
#include "InfoWindow.h"
#include "KeywordBrowser.h"
#include "MainWindow.h"
#include "NamePrompt.h"
#include "OwnCardsDialog.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "QuintessenceWindow.h"
#include "RtfViewer.h"
#include "Screenshot.h"
#include "SettingsWindow.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "WholeProgram.h"
#include "TarotDatabase.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

using namespace ViewerTestSupport;

namespace {

// Roles of the things a user works with (or reads, for the pictures).
bool needsName(QAccessible::Role role)
{
    // Any widget whose role is on this list counts as a control for the walk, whether or not it
    // can take the focus; Graphic is here so that card pictures must carry a name too.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Builds the report line for a nameless control from its class name, its object name (empty when
// there is none) and its role in hex, so that a failure names the widget to fix; an interface
// without an object reports its kind as "?".
QString describe(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    const QString name = object ? object->objectName() : QString();
    const QString kind = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?");
    return QStringLiteral("%1 \"%2\" (role 0x%3)").arg(kind, name).arg(int(iface->role()), 0, 16);
}

// Walks the accessibility tree below `iface` as a screen reader does and
// lists what a user could reach but would hear no name for: a control of
// the roles above, or anything that takes the focus by Tab.
void collectNameless(QAccessibleInterface *iface, QStringList &nameless, int &checked, int depth = 0)
{
    // Stops below fourteen levels and at invisible nodes, so that hidden pages and controls are
    // never reported and a deep or looping tree cannot make the walk endless.
    if (depth > 14 || iface->state().invisible)
        return;
    auto *widget = qobject_cast<QWidget *>(iface->object());
    // A widget counts as reachable when Tab can give it the focus and it is enabled; scroll bars
    // are left out even when they could take the focus.
    const bool reachable = widget && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
                           && iface->role() != QAccessible::ScrollBar;
    // Each control of the listed roles, and each reachable widget, adds one to `checked`; it is
    // reported only when its accessible name is empty or all white space.
    if (needsName(iface->role()) || reachable) {
        ++checked;
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            nameless << describe(iface);
    }
    // Children that yield no interface are skipped; the others are walked one level deeper.
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            collectNameless(child, nameless, checked, depth + 1);
    }
}

QString accessibleName(QWidget *widget)
{
    // Reads the name as a screen reader hears it, through the accessibility interface rather than
    // the widget's own property; an empty text when the widget has no interface.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

const ReadingSpec &game(const char *window)
{
    // An unknown window name stops the whole test run at once, so every game name used below must
    // be one that Games knows.
    const ReadingSpec *spec = Games::byWindow(QString::fromLatin1(window));
    if (!spec)
        qFatal("no game %s", window);
    return *spec;
}

// Distinct cards for a game's positions, starting at `first`.
QList<int> cardsFor(const ReadingSpec &spec, int first)
{
    // The numbers run on from `first`, one per position: for ten positions and first 40 the cards
    // are 40 to 49.
    QList<int> cards;
    for (int k = 0; k < spec.count(); ++k)
        cards << first + k;
    return cards;
}

// Every reversible position reversed, so that the names must say so.
QList<bool> allReversed(const ReadingSpec &spec)
{
    return QList<bool>(spec.count(), true);
}

// The windows a reading shows for its positions: the full-screen window, or
// the cross beside its texts.
struct ShownReading
{
    QWidget *pictures = nullptr; // where the card pictures lie
    QWidget *texts = nullptr;    // where the text boxes lie
};

ShownReading showReading(const Reading &reading)
{
    // The reading window is opened as the own-cards dialog opens it, and the clock is let run
    // until the window has settled before any child is looked up.
    QWidget *window = OwnCardsDialog::showReading(reading);
    StepClock::settle();
    // For a cross beside its texts the pictures lie in the reading's window, the text boxes in the
    // separate "deutf" form; every other reading has both in one window.
    if (reading.spec().windows == ReadingSpec::Windows::CrossAndInterpretation)
        return {window, Forms::find(QStringLiteral("deutf"))};
    return {window, window};
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    MainWindow *m_main = nullptr;

    // Every window, opened as the user opens it; returns the window.
    using Opener = std::function<QWidget *()>;
    static QList<std::pair<const char *, Opener>> windows()
    {
        // Builds one opener per game, then one per other window; the openers only run when a test
        // row calls them, so each row opens its window afresh after the last cleanup.
        QList<std::pair<const char *, Opener>> all;
        for (const ReadingSpec *spec : Games::all()) {
            // Each game is shown with cards 40 onwards and every flag reversed; the opener returns
            // the picture window, which for a cross is not the window holding the texts.
            all.append({spec->window, [spec]() -> QWidget * {
                            const ShownReading shown = showReading(Reading::ofCards(*spec, cardsFor(*spec, 40),
                                                                                    allReversed(*spec)));
                            return shown.pictures;
                        }});
        }
        all.append({"deutf", [] {
                        // The "deutf" form is reached through a cross reading with cards 3
                        // onwards, and the form itself, not the cross, is what gets checked.
                        showReading(Reading::ofCards(game("kreuz"), cardsFor(game("kreuz"), 3)));
                        return Forms::find(QStringLiteral("deutf"));
                    }});
        all.append({"slika", []() -> QWidget * { return QuintessenceWindow::showFor(QuintessenceGame::GypsyOracle, 17, 17); }});
        all.append({"rtfViewer", []() -> QWidget * { return RtfViewer::showViewer(); }});
        // A second row for the viewer calls find() before the check, so that the controls of its
        // find bar are walked as well.
        all.append({"rtfViewer with its find bar", []() -> QWidget * {
                        RtfViewer *viewer = RtfViewer::showViewer();
                        viewer->find();
                        return viewer;
                    }});
        all.append({"eingabe", []() -> QWidget * { return NamePrompt::showPrompt(); }});
        all.append({"einfF", []() -> QWidget * { return CrossPrompt::showPrompt(); }});
        all.append({"mojOrfen", [] {
                        SettingsWindow::showWindow();
                        return Forms::find(QStringLiteral("mojOrfen"));
                    }});
        all.append({"ordnerSuchen", []() -> QWidget * { return DeckFolderChooser::showChooser(); }});
        all.append({"lernen", []() -> QWidget * { return KeywordBrowser::showBrowser(); }});
        all.append({"alleBilder", []() -> QWidget * { return CardGallery::showGallery(); }});
        // The free laying table is walked only after the clock has run on for the deal, so that
        // the cards it lays out are part of the tree.
        all.append({"frmDrag", []() -> QWidget * {
                        FreeLayingTable *table = FreeLayingTable::showTable();
                        StepClock::stepUntil([] { return false; }, 5000); // the deal
                        return table;
                    }});
        all.append({"ownCards", []() -> QWidget * {
                        // Made by hand so that it shows outside a reading; its object name matches
                        // the "ownCards" entry that cleanup unloads, and it deletes itself when
                        // closed.
                        auto *dialog = new OwnCardsDialog;
                        dialog->setObjectName(QStringLiteral("ownCards"));
                        dialog->setAttribute(Qt::WA_DeleteOnClose);
                        dialog->show();
                        return dialog;
                    }});
        all.append({"info", []() -> QWidget * { return InfoWindow::showPage(ProgramInfo::Page::Information); }});
        return all;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_main = WholeProgram::start(&error);
        QVERIFY2(m_main, qPrintable(error));
    }

    void cleanup()
    {
        // The viewer's document is marked unmodified first, and a scripted No answers any message
        // that still comes up while the program returns to its start page, so that no question is
        // left open between tests.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        {
            ModalScript dropChanges({press(QMessageBox::No)});
            GameMenu::goToStartPage();
        }
        // Forms that a test may have opened are unloaded by name; the reading windows themselves
        // are not in this list.
        for (const char *name : {"slika", "rtfViewer", "mojOrfen", "ordnerSuchen", "lernen", "alleBilder", "frmDrag",
                                 "ownCards", "info", "eingabe", "einfF"})
            Forms::unload(QString::fromLatin1(name));
        StepClock::settle();
    }

    void cleanupTestCase()
    {
        // The viewer is marked unmodified here too, before the main window is deleted.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        delete m_main;
    }

    // The main window and every other window: nothing a user can reach is
    // nameless.
    void controlsHaveNames_data()
    {
        QTest::addColumn<int>("index");
        // Index -1 stands for the main window as it was started; every other row holds a position
        // in the list that windows() builds.
        QTest::newRow("start page") << -1;
        const auto all = windows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).first) << i;
    }

    void controlsHaveNames()
    {
        QFETCH(int, index);
        // windows() is built anew here, and only the opener of this row runs.
        QWidget *window = index < 0 ? m_main : windows().at(index).second();
        QVERIFY(window);
        StepClock::settle();
        QVERIFY(window->isVisible());
        // A screenshot of each window is saved under the row's name, so that a failure can be
        // checked by eye.
        Screenshot::save(window, QString::fromLatin1(QTest::currentDataTag()));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
        QVERIFY(iface);
        QStringList nameless;
        int checked = 0;
        collectNameless(iface, nameless, checked);
        // At least one control must have been checked, so that an empty or invisible tree cannot
        // pass for a named one.
        QVERIFY(checked > 0);
        // All nameless controls are reported together, one per line, rather than only the first.
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("\n"))));
    }

    // Each picture says its position, its card and whether it lies
    // reversed, as the reading has them; each text box its position.
    void picturesNameTheirCards_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<QList<bool>>("reversed");
        for (const ReadingSpec *spec : Games::all()) {
            // The upright row uses cards from 1 on with an empty reversal list; the reversed row
            // ends its cards at 62, so a ten-position game gets 53 to 62, each flagged reversed.
            QTest::newRow(qPrintable(QStringLiteral("%1 upright").arg(QString::fromLatin1(spec->window))))
                << QString::fromLatin1(spec->window) << cardsFor(*spec, 1) << QList<bool>();
            QTest::newRow(qPrintable(QStringLiteral("%1 reversed").arg(QString::fromLatin1(spec->window))))
                << QString::fromLatin1(spec->window) << cardsFor(*spec, 63 - spec->count()) << allReversed(*spec);
        }
    }

    void picturesNameTheirCards()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, cards);
        QFETCH(QList<bool>, reversed);
        const ReadingSpec &spec = *Games::byWindow(window);
        const Reading reading = Reading::ofCards(spec, cards, reversed);
        QVERIFY(reading.isValid());
        const ShownReading shown = showReading(reading);
        QVERIFY(shown.pictures && shown.texts);
        // There must be exactly one card picture per position, no more and no fewer.
        const QList<CardImageView *> pictures = shown.pictures->findChildren<CardImageView *>();
        QCOMPARE(pictures.size(), reading.count());
        int reversedCount = 0;
        for (int k = 1; k <= reading.count(); ++k) {
            CardImageView *picture = nullptr;
            // A position's picture is found by comparing each view's picture with the one the
            // reading shows there; if several match, the last one found is taken.
            for (CardImageView *p : pictures) {
                if (p->picture() == reading.shownPicture(k))
                    picture = p;
            }
            QVERIFY2(picture, qPrintable(QStringLiteral("no picture of position %1").arg(k)));
            // The expected name is built as the reading has it: the card's name, then ", reversed"
            // when the reading has the card reversed, then the position's title or role in front,
            // followed by a colon.
            QString expected = CardName(reading.card(k));
            QVERIFY(!expected.isEmpty());
            if (reading.isReversed(k)) {
                expected += QStringLiteral(", reversed");
                ++reversedCount;
            }
            const QString title = reading.role(k); // the title, or what the position is
            if (!title.isEmpty())
                expected = title + QStringLiteral(": ") + expected;
            QCOMPARE(accessibleName(picture), expected);
            QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
        }
        // The reversed rows reverse every position that may lie reversed.
        int reversible = 0;
        // Counting the reversible positions shows that reversed rows reverse exactly those, and
        // that a position which may not be reversed keeps its card upright even when its flag is
        // set.
        for (const ReadingSpec::Position &p : spec.positions)
            reversible += p.reversible ? 1 : 0;
        QCOMPARE(reversedCount, reversed.isEmpty() ? 0 : reversible);

        // The text boxes by position: the title or role, or the position's number.
        QStringList boxNames;
        for (QTextEdit *box : shown.texts->findChildren<QTextEdit *>()) {
            // Only the boxes visible in the texts window count, and the box named "Box13" is left
            // out of the comparison.
            if (box->isVisibleTo(shown.texts) && box->objectName() != QLatin1String("Box13"))
                boxNames << accessibleName(box);
        }
        QStringList expectedNames;
        for (int k = 1; k <= reading.count(); ++k) {
            // A position is expected to have a box when its spec gives it one, and every position
            // of a cross with its texts is expected to have one.
            const bool hasBox = spec.positions.at(k - 1).textBox.exists()
                                || spec.windows == ReadingSpec::Windows::CrossAndInterpretation;
            if (hasBox) {
                const QString title = reading.role(k);
                // A box without a title is named by its position number, as "Position 3".
                expectedNames << (title.isEmpty() ? QStringLiteral("Position %1").arg(k) : title);
            }
        }
        // Both lists are sorted before they are compared, because the order in which findChildren
        // returns the boxes says nothing about the positions.
        boxNames.sort();
        expectedNames.sort();
        QCOMPARE(boxNames, expectedNames);
    }

    // Spelt out once: the Queen of Swords lying reversed in the sixth place
    // of the Celtic Cross, the Magician upright in the first; the daily
    // card's one place has no title and is named by its number.
    void namesSpeltOut()
    {
        const ReadingSpec &celtic = game("DeutKelt");
        // Card 63 lies in the sixth place with its flag set; only six flags are given for ten
        // cards, and the first is set as well, yet the expected name of the first card says
        // nothing of a reversal.
        const Reading reading = Reading::ofCards(celtic, {1, 2, 3, 4, 5, 63, 7, 8, 9, 10},
                                                 {true, false, false, false, false, true});
        ShownReading shown = showReading(reading);
        // The pictures are looked up by the object names the spec gives for the sixth and the
        // first position.
        auto *sixth = shown.pictures->findChild<CardImageView *>(QString::fromLatin1(celtic.positions.at(5).picture.name));
        QVERIFY(sixth);
        QCOMPARE(accessibleName(sixth), QStringLiteral("Sixth card: next future..: Queen of Swords, reversed"));
        auto *first = shown.pictures->findChild<CardImageView *>(QString::fromLatin1(celtic.positions.at(0).picture.name));
        QCOMPARE(accessibleName(first), QStringLiteral("The first card: the begining situation...: The Magician"));

        // The daily card's reading has one position, so a single flag is enough for it.
        const Reading daily = Reading::ofCards(Games::dailyCard(), {63}, {true});
        shown = showReading(daily);
        auto *picture = shown.pictures->findChild<CardImageView *>();
        QCOMPARE(accessibleName(picture), QStringLiteral("Queen of Swords, reversed"));
        auto *box = shown.texts->findChild<QTextEdit *>();
        QCOMPARE(accessibleName(box), QStringLiteral("Position 1"));
    }

    // The one picture of the quintessence window is named anew with each
    // card it shows.
    void quintessencePictureFollowsItsCard()
    {
        QuintessenceWindow *window = QuintessenceWindow::showFor(QuintessenceGame::GypsyOracle, 17, 17);
        auto *picture = window->findChild<CardImageView *>(QStringLiteral("Image1"));
        // Only the end of the name is checked, since a position's text may come before the card's
        // name.
        QVERIFY(accessibleName(picture).endsWith(CardName(17)));
        // A second showFor reuses the same window and picture, so the name read from the same
        // object must change from card 17 to card 10.
        QuintessenceWindow::showFor(QuintessenceGame::CelticCross, 19, 10);
        QVERIFY(accessibleName(picture).endsWith(CardName(10)));
        QVERIFY(!accessibleName(picture).contains(CardName(17)));
    }

    // Enter presses the focused button; Escape leaves as "Back", "Go back"
    // or "Exit" does, from wherever the focus is in the reading.
    void enterPressesTheFocusedButton()
    {
        // The "Zig" reading is used because it has a "Quintessence" button; the window is made
        // active so that key presses reach it.
        const ShownReading shown = showReading(Reading::ofCards(game("Zig"), cardsFor(game("Zig"), 30)));
        QWidget *window = shown.pictures;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QPushButton *quintessence = nullptr;
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Quintessence"))
                quintessence = button;
        }
        QVERIFY(quintessence);
        quintessence->setFocus(Qt::TabFocusReason);
        Screenshot::save(window, QStringLiteral("focused-button"));
        // Return on the focused button must open the quintessence window, which is then found as
        // loaded.
        QTest::keyClick(quintessence, Qt::Key_Return);
        StepClock::settle();
        QuintessenceWindow *slika = QuintessenceWindow::loaded();
        QVERIFY(slika);
        // Escape in the quintessence window is its "Exit".
        slika->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(slika));
        QTest::keyClick(slika, Qt::Key_Escape);
        StepClock::settle();
        // Escape must unload the quintessence window and leave the reading that opened it loaded.
        QVERIFY(!QuintessenceWindow::loaded());
        QVERIFY(Forms::isLoaded(QStringLiteral("Zig")));
    }

    void escapeGoesBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fromPicture");
        // Each game gets two rows: Escape pressed on a card picture and Escape pressed in a text
        // box, which for a cross lies in the separate "deutf" form.
        for (const ReadingSpec *spec : Games::all()) {
            const QString name = QString::fromLatin1(spec->window);
            QTest::newRow(qPrintable(name + QStringLiteral(" from a picture"))) << name << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" from a text box"))) << name << false;
        }
    }

    void escapeGoesBack()
    {
        QFETCH(QString, window);
        QFETCH(bool, fromPicture);
        const ReadingSpec &spec = *Games::byWindow(window);
        const ShownReading shown = showReading(Reading::ofCards(spec, cardsFor(spec, 5)));
        QWidget *focusHost = fromPicture ? shown.pictures : shown.texts;
        // The first picture or text box found in the host is used; the test fails when the host
        // has none of the kind.
        QWidget *target = fromPicture ? static_cast<QWidget *>(focusHost->findChild<CardImageView *>())
                                      : static_cast<QWidget *>(focusHost->findChild<QTextEdit *>());
        QVERIFY(target);
        focusHost->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(focusHost->window()));
        target->setFocus(Qt::TabFocusReason);
        // The focus is checked before Escape, so that the key is known to start from the chosen
        // widget.
        QCOMPARE(QApplication::focusWidget(), target);
        Screenshot::save(focusHost->window(), window + (fromPicture ? QStringLiteral("-picture") : QStringLiteral("-text")));
        QTest::keyClick(target, Qt::Key_Escape);
        StepClock::settle();
        // After Escape both the game's window and the cross's text form are gone and the main
        // window shows again with its title.
        QVERIFY(!Forms::isLoaded(window));
        QVERIFY(!Forms::isLoaded(QStringLiteral("deutf")));
        QVERIFY(m_main->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
    }

    // The focus mark shows where the keyboard brought the focus, and not
    // where a click put it (the look of mouse users stays as it was).
    void focusMarkFollowsTheKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("marked");
        // Three kinds of widget times three reasons give nine rows; only focus given by Tab or
        // Shift+Tab is to show the mark.
        for (const char *kind : {"button", "picture", "text box"}) {
            const QString name = QString::fromLatin1(kind);
            QTest::newRow(qPrintable(name + QStringLiteral(" by Tab"))) << name << int(Qt::TabFocusReason) << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" by Shift+Tab"))) << name << int(Qt::BacktabFocusReason) << true;
            QTest::newRow(qPrintable(name + QStringLiteral(" by a click"))) << name << int(Qt::MouseFocusReason) << false;
        }
    }

    void focusMarkFollowsTheKeyboard()
    {
        QFETCH(QString, kind);
        QFETCH(int, reason);
        QFETCH(bool, marked);
        // The "ent" reading is used; on opening, its first card must hold the focus without a
        // mark.
        const ShownReading shown = showReading(Reading::ofCards(game("ent"), cardsFor(game("ent"), 20)));
        QWidget *window = shown.pictures;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Opening gives the first card the focus without a mark.
        auto *firstCard = window->findChild<CardImageView *>(QString::fromLatin1(game("ent").positions.first().picture.name));
        QCOMPARE(QApplication::focusWidget(), firstCard);
        QVERIFY(!firstCard->showsFocusRing());

        // The first button, the last picture and the first text box found are the targets, so the
        // picture row never uses the card that already holds the focus.
        auto *button = window->findChild<GoldButton *>();
        const QList<CardImageView *> pictures = window->findChildren<CardImageView *>();
        auto *box = window->findChild<QTextEdit *>();
        QVERIFY(button && pictures.size() > 1 && box);
        QWidget *target = kind == QLatin1String("button") ? static_cast<QWidget *>(button)
                          : kind == QLatin1String("picture") ? static_cast<QWidget *>(pictures.last())
                                                             : static_cast<QWidget *>(box);
        target->setFocus(Qt::FocusReason(reason));
        QCOMPARE(QApplication::focusWidget(), target);
        // Buttons and pictures report the mark themselves; a text box is read through its
        // "keyboardFocus" property.
        bool shows = false;
        if (auto *b = qobject_cast<GoldButton *>(target))
            shows = b->showsFocusRing();
        else if (auto *p = qobject_cast<CardImageView *>(target))
            shows = p->showsFocusRing();
        else
            shows = target->property("keyboardFocus").toBool();
        QCOMPARE(shows, marked);
        // Leaving takes the mark along.
        firstCard->setFocus(Qt::TabFocusReason);
        QVERIFY(firstCard->showsFocusRing());
        QVERIFY(!target->property("keyboardFocus").toBool());
    }

    // Tab walks the positions in order and then the buttons.
    void tabWalksPicturesTextsThenButtons()
    {
        const ReadingSpec &spec = game("Zig");
        const ShownReading shown = showReading(Reading::ofCards(spec, cardsFor(spec, 30)));
        QWidget *window = shown.pictures;
        auto *first = window->findChild<CardImageView *>(QString::fromLatin1(spec.positions.first().picture.name));
        QVERIFY(first);
        QStringList visited;
        QWidget *w = first;
        // Follows the focus chain from the first picture, skipping widgets that Tab cannot reach
        // or that are hidden in the window; it stops on coming back to the first picture, after
        // forty steps, or when the chain ends.
        for (int i = 0; i < 40 && w; ++i) {
            visited << w->objectName();
            w = w->nextInFocusChain();
            while (w && w != first && !(w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(window)))
                w = w->nextInFocusChain();
            if (w == first)
                break;
        }
        QStringList expected;
        // The expected order follows the spec: each position's picture, then its text box if it
        // has one, then all the buttons in the spec's order.
        for (const ReadingSpec::Position &p : spec.positions) {
            expected << QString::fromLatin1(p.picture.name);
            if (p.textBox.exists())
                expected << QString::fromLatin1(p.textBox.name);
        }
        for (const ReadingSpec::Button &b : spec.buttons)
            expected << QString::fromLatin1(b.control.name);
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
