#pragma once

#include <QLoggingCategory>

// Developers' diagnostics of the viewer: failed opens and saves, pictures
// that could not be placed.
Q_DECLARE_LOGGING_CATEGORY(lcViewer)
