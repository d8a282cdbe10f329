#pragma once
// "报表模板选择" and the export of the templates ticked in it, shared by the
// statements' exchange window and the item window.

#include "modules/statements/exchange/TReportInputOutRule.h"

#include <functional>
#include <vector>

class QWidget;

namespace orvia::modules::statements {

// Answers the choice in place of the window (tests); false to stop.
using TemplateChoice = std::function<bool(std::vector<TStatementTemplate>& templates)>;

// Every template ticked first; false when none is left ticked or the user cancelled.
bool ChooseStatementTemplates(QWidget* owner, std::vector<TStatementTemplate>& templates, const QString& title, const TemplateChoice& answer);
// The choice, the file (.xlsx, proposed as `defaultName`) and the workbook
// in `mode` (0 blank, 1 the engine's period), then "导出成功。"; false when stopped.
bool ExportStatementWorkbook(QWidget* owner, TReportInputOutRule& engine, std::vector<TStatementTemplate> templates, const QString& defaultName, int mode,
                             const TemplateChoice& answer);

} // namespace orvia::modules::statements
