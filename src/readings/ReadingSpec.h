#pragma once

#include "Quintessence.h"

#include <QList>
#include <QString>

#include <optional>

// The description of one game's reading: everything in which the games
// differ, written as data (the six rows are in Games.cpp). Reading (the model)
// draws and reads a reading by it, SpreadWindow builds its window from it,
// ReadingExport writes it into the Tarot-Viewer by its recipe.
//
// Places and sizes are in twips as the windows define them (15 twips to a
// pixel). Texts may hold the placeholders {first} and {second} (the two names
// of the relationship game), and export headers {subject}, {date} and
// {datetime}; they are replaced once, so a name that itself contains
// "{date}" stays as typed.
struct ReadingSpec
{
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool isEmpty() const { return width <= 0 || height <= 0; }
    };

    // A control of the window: its object name and place. An empty name
    // means the window has no such control.
    struct Control
    {
        const char *name = nullptr;
        Rect place;
        bool exists() const { return name && *name; }
    };

    struct Position
    {
        Control picture;             // the card image ("Image1", "Imag_0")
        Control frame;               // the rounded frame behind it ("Shape1_0")
        Control titleLabel;          // the title as a label beside the card
        Control textBox;             // the position's own text box
        // Text table by orientation value (1 .. orientationValues); one
        // entry when the table does not depend on the orientation.
        QList<const char *> tables;
        bool reversible = false;     // an orientation is drawn for this position
        bool crossing = false;       // lies across the card below it (turned a quarter)
        const char *title = "";      // the title, with placeholders
        const char *textPrefix = ""; // put before the database text, with placeholders
        const char *labelText = nullptr; // what the label shows when it is not the title
        // What the position is, for a screen reader and a tool tip, where
        // the window shows no title ("For 1" in the Deciding Match).
        const char *role = "";
        bool editable = false;       // the text box takes typing (and "Save" writes what was typed)
    };

    // How the reading is shown: one full-screen window (SpreadWindow), or the
    // Cross's two child windows of the main window, the cards in a cross
    // ("kreuz") beside their texts ("deutf").
    enum class Windows { FullScreen, CrossAndInterpretation };

    enum class Draw {
        DailyCard, // one orientation 1..3 and one card from the whole deck, no flags
        Cards,     // orientations of the reversible positions, then distinct free cards
    };

    // WholeReading: every position's title, card and text on one page.
    enum class Action { Save, Back, Quintessence, WholeReading };
    struct Button
    {
        Control control;
        const char *text;
        Action action;
    };

    // How "Save" writes the reading into the Tarot-Viewer.
    struct ExportRecipe
    {
        const char *header;        // written at size 14; asks the subject when it holds {subject}
        const char *lead;          // written at size 12 before the first card
        enum class Cards {
            EachWithText,          // picture, "\r\n\r\n", [title ": "] text, separator
            PictureRunThenText,    // all pictures in a run, each followed by "  ", then the joined text
        } cards = Cards::EachWithText;
        bool pictureLineBreak = true;  // "\r\n" between putting a picture in and its paste
        bool titles = true;            // "title: " before each text
        bool separatorAfterLast = false; // "\r\n" after the last card as after the others
        const char *tail = "";        // written after the cards
        QList<int> order = {};        // positions in the order written; empty: 1 .. N
    };

    // The joined reading text of the Celtic Cross: each title on its own
    // line, followed by the position's text.
    struct JoinedText
    {
        Control box;
    };

    const char *window;        // object name of the reading window
    const char *caption;       // its window title
    const char *table;         // the laying table that loads it
    Draw draw;
    int orientationValues;     // 3 for the daily card (3 reversed), else 2 (2 reversed)
    QList<Position> positions;
    QList<Button> buttons;
    std::optional<QuintessenceGame> quintessence;
    QList<const char *> backCloses;  // the windows "Back" closes, in order
    ExportRecipe exportRecipe;
    JoinedText joinedText = {};
    // Where the window says that a card picture could not be read.
    Control pictureNote = {"pictureNote", {1200, 8760, 9600, 180}};
    qreal labelPoints = 12;    // the labels' size (Tahoma bold, yellow)
    Windows windows = Windows::FullScreen;
    bool sky = true;           // the night sky behind the cards, else the plain window colour

    int count() const { return int(positions.size()); }
    QString objectName() const { return QString::fromLatin1(window); }
};
