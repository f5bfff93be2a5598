#pragma once

#include <functional>

// The one call through which a laying table starts the background music at
// the end of the first deal of a program run. The settings window owns the
// music device; when it is created it installs the starter here (sending
// "play" to its device, loading itself unseen first when it is not loaded).
// Until a starter is installed, start() does nothing.
//
// The decision whether to start (gMusicOn, the "musakt" marker) stays with
// the caller; this is only the way to the device.
namespace BackgroundMusic {

using Starter = std::function<void()>;

void setStarter(Starter starter);
bool hasStarter();
void start();

} // namespace BackgroundMusic
