#include "BackgroundMusic.h"

namespace BackgroundMusic {

namespace {
Starter &starter()
{
    static Starter installed;
    return installed;
}
} // namespace

void setStarter(Starter newStarter)
{
    starter() = std::move(newStarter);
}

bool hasStarter()
{
    return bool(starter());
}

void start()
{
    // A copy, so a starter that replaces itself while it runs stays valid.
    if (const Starter run = starter())
        run();
}

} // namespace BackgroundMusic
