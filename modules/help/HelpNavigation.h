#pragma once
// Leaving the help for the program: opening the object a help page is about
// in the main window, as its menu entry would.

#include <QString>

#include <functional>

class QWidget;

namespace orvia {
class TObjectFlowViewForm;
class TvqRootForm;
}

namespace orvia::help {

// Opens the object's module window in the main window that holds `from`;
// nothing when the object has no bill kind or there is no main window.
void OpenObjectOfHelp(QWidget* from, int objectNo, const QString& name);

// "进入系统": the system in the main window's system menu; a stopped system
// (one that may be stopped) is not entered, phrase 8216 says so.
void EnterSystemOfHelp(TvqRootForm* from, const QString& sysNo, const QString& name);

// What a system page's flow chart does with an element the user opens: a
// system (kind 3) or an object (kind 2) goes to its page through `navigate`
// (an object not in use after asking, phrase 8207, where `askForObjects`),
// a flow link (kind 4) opens that flow's chart.
void RouteFlowElements(TObjectFlowViewForm& chart, TvqRootForm& page,
                       std::function<void(int kind, const QString& code, const QString& name)> navigate, bool askForObjects);

// The program's main window ("MainForm"); null when there is none.
QWidget* HelpMainWindow();
// Runs the main window's action of that name ("ActSysFunCfg", "ActShowBuildMnue", ...); false when it has none.
bool RunMainWindowAction(const QString& name);

} // namespace orvia::help
