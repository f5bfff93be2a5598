#include "Timing.h"

#include <QString>

#include <cmath>

namespace Timing {

double timeScale()
{
    static const double scale = [] {
        bool ok = false;
        const double v = qEnvironmentVariable("MIRELUNE_TIME_SCALE").toDouble(&ok);
        return (ok && v > 0.0 && std::isfinite(v)) ? v : 1.0;
    }();
    return scale;
}

int interval(int milliseconds)
{
    const double scale = timeScale();
    if (scale == 1.0)
        return milliseconds;
    return qMax(1, int(std::lround(milliseconds / scale)));
}

} // namespace Timing
