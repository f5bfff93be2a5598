/*
 * The window around one model and its view. showTable makes the single table, announces it, loads
 * its faces and back, then shows it. The first showEvent starts the deal timer, whose ticks ask
 * the model for cards and repaint them. The view's turn press goes to turnCard, which asks the
 * model for the face and loads its picture. The release goes to showKeywords, which fills the
 * keyword box and, once the viewer export is on, copies the entry to the viewer. Closing stops the
 * deal and resets its counter.
 */
#include "FreeLayingTable.h"

#include "CardPicture.h"
#include "Forms.h"
#include "FreeTableView.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "Twips.h"
#include "ViewerExport.h"

#include <QAction>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextEdit>

Q_LOGGING_CATEGORY(lcFreeLay, "mirelune.freelay")

namespace {

const QString kCaption = QStringLiteral("Mirelune");

} // namespace

FreeLayingTable::FreeLayingTable()
    : QMainWindow(nullptr)
{
    // find() looks the window up by this object name, so showTable brings an open table forward
    // instead of making a second one.
    setObjectName(QStringLiteral("frmDrag"));
    setWindowTitle(QStringLiteral("Manuell legen"));
    // The window, with its model and drawn faces, is freed when it closes.
    setAttribute(Qt::WA_DeleteOnClose);

    m_view = new FreeTableView(&m_model, this);
    setCentralWidget(m_view);
    connect(m_view, &FreeTableView::turnPressed, this, &FreeLayingTable::turnCard);
    connect(m_view, &FreeTableView::turnReleased, this, &FreeLayingTable::showKeywords);

    QAction *deut = addMenuCommand(QStringLiteral("What should I do?"), "mnuDeut");
    deut->setShortcut(QKeySequence::HelpContents);
    connect(deut, &QAction::triggered, this, &FreeLayingTable::explain);
    QAction *view = addMenuCommand(QStringLiteral("Add all cards and text to Viewer"), "mnuView");
    connect(view, &QAction::triggered, this, &FreeLayingTable::addToViewer);
    QAction *end = addMenuCommand(QStringLiteral("Exit"), "mnuEnd");
    end->setShortcut(QKeySequence::Close);
    connect(end, &QAction::triggered, this, [this] { Forms::unload(this); });

    // The table area itself gets the window's 11910 x 8340 twips, so that the
    // keyword box near its bottom edge shows in full below the menu bar.
    const QSize area = Twips::size(FreeLayout::kWindowTwips.width(), FreeLayout::kWindowTwips.height());
    // The menu bar's height is added so the table area itself keeps the full twips size.
    resize(area.width(), area.height() + menuBar()->sizeHint().height());

    m_dealTimer = new StepTimer("Timer1", Timing::kDealTick, false, this);
    connect(m_dealTimer, &StepTimer::timeout, this, &FreeLayingTable::dealTick);
}

FreeLayingTable::~FreeLayingTable() = default;

QAction *FreeLayingTable::addMenuCommand(const QString &text, const char *name)
{
    QAction *action = menuBar()->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // The window's shortcuts work wherever the focus is inside it.
    action->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window as well as to the menu bar so its shortcut fires under the
    // window shortcut context.
    addAction(action);
    return action;
}

FreeLayingTableAnnouncer *FreeLayingTable::announcer()
{
    // A function-local static lives for the whole run and exists before any table, so connections
    // made to it early reach every table created later.
    static FreeLayingTableAnnouncer announcer;
    return &announcer;
}

FreeLayingTable *FreeLayingTable::find()
{
    return Forms::find<FreeLayingTable>(QStringLiteral("frmDrag"));
}

FreeLayingTable *FreeLayingTable::showTable()
{
    FreeLayingTable *table = find();
    if (!table) {
        table = new FreeLayingTable();
        Forms::centreOnScreen(table);
        // Announced before load and show, so anything attached to the table is connected before
        // the first showEvent starts the deal and the first cardDealt is sent.
        Q_EMIT announcer()->tableCreated(table);
        table->load();
    }
    table->show();
    table->raise();
    table->activateWindow();
    return table;
}

QTextEdit *FreeLayingTable::keywordBox() const
{
    return m_view->keywordBox();
}

// ---------------------------------------------------------------- load and deal

void FreeLayingTable::load()
{
    m_model.drawFaces();
    const QString backFile = ProgramPaths::programFile(QStringLiteral("ruecken.png"));
    const QImage back(backFile);
    // An unreadable back only logs a warning. The view then paints its own plain back.
    if (back.isNull())
        qCWarning(lcFreeLay) << "The card back" << backFile << "cannot be read; plain backs are shown";
    m_view->setCardBack(back);
}

void FreeLayingTable::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The deal begins with the first tick once the window is on screen.
    if (!m_dealStarted) {
        m_dealStarted = true;
        m_dealTimer->start();
    }
}

void FreeLayingTable::dealTick()
{
    // One card a tick, or several under reduced motion.
    for (int step = 0; step < Timing::cardsPerTick(); ++step) {
        const int dealt = m_model.dealTick();
        // Once the model returns -1 the timer stops, so dealFinished is sent once and the rest of
        // the loop is skipped.
        if (dealt < 0) {
            m_dealTimer->stop();
            Q_EMIT dealFinished();
            return;
        }
        // The model reveals cards 0 and 1 on the same tick, so both need repainting.
        if (dealt == 1)
            m_view->updateCard(0);
        m_view->updateCard(dealt);
        Q_EMIT cardDealt(dealt);
    }
}

void FreeLayingTable::closeEvent(QCloseEvent *event)
{
    m_dealTimer->stop();
    // After this, isDealFinished reports false again.
    m_model.resetDealCounter();
    Q_EMIT unloading();
    event->accept();
}

// ---------------------------------------------------------------- turning and keywords

void FreeLayingTable::turnCard(int index)
{
    switch (m_model.turn(index)) {
    case FreeLayingModel::Turn::AlreadyFaceUp:
        return;
    // This message box comes up again on every attempt past the limit, because the model counts
    // each attempt.
    case FreeLayingModel::Turn::LimitReached: {
        QMessageBox box(QMessageBox::Warning, kCaption, QStringLiteral("Sie dürfen nur bis zu 15 Karten drehen!"),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("turnLimitMessage"));
        box.exec();
        return;
    }
    case FreeLayingModel::Turn::Turned:
        break;
    }
    const int cardNumber = m_model.faceOf(index);
    // Kept at the size it is shown: fifteen full pictures of a large deck
    // would take gigabytes.
    const QSize shown = (QSizeF(FreeLayingModel::cardSize()) * m_view->devicePixelRatioF()).toSize();
    const CardPicture picture = LoadCardPicture(cardNumber, gDeckFolder, shown);
    m_view->setFace(index, picture.image);
    Q_EMIT cardTurned(index, cardNumber);
    // The flag keeps this warning to one showing per window, however many cards are turned.
    if (picture.isStandIn() && !m_pictureWarningShown) {
        // Once per window: the stand-in faces speak for the other cards.
        m_pictureWarningShown = true;
        QMessageBox box(QMessageBox::Warning, kCaption, picture.error, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("pictureMessage"));
        box.exec();
    }
}

void FreeLayingTable::showKeywords(int index)
{
    const int cardNumber = m_model.faceOf(index);
    // A face-down card has no keywords. This is the case after an attempt past the limit, so the
    // box keeps its earlier text.
    if (cardNumber == 0)
        return;
    QTextEdit *box = keywordBox();
    // value(0) gives an empty string when the card has no keyword entry.
    box->setPlainText(gDatabase.keywordsOfCard(cardNumber).value(0));
    box->show();
    // Nothing is written to the viewer until addToViewer has run.
    if (!m_viewerExport)
        return;
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    // The journal keeps the full picture, so that prints are sharp: it is
    // read again for the moment it takes to put it there.
    ViewerExport::insertCardPicture(LoadCardPicture(cardNumber).image, ViewerExport::LineBreak::Without);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n") + box->toPlainText());
    ViewerExport::writeText(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------- menu

void FreeLayingTable::explain()
{
    const QString text = QStringLiteral("If you right-click you turn the card and see its meening. You move ")
        + QStringLiteral("your card with left-mouse pressed. ")
        + QStringLiteral("You see allways the meaning of the last card in the text field. ")
        + QStringLiteral("If you want to save your cards and ther meanings, you should first start the viewer.");
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("explanationMessage"));
    box.exec();
}

void FreeLayingTable::addToViewer()
{
    // No shown code turns the flag off, so the export stays on for the rest of this window's life.
    m_viewerExport = true;
    ViewerExport::setTextSize(12);
    ViewerExport::showViewerMinimised();
}
