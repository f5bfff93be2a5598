#include "AppFeatures.h"

namespace AppFeatures {

MainWindow::Features features()
{
    MainWindow::Features f;
    return f;
}

bool showIntro()
{
    return false;
}

} // namespace AppFeatures
