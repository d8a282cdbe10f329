#pragma once
// Saves a picture of a widget as PNG under the screens folder of the build
// (ORVIA_SCREENS_DIR in the environment overrides it). Works offscreen
// (QT_QPA_PLATFORM=offscreen) and under Xvfb.

#include <QString>

class QWidget;

namespace orvia {

QString screensDirectory();
// Returns the path written; throws orvia::Exception when it cannot be saved.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace orvia
