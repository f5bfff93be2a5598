#pragma once

#include "FreeLayingModel.h"

#include <QMainWindow>

class FreeLayingTable;
class FreeTableView;
class QAction;
class QTextEdit;
class StepTimer;

// Tells the program about every free laying table made, before its load step.
class FreeLayingTableAnnouncer : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void tableCreated(FreeLayingTable *table);
};

// The free laying table `frmDrag`: an ordinary window beside the main window
// on which 78 face-down cards are dealt into heaps along the top. The user
// drags cards and the keyword box with the left button and turns cards with
// the right (or middle) one: the 15 faces drawn when the window opens come up
// in order, whichever card is turned, and a turned card shows its keywords
// (the card's row of "stichworter", the user's notes included). Once "Add all
// cards and text to Viewer" is chosen, every look-up of a turned card's
// keywords also goes into the Tarot-Viewer.
//
// Like the laying tables, it announces its deal by signals and makes no sound
// of its own; the program attaches the deal sound and the music start
// (FreeTableSounds).
class FreeLayingTable : public QMainWindow
{
    Q_OBJECT
public:
    // "Draw Your Cards": loads and shows the table, or brings the loaded one forward.
    static FreeLayingTable *showTable();
    static FreeLayingTable *find();
    static FreeLayingTableAnnouncer *announcer();

    ~FreeLayingTable() override;

    const FreeLayingModel &model() const { return m_model; }
    FreeTableView *view() const { return m_view; }
    QTextEdit *keywordBox() const;
    bool isViewerExportOn() const { return m_viewerExport; }

    // The menu commands.
    void explain();          // mnuDeut
    void addToViewer();      // mnuView
    // Right (or middle) button on card `index`: down turns it, up shows its keywords.
    void turnCard(int index);
    void showKeywords(int index);

Q_SIGNALS:
    void cardDealt(int index);
    void dealFinished();
    void cardTurned(int index, int cardNumber);
    void unloading();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FreeLayingTable();
    void load();
    void dealTick();
    QAction *addMenuCommand(const QString &text, const char *name);

    FreeLayingModel m_model;
    FreeTableView *m_view = nullptr;
    StepTimer *m_dealTimer = nullptr;
    bool m_viewerExport = false;
    bool m_dealStarted = false;
    bool m_pictureWarningShown = false;
};
