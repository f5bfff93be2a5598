/*
 * Keeps one hook in a function-local static, which setShowHook() replaces and show() calls
 * whenever one is set.
 */
#include "ProgramInfo.h"

namespace ProgramInfo {

namespace {
std::function<void(Page)> &showHook()
{
    static std::function<void(Page)> hook;
    return hook;
}
} // namespace

void show(Page page)
{
    if (showHook())
        showHook()(page);
}

void setShowHook(std::function<void(Page)> hook)
{
    showHook() = std::move(hook);
}

} // namespace ProgramInfo
