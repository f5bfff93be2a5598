#include "Pieces.h"

// Each piece: an introduction of the accompaniment alone, a theme in two
// phrases (the second closing on the tonic), a contrasting middle part on
// another instrument that ends open on the dominant, the theme again with
// fuller scoring, and a slowing close on the tonic.
//
// General MIDI programs used (0-based): 0 piano, 8 celesta, 24 nylon guitar,
// 32 acoustic bass, 42 cello, 43 contrabass, 45 pizzicato strings, 46 harp,
// 48/49 string ensembles, 52 choir, 60 French horn, 68 oboe, 69 English horn,
// 73 flute, 89 warm pad.

namespace Pieces {

using namespace Arranger;

Piece intro()
{
    // D minor, slow, the celesta over a warm pad and harp: a question rather
    // than a tune, answered by the last chord.
    Piece p;
    p.fileName = "orfen.mid";
    p.title = "Orfen";
    p.tempo = 80;
    p.beatsPerBar = 4;
    p.tonic = 74; // D5
    p.mode = Mode::Minor;
    p.leads[0] = {8, 110, 70, 80};  // celesta
    p.leads[1] = {73, 80, 58, 80};  // flute
    p.pad = {89, 85, 64, 90};       // warm pad
    p.arp = {46, 90, 50, 80};       // harp
    p.bass = {42, 95, 64, 60};      // cello
    p.sections = {
        {"i", "", 0, 0, false, Pad | Arp | Bass, 56},
        {"i VI iv V",
         "5/1.5 4/.5 3/2 | 1/1 3/1 6-/2 | 4-/1.5 6-/.5 1/2 | 2/1 #7-/1 5-/2",
         0, 0, false, Pad | Arp | Bass, 66},
        {"i", "1/4", 0, 0, true, Pad | Arp | Bass, 62},
    };
    return p;
}

namespace {

Piece moonlitTide()
{
    // A minor, a slow waltz: flute over harp, the oboe in the middle part.
    Piece p;
    p.fileName = "01_Moonlit_Tide.mid";
    p.title = "Moonlit Tide";
    p.tempo = 80;
    p.beatsPerBar = 3;
    p.tonic = 69; // A4
    p.mode = Mode::Minor;
    p.leads[0] = {73, 105, 60, 70}; // flute
    p.leads[1] = {68, 100, 70, 70}; // oboe
    p.pad = {49, 80, 64, 90};       // slow strings
    p.arp = {46, 95, 48, 70};       // harp
    p.bass = {42, 95, 72, 60};      // cello
    const std::string a = "3/1.5 4/.5 5/1 | 6/2 5/1 | 7/2 5/1 | 4/1.5 2/.5 7-/1 | "
                          "1/1 3/1 5/1 | 6/1.5 5/.5 4/1 | 2/1.5 1/.5 #7-/1 | 1/3";
    const std::string a2 = "3/1.5 4/.5 5/1 | 6/1 1+/1 6/1 | 5/1.5 3/.5 5/1 | 7/2 4/1 | "
                           "6/1.5 5/.5 4/1 | 3/1.5 2/.5 1/1 | 2/1 #7-/1 5-/1 | 1/3";
    const std::string b = "3/1 5/1 7/1 | 2+/2 7/1 | 1+/1.5 7/.5 5/1 | 6/3 | "
                          "5/1 3/1 5/1 | 4/1 7/1 2+/1 | 1+/1.5 6/.5 4/1 | #7-/1 2/1 5/1";
    const std::string theme = "i VI III VII i iv V i";
    const std::string theme2 = "i VI III VII iv i V i";
    p.sections = {
        {"i VI iv V", "", 0, 0, false, Arp | Bass, 60},
        {theme, a, 0, 0, false, Arp | Bass, 70},
        {theme2, a2, 0, 0, false, Pad | Arp | Bass, 74},
        {"III VII i VI III VII iv V", b, 1, 0, false, Pad | Arp | Bass, 78},
        {theme, a, 0, 0, false, Pad | Arp | Bass, 74},
        {theme2, a2, 0, 0, true, Pad | Arp | Bass, 76, 0}, // flute and oboe in unison
        {"i VI iv V i:6", "5/2 3/1 | 6/1.5 5/.5 3/1 | 4/2 6/1 | 2/1.5 1/.5 #7-/1 | 1/6",
         0, 0, false, Pad | Arp | Bass, 66},
    };
    return p;
}

Piece hermitsLantern()
{
    // D dorian, unhurried: the English horn's theme over a guitar and a soft
    // choir, a flute for the brighter middle part.
    Piece p;
    p.fileName = "02_The_Hermits_Lantern.mid";
    p.title = "The Hermit's Lantern";
    p.tempo = 66;
    p.beatsPerBar = 4;
    p.tonic = 62; // D4
    p.mode = Mode::Dorian;
    p.leads[0] = {69, 110, 58, 70}; // English horn
    p.leads[1] = {73, 95, 72, 70};  // flute
    p.pad = {52, 70, 64, 95};       // choir
    p.arp = {24, 100, 76, 60};      // nylon guitar
    p.bass = {32, 100, 60, 50};     // acoustic bass
    const std::string head = "5/2 4/1 3/1 | 4/1.5 2/.5 4/1 6/1 | 5/1.5 3/.5 1/2 | 7-/1 2/1 4/2 | ";
    const std::string a = head + "3/1.5 5/.5 7/2 | 6/1.5 5/.5 4/2 | 2/1 3/1 5/2 | 1/4";
    const std::string a2 = head + "7/1.5 5/.5 3/2 | 4/1 6/1 1+/2 | 7/1.5 5/.5 4/1 2/1 | 1/4";
    const std::string b = "3/1 5/1 7/2 | 2+/1.5 7/.5 4/2 | 6/2 4/1 2/1 | 3/3 r/1 | "
                          "5/1 7/1 1+/1 7/1 | 2+/2 7/2 | 4/1 6/1 1+/2 | 5/2 #7/2";
    p.sections = {
        {"i IV i IV", "", 0, 0, false, Arp | Bass, 60},
        {"i IV i VII III IV v i", a, 0, 0, false, Arp | Bass, 72},
        {"i IV i VII III IV VII i", a2, 0, 0, false, Pad | Arp | Bass, 74},
        {"III VII IV i III VII IV V", b, 1, 1, false, Pad | Arp | Bass, 76},
        {"i IV i VII III IV VII i", a2, 0, 0, true, Pad | Arp | Bass, 74},
        {"i IV VII IV i:8", "5/2 3/2 | 4/2 6/2 | 7-/2 2/2 | 6-/4 | 1/8", 0, 0, false, Pad | Arp | Bass, 64},
    };
    return p;
}

Piece starOverWater()
{
    // G major, a light waltz: celesta and piano, the cello singing the
    // middle part in its tenor.
    Piece p;
    p.fileName = "03_Star_over_Water.mid";
    p.title = "Star over Water";
    p.tempo = 92;
    p.beatsPerBar = 3;
    p.tonic = 67; // G4
    p.mode = Mode::Major;
    p.leads[0] = {8, 115, 70, 80};  // celesta
    p.leads[1] = {42, 105, 56, 70}; // cello
    p.pad = {89, 75, 64, 90};       // warm pad
    p.arp = {0, 85, 60, 60};        // piano
    p.bass = {45, 100, 64, 50};     // pizzicato strings
    const std::string a = "5/2 3/1 | 1+/2 7/1 | 6/1.5 5/.5 4/1 | 5/3 | "
                          "3/1 5/1 1+/1 | 7/2 5/1 | 4/1 6/1 1+/1 | 2+/1.5 1+/.5 7/1";
    const std::string a2 = "5/2 3/1 | 1+/2 7/1 | 6/1 4/1 2/1 | 5/1 7/1 2+/1 | "
                           "1+/1.5 6/.5 4/1 | 5/2 3/1 | 2/1 5-/1 7-/1 | 1/3";
    const std::string b = "6/2 7/1 | 7/1 5/1 3/1 | 4/2 6/1 | 5/3 | "
                          "3/1 6/1 1+/1 | 2+/2 1+/1 | 7/1.5 6/.5 5/1 | 5/2 r/1";
    p.sections = {
        {"I vi IV V", "", 0, 0, false, Arp | Bass, 58},
        {"I vi IV V I iii IV V", a, 0, 0, false, Arp | Bass, 70},
        {"I vi ii V IV I V I", a2, 0, 0, false, Pad | Arp | Bass, 72},
        {"vi iii IV I vi ii V7 V", b, 1, -1, false, Pad | Arp | Bass, 78},
        {"I vi IV V I iii IV V", a, 0, 0, false, Pad | Arp | Bass, 72},
        {"I vi ii V IV I V I", a2, 0, 0, false, Pad | Arp | Bass, 74},
        {"IV I IV V I:6", "1+/3 | 5/3 | 6/1.5 5/.5 4/1 | 2/3 | 1/6", 0, 0, false, Pad | Arp | Bass, 64},
    };
    return p;
}

Piece wheelOfSeasons()
{
    // E minor, slow and grave: the piano's theme over strings and harp, the
    // French horn in the middle part.
    Piece p;
    p.fileName = "04_Wheel_of_Seasons.mid";
    p.title = "Wheel of Seasons";
    p.tempo = 63;
    p.beatsPerBar = 4;
    p.tonic = 64; // E4
    p.mode = Mode::Minor;
    p.leads[0] = {0, 90, 60, 60};   // piano
    p.leads[1] = {60, 64, 70, 70};  // French horn (loud in the soundfont)
    p.pad = {48, 80, 64, 90};       // strings
    p.arp = {46, 80, 44, 70};       // harp
    p.bass = {43, 86, 70, 60};      // contrabass
    const std::string head = "1/1 3/1 5/2 | 6/1.5 5/.5 4/2 | 4/1 2/1 7-/2 | 3/1 5/1 7/2 | ";
    const std::string a = head + "1+/2 7/1 6/1 | 6/1 4/1 1/2 | 2/1 #7-/1 5-/2 | 1/4";
    const std::string a2 = head + "1+/1 3+/1 1+/1 6/1 | 6/1 1+/1 6/1 4/1 | 5/1 4/1 2/1 #7-/1 | 1/4";
    const std::string b = "5/2 3/2 | 4/1 7/1 4/2 | 3/1.5 1/.5 6-/2 | 7-/1 3/1 5/2 | "
                          "6/1.5 1+/.5 6/2 | 7/1 6/1 4/2 | 5/2 3/2 | 2/4";
    p.sections = {
        {"i iv VII III", "", 0, 0, false, Arp | Bass, 58},
        {"i iv VII III VI iv V i", a, 0, 0, false, Arp | Bass, 70},
        {"i iv VII III VI iv V7 i", a2, 0, 0, false, Pad | Arp | Bass, 72},
        {"III VII VI III iv VII III V", b, 1, 0, false, Pad | Arp | Bass, 70},
        {"i iv VII III VI iv V7 i", a2, 0, 0, false, Pad | Arp | Bass, 72},
        {"VI iv V i:8", "1+/2 7/1 6/1 | 6/2 4/2 | #7-/2 2/2 | 1/8", 0, 0, false, Pad | Arp | Bass, 62},
    };
    return p;
}

Piece silverCups()
{
    // F major, flowing: the oboe over piano and strings, the flute in the
    // middle part and doubling the last theme.
    Piece p;
    p.fileName = "05_Silver_Cups.mid";
    p.title = "Silver Cups";
    p.tempo = 76;
    p.beatsPerBar = 4;
    p.tonic = 65; // F4
    p.mode = Mode::Major;
    p.leads[0] = {68, 105, 58, 70}; // oboe
    p.leads[1] = {73, 100, 72, 70}; // flute
    p.pad = {48, 75, 64, 90};       // strings
    p.arp = {0, 85, 64, 60};        // piano
    p.bass = {32, 100, 64, 50};     // acoustic bass
    const std::string head = "5/1.5 6/.5 5/1 3/1 | 2/2 7-/1 5-/1 | 6-/1 1/1 3/1 6/1 | 5/2 4/2 | ";
    const std::string a = head + "3/1 5/1 1+/2 | 6/1.5 5/.5 4/1 2/1 | 2/1 7-/1 5-/1 7-/1 | 1/4";
    const std::string a2 = head + "6/1.5 5/.5 4/1 1/1 | 3/2 5/2 | 5/1 4/1 2/1 7-/1 | 1/4";
    const std::string b = "6/2 5/1 3/1 | 3/1 5/1 7/2 | 1+/2 6/1 4/1 | 5/3 r/1 | "
                          "6/1 1+/1 3+/1 1+/1 | 2+/2 6/1 4/1 | 5/1 7/1 2+/1 7/1 | 4+/2 2+/1 7/1";
    p.sections = {
        {"I vi IV V", "", 0, 0, false, Arp | Bass, 60},
        {"I V vi IV I ii V I", a, 0, 0, false, Arp | Bass, 70},
        {"I V vi IV IV I V7 I", a2, 0, 0, false, Pad | Arp | Bass, 72},
        {"vi iii IV I vi ii V V7", b, 1, 0, false, Pad | Arp | Bass, 76},
        {"I V vi IV IV I V7 I", a2, 0, 0, true, Pad | Arp | Bass, 74},
        {"IV I ii V I:8", "6/2 4/2 | 3/2 5/2 | 4/2 2/2 | 7-/2 2/2 | 1/8", 0, 0, false, Pad | Arp | Bass, 64},
    };
    return p;
}

} // namespace

std::vector<Piece> background()
{
    return {moonlitTide(), hermitsLantern(), starOverWater(), wheelOfSeasons(), silverCups()};
}

} // namespace Pieces
