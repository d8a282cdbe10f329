#pragma once
// What the product and system help pages offer to switch: the systems that
// may be stopped, the switches and functions the user configures, each as a
// help label (key, state, kind "1" system, "2" switch, "0" function); and the
// switch window and configuration document they open.

#include "modules/help/HelpLabelLayout.h"

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

class THelpLabel;

// The product page's: its top-level systems that may be stopped, the user's
// switches, and the functions of the product's one system (when it has one).
QList<THelpLabelRow> LoadProductConfigurables(TADOConnection& connection, const QString& productNo, const QString& currentSysNo);
// The system page's: its functions, and its sub-systems that may be stopped.
QList<THelpLabelRow> LoadSystemConfigurables(TADOConnection& connection, const QString& sysNo, const QString& productNo);

// The switch window on the label's item; true when something was switched.
bool OpenFunctionSwitch(QWidget* owner, const THelpLabel& label);

// The must-know document "38" on the configuration of systems and functions.
bool HasConfigurationDocument(TADOConnection& connection);
void ShowConfigurationDocument(QWidget* owner);

} // namespace orvia::help
