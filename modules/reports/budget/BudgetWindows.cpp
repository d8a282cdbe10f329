/*
 * Holds one formula editor and a table of report windows in a function-local static, built on
 * first use. Names are upper-cased on both registering and finding, so lookup ignores case.
 */
#include "modules/reports/budget/BudgetWindows.h"

#include <QHash>

namespace orvia::modules::budget {

namespace {

struct Providers {
    FormulaEditor editor;
    QHash<QString, ReportWindow> windows;
};

Providers& providers()
{
    static Providers p;
    return p;
}

} // namespace

void SetFormulaEditor(FormulaEditor editor) { providers().editor = std::move(editor); }
const FormulaEditor& GetFormulaEditor() { return providers().editor; }

void RegisterReportWindow(const QString& name, ReportWindow window)
{
    const QString key = name.toUpper();
    if (!providers().windows.contains(key)) providers().windows.insert(key, std::move(window));
}

const ReportWindow* FindReportWindow(const QString& name)
{
    const auto it = providers().windows.constFind(name.toUpper());
    // The pointer leads into the hash itself, so use it before the next registration.
    return it == providers().windows.cend() ? nullptr : &*it;
}

} // namespace orvia::modules::budget
