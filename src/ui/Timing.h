#pragma once

// Every timer interval of the program goes through here. MIRELUNE_TIME_SCALE
// (a factor, default 1) divides them all, so tests can run the animations
// quickly; with it unset the intervals are exactly the nominal ones.
namespace Timing {

double timeScale();
int interval(int milliseconds);

} // namespace Timing
