#pragma once

#include "Arranger.h"

#include <vector>

// The program's own music, written for it.
namespace Pieces {

// "orfen.mid": the tune of the intro.
Arranger::Piece intro();

// The background pieces of "Klang/Merrow", in playing order.
std::vector<Arranger::Piece> background();

} // namespace Pieces
