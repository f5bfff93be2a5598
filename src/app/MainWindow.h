#pragma once

#include "StartPage.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QMdiArea;
class QMenu;
class StepTimer;

// The main window "Startt": the multiple-document frame with the start page,
// the menu bar and the four launch timers of the games. While a game runs it
// is in game mode (start page hidden, caption "Mirelune: <game>", some menus
// disabled) and, for the full-screen games, hidden.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // What the features of the program plug into the frame. An empty entry
    // leaves its offer disabled.
    struct Features
    {
        std::function<void(const QString &tableName)> showLayingTable; // "legKelt", "legZig", "legEnt", "legTag"
        std::function<bool(const QString &tableName)> isGameReady;      // the table's reading window exists
        std::function<void()> showCrossPrompt;       // "einfF" as a child window
        std::function<void()> showNamePrompt;        // "eingabe"
        std::function<void()> showTarotSchool;       // "lernen" as a child window
        std::function<void()> showFreeLayingTable;   // "frmDrag"
        std::function<void()> showSettings;          // "mojOrfen"
        std::function<void()> showViewer;            // "rtfViewer"
        std::function<void(int item)> showAbout;     // 0 About Tarot, 1 About the Programm, 2 Information, 3 Version number
        std::function<void()> enterOwnCards;         // a reading of the user's own cards
    };

    explicit MainWindow(const Features &features = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The load step: opens the shared database connection (unless it is
    // open already) and sets the background pictures. Returns false with
    // *error when the database cannot be opened.
    bool load(QString *error);

    // Whether the start page has been painted on screen yet.
    bool hasPainted() const { return m_painted; }

    StartPage *startPage() const { return m_startPage; }
    QMdiArea *mdiArea() const { return m_mdiArea; }

    // Starts an offer of the start page, as its click area or menu item does.
    void startOffer(StartPage::Offer offer);

public Q_SLOTS:
    // Leaves game mode: start page shown, caption "Mirelune", the game menus
    // enabled, the main window shown.
    void ReturnToStartPage();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QAction *addNamedAction(QMenu *menu, const QString &text, const char *name);
    StepTimer *addLaunchTimer(const char *name, const QString &tableName);
    void enterGameMode(const QString &game);
    void updateOfferAvailability();
    void layoutStartPage();
    // The sky behind the start page and around the windows of a game.
    void showSky();

    Features m_features;
    QMdiArea *m_mdiArea = nullptr;
    StartPage *m_startPage = nullptr;
    QMenu *m_mnuSpiel = nullptr;
    QAction *m_mnuManuell = nullptr;
    QAction *m_mnuMusik = nullptr;
    StepTimer *m_timer1 = nullptr;
    StepTimer *m_timer2 = nullptr;
    StepTimer *m_timer3 = nullptr;
    StepTimer *m_timer4 = nullptr;
    bool m_closing = false;
    bool m_painted = false; // the start page has been painted once
    bool m_frameHasSky = false; // the frame around the start page shows the sky
    std::optional<StartPage::Offer> m_lastOffer; // the keyboard comes back to it after the game
};
