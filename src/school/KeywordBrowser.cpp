/*
 * Shows one card at a time from the rows of a KeywordNotes connection (m_notes): its picture, name
 * and keyword text, which the user may edit and store. fillFromRow loads a row into the widgets;
 * m_filling keeps that load from counting as an edit, while m_changed and the enabled Save button
 * track real edits. Every move and the window's close go through validate, which asks before
 * unsaved text is left. Buttons are made from the kButtons table and found back by object name.
 */
#include "KeywordBrowser.h"

#include "CardGallery.h"
#include "Forms.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "ViewerExport.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The object name under which loaded() finds an open browser.
const QString kName = QStringLiteral("lernen");
const QString kTitle = QStringLiteral("Mirelune");
const QString kAskSave = QStringLiteral("You did not save the text changes! Save now?");
// Caption of the Command4 button and of the menu item, put back on the button after showGallery
// returns.
const QString kAllCards = QStringLiteral("All cards");

// Places in twips within the window's client area (9405 x 4770).
constexpr QSize kClientTwips{9405, 4770};
// Place within the main window, in twips, where the browser is shown every time.
constexpr QPoint kPlaceInMainWindow{1000, 500};

// One button: object name, caption, place in twips, font family, and a tooltip or nullptr for
// none.
struct ButtonRow
{
    const char *name;
    const char *text;
    QRect twips;
    const char *family;
    const char *toolTip;
};

// The order here does not matter: every button is looked up later by its object name.
const ButtonRow kButtons[] = {
    {"Command2", "Next card", {2640, 3840, 1575, 375}, "Tahoma", nullptr},
    {"Command3", "Previous", {4560, 3840, 975, 375}, "Tahoma", nullptr},
    {"Command6", "Save", {5880, 3840, 1455, 375}, "MS Sans Serif", nullptr},
    {"Command1", "Exit", {7680, 3840, 1455, 375}, "Tahoma", nullptr},
    {"Command7", "To the first", {2400, 4320, 1215, 375}, "MS Sans Serif", "Zur ersten Karte springen"},
    {"Command8", "To the last", {3840, 4320, 1215, 375}, "MS Sans Serif", "Zur letzten Karte springen"},
    {"Command5", "Add to Viewer", {5160, 4320, 2175, 375}, "Tahoma",
     "Karte und ihre Beschreibung in den Tarot-Viewer übertragen"},
    {"Command4", "All cards", {7440, 4320, 1815, 375}, "Tahoma", nullptr},
};

QRect pixels(const QRect &twips)
{
    return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

KeywordBrowser *KeywordBrowser::loaded()
{
    return Forms::find<KeywordBrowser>(kName);
}

// A browser already loaded is shown again at the same place without rereading its row. A new one
// opens the database first; on failure the error is shown over the "Startt" form, the window is
// deleted, the start page comes back and the result is nullptr.
KeywordBrowser *KeywordBrowser::showBrowser()
{
    const QPoint place = Twips::point(kPlaceInMainWindow.x(), kPlaceInMainWindow.y());
    if (KeywordBrowser *open = loaded()) {
        Forms::showChild(open, place);
        return open;
    }
    auto *browser = new KeywordBrowser;
    if (!browser->openConnection()) {
        QMessageBox::critical(Forms::find(QStringLiteral("Startt")), kTitle,
                              QStringLiteral("The tarot school cannot open your card database.\n\n%1")
                                  .arg(browser->m_notes.errorString()));
        // With m_closed set, closeEvent accepts at once without asking or returning to the start
        // page again.
        browser->m_closed = true;
        delete browser;
        Forms::ReturnToStartPage();
        return nullptr;
    }
    browser->fillFromRow();
    Forms::showChild(browser, place);
    // A child with a title bar and a close box, but no minimise or maximise box.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(browser->parentWidget())) {
        // setWindowFlags hides the frame, so it is sized, moved and shown again afterwards.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        frame->setWindowTitle(browser->windowTitle());
        frame->adjustSize();
        frame->move(place);
        frame->show();
    }
    browser->m_text->setFocus();
    return browser;
}

KeywordBrowser::KeywordBrowser()
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tarot school"));
    setAccessibleName(QStringLiteral("Tarot school"));

    // The window's own menu: "Add your own text" and "All cards".
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QAction *ownText = m_menuBar->addAction(QStringLiteral("Add your own text"));
    ownText->setObjectName(QStringLiteral("eint"));
    connect(ownText, &QAction::triggered, this, &KeywordBrowser::explainOwnText);
    QAction *allCards = m_menuBar->addAction(kAllCards);
    allCards->setObjectName(QStringLiteral("mnuAlle"));
    connect(allCards, &QAction::triggered, this, [] { CardGallery::showGallery(); });

    // The page has the fixed client size; the layout puts the menu bar above it, and the window is
    // later fixed at the layout's size hint.
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page"));
    page->setFixedSize(Twips::size(kClientTwips.width(), kClientTwips.height()));
    // The system's menu text colour (black in the usual schemes) as the ground.
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText));
    page->setPalette(pal);
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(page);

    auto *shape = new QFrame(page);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(Twips::rect(360, 360, 1785, 2970));
    shape->setStyleSheet(QStringLiteral("#Shape1 { background: white; border: 1px solid black; border-radius: 8px; }"));

    m_image = new QLabel(page);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(Twips::rect(480, 480, 1515, 2655));
    m_image->setFrameShape(QFrame::Box);
    m_image->setLineWidth(1);

    m_name = new QLabel(page);
    m_name->setObjectName(QStringLiteral("Label1"));
    m_name->setGeometry(Twips::rect(120, 3360, 2175, 615));
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setWordWrap(true);
    m_name->setFont(Twips::font(QStringLiteral("Arial"), 11.25, true));
    QPalette namePal = m_name->palette();
    namePal.setColor(QPalette::WindowText, Twips::color(0x0000FFFF));
    m_name->setPalette(namePal);

    auto *panel = new QLabel(page);
    panel->setObjectName(QStringLiteral("Label2"));
    panel->setGeometry(Twips::rect(2400, 240, 6975, 3495));
    panel->setFrameShape(QFrame::Box);
    QPalette panelPal = panel->palette();
    panelPal.setColor(QPalette::Window, panelPal.color(QPalette::Base)); // the page behind the text
    panel->setPalette(panelPal);
    panel->setAutoFillBackground(true);

    m_text = new QPlainTextEdit(page);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAccessibleName(QStringLiteral("Keywords and your notes"));
    m_text->setGeometry(Twips::rect(2520, 360, 6735, 3255));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setTabChangesFocus(true);
    m_text->setFont(Twips::font(QStringLiteral("Tahoma"), 11.25));
    // Loading a row fires textChanged too; m_filling skips that, so only edits mark the text
    // changed and enable Save.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_changed = true;
        m_save->setEnabled(true);
    });

    // Only m_save and m_allCards are kept as members; the other buttons are found by name when
    // they are connected.
    for (const ButtonRow &row : kButtons) {
        auto *b = new QPushButton(QString::fromUtf8(row.text), page);
        b->setObjectName(QString::fromLatin1(row.name));
        b->setGeometry(pixels(row.twips));
        b->setFont(Twips::font(QString::fromLatin1(row.family), 8.25, true));
        b->setAutoDefault(true); // Enter presses the focused button, as Space does
        if (row.toolTip)
            b->setToolTip(QString::fromUtf8(row.toolTip));
    }
    m_save = button("Command6");
    m_allCards = button("Command4");
    // Save starts disabled and is enabled by the first edit.
    m_save->setEnabled(false);
    // The platform's save key saves; Ctrl+PageDown and Ctrl+PageUp step to the next and previous
    // card.
    m_save->setShortcut(QKeySequence::Save);
    button("Command2")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    button("Command3")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(button("Command2"), &QPushButton::clicked, this, &KeywordBrowser::nextCard);
    connect(button("Command3"), &QPushButton::clicked, this, &KeywordBrowser::previousCard);
    connect(m_save, &QPushButton::clicked, this, &KeywordBrowser::save);
    connect(button("Command1"), &QPushButton::clicked, this, [this] { Forms::unload(this); });
    connect(button("Command7"), &QPushButton::clicked, this, &KeywordBrowser::firstCard);
    connect(button("Command8"), &QPushButton::clicked, this, &KeywordBrowser::lastCard);
    connect(button("Command5"), &QPushButton::clicked, this, &KeywordBrowser::addToViewer);
    connect(m_allCards, &QPushButton::clicked, this, &KeywordBrowser::showGallery);

    // Fixed to the layout's size hint: menu bar plus page.
    setFixedSize(sizeHint());
}

KeywordBrowser::~KeywordBrowser()
{
    // m_notes is closed here too, which covers a browser deleted without a close event, as after a
    // failed opening.
    m_notes.close();
}

QPushButton *KeywordBrowser::button(const char *name) const
{
    // Searches all children by object name; the kButtons names such as "Command6" are the keys.
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

QAction *KeywordBrowser::menuItem(const char *name) const
{
    // Menu actions are found by object name, "eint" or "mnuAlle".
    return m_menuBar->findChild<QAction *>(QString::fromLatin1(name));
}

bool KeywordBrowser::openConnection()
{
    // Opens the database at gDatabasePath with the password kept by SettingsStore; false makes
    // showBrowser give up.
    return m_notes.open(gDatabasePath, SettingsStore().databasePassword());
}

QString KeywordBrowser::editedText() const
{
    // The raw text keeps every character as typed (toPlainText would turn
    // no-break spaces into plain ones); only the paragraph marks become
    // line breaks again.
    QString text = m_text->document()->toRawText();
    // A text typed as "a", Enter, "b" comes back as "a\nb".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void KeywordBrowser::fillFromRow()
{
    m_filling = true;
    QString keywords = m_notes.keywords();
    // Stored "\r\n" breaks become "\n" before display, so each shows as a single line break.
    keywords.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(keywords);
    m_name->setText(m_notes.cardName());
    m_filling = false;
    // Whatever the load fired, the row now counts as unchanged and Save is disabled.
    m_changed = false;
    m_save->setEnabled(false);
    showPicture();
}

void KeywordBrowser::showPicture()
{
    // The picture is read again on every call and kept in m_picture, which addToViewer exports.
    m_picture = LoadCardPicture(m_notes.cardNumber());
    // Stretched to the label's contents rect at the device pixel ratio, so the box frame stays
    // visible around it.
    const QImage shown = ScaleCardToSlot(m_picture.image, m_image->contentsRect().size(), devicePixelRatioF(), CardFit::Stretch);
    m_image->setPixmap(QPixmap::fromImage(shown));
    m_image->setAccessibleName(m_notes.cardName());
    if (m_picture.isStandIn() && !m_pictureWarningShown) {
        m_pictureWarningShown = true; // once a window is enough
        QMessageBox::warning(this, kTitle, m_picture.error);
    }
}

bool KeywordBrowser::validate()
{
    // Returns false only when the user answers Yes and storing fails; callers then stay where they
    // are. No reloads the stored text and returns true, so nothing unsaved remains.
    if (!m_changed)
        return true;
    const auto answer = QMessageBox::question(this, kTitle, kAskSave, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return save();
    fillFromRow(); // the stored text comes back
    return true;
}

bool KeywordBrowser::save()
{
    if (!m_notes.save(editedText())) {
        // The change stays in the box and "Save" stays enabled: nothing is lost.
        QMessageBox::warning(this, kTitle, m_notes.errorString());
        return false;
    }
    // On success the text counts as stored: m_changed clears and Save is disabled again.
    m_changed = false;
    m_save->setEnabled(false);
    return true;
}

void KeywordBrowser::moveTo(KeywordNotes::Move move)
{
    // leavesRow tells, before anything is asked, whether the move would change rows at all.
    if (!m_notes.leavesRow(move)) {
        showPicture(); // at either end nothing moves and nothing is asked
        return;
    }
    if (!validate())
        return;
    m_notes.move(move);
    fillFromRow();
}

void KeywordBrowser::nextCard()
{
    moveTo(KeywordNotes::Move::Next);
}

void KeywordBrowser::previousCard()
{
    moveTo(KeywordNotes::Move::Previous);
}

void KeywordBrowser::firstCard()
{
    moveTo(KeywordNotes::Move::First);
}

void KeywordBrowser::lastCard()
{
    moveTo(KeywordNotes::Move::Last);
}

void KeywordBrowser::addToViewer()
{
    // The text as it stands, changes not yet stored included; no heading.
    ViewerExport::setTextSize(12);
    // Writes, in this order, blank lines, the picture, blank lines, the text and a line break at
    // text size 12, then shows the viewer minimised and brings this window back to the front.
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    ViewerExport::insertCardPicture(m_picture.image, ViewerExport::LineBreak::Without);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n") + editedText());
    ViewerExport::writeText(QStringLiteral("\r\n"));
    ViewerExport::showViewerMinimised();
    activateWindow();
}

void KeywordBrowser::showGallery()
{
    // The button reads "Just a moment!" while showGallery runs and goes back to "All cards" once
    // it returns.
    m_allCards->setText(QStringLiteral("Just a moment!"));
    CardGallery::showGallery();
    m_allCards->setText(kAllCards);
}

void KeywordBrowser::explainOwnText()
{
    QMessageBox::information(this, kTitle,
                             QStringLiteral("You can add your notice or comment in the text field. "
                                            "All text changes will be automatically saved!"));
}

void KeywordBrowser::closeEvent(QCloseEvent *event)
{
    // m_closed marks a browser already shut, as after a failed opening, so it closes without a
    // question.
    if (m_closed) {
        event->accept();
        return;
    }
    // A note that cannot be stored keeps the window open, unless the program ends.
    if (!validate() && !gAppClosing) {
        event->ignore();
        return;
    }
    // Marked closed before the connection closes, so a later close event does nothing more.
    m_closed = true;
    m_notes.close();
    // When the whole program is ending, no start page is brought back.
    if (!gAppClosing)
        Forms::ReturnToStartPage();
    event->accept();
}
