/*
 * Plays the start-up intro, then shows the main window. The constructor builds eleven hidden
 * frames and cards, the logo and the music control, loads the deck pictures, and starts Timer1 and
 * Timer4. Each Timer1 tick reveals the next card; after the tenth it starts Timer2 and stops
 * itself. Timer2 swaps the cards for the logo and starts Timer3, whose tick hands over to the main
 * window, while Timer4 starts the tune. A mouse click or a key press hands over at once.
 */
#include "Intro.h"

#include "CardPicture.h"
#include "Forms.h"
#include "IntroPicture.h"
#include "MMControl.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "Timing.h"
#include "Twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>

#include <algorithm>

Q_LOGGING_CATEGORY(lcIntro, "mirelune.app.intro")

namespace {

constexpr int kCardCount = 11; // Image1(0) to Image1(10); card 0 is never shown

// Top-left corners of the card images in twips; each frame lies 120 twips
// left of and above its card. Cards 1 to 10 form an arc, low in the middle.
constexpr struct { int left, top; } kCardPlaces[kCardCount] = {
    {240, 240}, {480, 600}, {840, 1080}, {1440, 1560}, {1920, 1920}, {2760, 2040},
    {3480, 2040}, {4200, 1920}, {4680, 1560}, {5280, 1080}, {5880, 600},
};

QString indexed(const char *name, int k)
{
    // For example indexed("Shape1", 3) gives "Shape1_3".
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(k);
}

} // namespace

Intro *Intro::showIntro(QWidget *mainWindow)
{
    auto *intro = new Intro(mainWindow);
    Forms::centreOnScreen(intro);
    intro->show();
    intro->activateWindow(); // so that a key skips it, too
    return intro;
}

Intro::Intro(QWidget *mainWindow, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("anima"));
    setWindowTitle(QStringLiteral("Mirelune"));
    setAccessibleName(QStringLiteral("Mirelune intro"));
    setAccessibleDescription(QStringLiteral("Click or press a key to go to the start page."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(Twips::size(7695, 5070));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x0033242B));
    setPalette(pal);

    // Frames first, so each lies behind its card.
    for (int k = 0; k < kCardCount; ++k) {
        auto *frame = new IntroPicture(IntroPicture::Kind::Frame, this);
        frame->setObjectName(indexed("Shape1", k));
        // The frame is 240 twips wider and 250 taller than its card, so the card at (240, 240)
        // gets a frame from (120, 120), with 120 twips of border on three sides and 130 below.
        frame->setGeometry(Twips::rect(kCardPlaces[k].left - 120, kCardPlaces[k].top - 120, 1695, 2850));
        frame->hide();
        m_frames << frame;
    }
    // Cards come after the frames, so each card is stacked above its own frame.
    for (int k = 0; k < kCardCount; ++k) {
        auto *card = new IntroPicture(IntroPicture::Kind::Card, this);
        card->setObjectName(indexed("Image1", k));
        card->setGeometry(Twips::rect(kCardPlaces[k].left, kCardPlaces[k].top, 1455, 2600));
        card->hide();
        m_cards << card;
    }
    m_logo = new IntroPicture(IntroPicture::Kind::Logo, this);
    m_logo->setObjectName(QStringLiteral("Image2"));
    m_logo->setAccessibleName(QStringLiteral("Mirelune"));
    m_logo->setGeometry(Twips::rect(490, 1080, 7095, 2895));
    m_logo->setPicture(QImage(ProgramPaths::programFile(QStringLiteral("logo.png"))));
    m_logo->hide();

    // The tune plays whether or not the background music is on.
    m_music = new MMControl(this);
    m_music->setObjectName(QStringLiteral("MMControl1"));
    m_music->setNotify(false);
    m_music->setWait(true);
    m_music->setShareable(false);
    m_music->setDeviceType(QStringLiteral("sequencer"));
    m_music->setFileName(ProgramPaths::programFile(QStringLiteral("orfen.mid")));
    m_music->setCommand(QStringLiteral("open"));

    loadDeckPictures();

    // Only Timer1 and Timer4 start here; Timer2 and Timer3 are started by the steps before them.
    m_timer1 = new StepTimer("Timer1", Timing::kIntroReveal, false, this);
    m_timer2 = new StepTimer("Timer2", Timing::kIntroLogo, true, this);
    m_timer3 = new StepTimer("Timer3", Timing::kIntroEnd, true, this);
    m_timer4 = new StepTimer("Timer4", Timing::kIntroMusic, true, this);
    connect(m_timer1, &StepTimer::timeout, this, &Intro::revealNextCard);
    connect(m_timer2, &StepTimer::timeout, this, &Intro::showLogo);
    connect(m_timer3, &StepTimer::timeout, this, &Intro::handOver);
    connect(m_timer4, &StepTimer::timeout, this, [this] { m_music->setCommand(QStringLiteral("play")); });
    m_timer1->start();
    m_timer4->start();
}

StepTimer *Intro::timer(int number) const
{
    // Numbers 1 to 4 give the matching timer; any other number gives nullptr.
    switch (number) {
    case 1: return m_timer1;
    case 2: return m_timer2;
    case 3: return m_timer3;
    case 4: return m_timer4;
    }
    return nullptr;
}

void Intro::loadDeckPictures()
{
    QList<CardPicture> pictures;
    for (int k = 0; k < kCardCount; ++k)
        pictures << LoadCardPicture(k + 1, gDeckFolder);
    // Only the first picture that failed is named in the warning, even when several failed.
    const auto failed = std::find_if(pictures.cbegin(), pictures.cend(), [](const CardPicture &c) { return c.isStandIn(); });
    if (failed != pictures.cend()) {
        // A deck the program cannot show: say which picture, and go back to
        // the standard deck for this run and the next.
        const QString standardDeck = ProgramPaths::programFile(QStringLiteral("Bilder"));
        const bool wasStandard = QDir::cleanPath(gDeckFolder) == QDir::cleanPath(standardDeck);
        qCWarning(lcIntro) << "deck picture not loaded:" << failed->path << failed->error;
        SettingsStore settings;
        // The deck setting is cleared in every case, also when the deck that failed was already
        // the standard one.
        settings.write(QString::fromLatin1(SettingsStore::Bilder), QString());
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Mirelune"), failed->error, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("deckWarning"));
        box.setInformativeText(wasStandard
            ? QStringLiteral("Mirelune shows a drawn face for every card it cannot load.")
            : QStringLiteral("Mirelune goes back to its standard deck. You can choose another deck in the settings."));
        box.exec();
        // On the standard deck nothing is reloaded, so its failed cards keep the drawn faces from
        // LoadCardPicture; another deck is replaced by the standard one and loaded again.
        if (!wasStandard) {
            gDeckFolder = standardDeck;
            pictures.clear();
            for (int k = 0; k < kCardCount; ++k)
                pictures << LoadCardPicture(k + 1, gDeckFolder);
        }
    }
    for (int k = 0; k < kCardCount; ++k)
        m_cards.at(k)->setPicture(pictures.at(k).image);
}

void Intro::revealNextCard()
{
    ++m_revealCounter;
    // The counter goes up before the test, so it reveals indexes up to 10; the tick that takes it
    // past 10 shows nothing, starts Timer2 and stops Timer1.
    if (m_revealCounter > 10) {
        m_timer2->start();
        m_timer1->stop();
        return;
    }
    m_frames.at(m_revealCounter)->show();
    IntroPicture *card = m_cards.at(m_revealCounter);
    card->show();
    // repaint paints at once instead of waiting for the event loop, so each card is on screen on
    // its own tick.
    card->repaint();
}

void Intro::showLogo()
{
    for (int k = 0; k < kCardCount; ++k) {
        m_cards.at(k)->hide();
        m_frames.at(k)->hide();
    }
    m_logo->show();
    m_timer3->start();
}

void Intro::handOver()
{
    // Timer4 is not stopped, so when the intro is skipped early the tune still starts at its tick.
    m_timer1->stop();
    m_timer2->stop();
    m_timer3->stop();
    // Later calls only stop the timers again; the main window is shown just once.
    if (m_handedOver)
        return;
    m_handedOver = true;
    // Hidden, not unloaded: the tune plays on.
    hide();
    if (m_mainWindow)
        m_mainWindow->show();
}

void Intro::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press is not passed on to a parent widget; any button or key skips the
    // intro.
    event->accept();
    handOver();
}

void Intro::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    handOver();
}
