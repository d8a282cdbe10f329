#pragma once
// The windows the set-up windows open that other folders of the module
// provide: the formula editor, the item and structure imports and the
// report's formula set-up. A provider
// registers its window here once at start; a window asks here when it needs
// one, so the set-up windows do not depend on how the editors are built.
// Without a provider the action that would open it stays disabled.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace orvia {
class TDataSet;
class TvqDM;
} // namespace orvia

namespace orvia::modules::budget {

// Formula kinds as the editor takes them.
enum class FormulaKind { Row = 1, Column = 2, Cell = 3 };

struct FormulaEditRequest {
    QString reportNo;
    FormulaKind kind = FormulaKind::Cell;
    QString key;         // the item number (row), item,name,column,label (cell), or empty
    TDataSet* names = nullptr; // the names the formula may use (items, columns or functions)
    QString formula;     // the stored formula the editor starts from
    QString caption;     // the editor's caption, empty for its own
    QString information; // LbInfomation
    // SetSourceBoxes: which of the four source boxes the editor offers.
    bool cellBox = false, rowBox = false, columnBox = false, manualBox = false;
    bool hideCheckButton = false;   // Button1
    bool hideFunctionPanel = false; // VQ_BtnPanel_1
};

struct FormulaEditResult {
    QString expression; // GetExpression
    // The editor's source boxes as the user left them (CheckBox_1 .. CheckBox_4).
    bool cell = false, row = false, column = false, manual = false;
};

// Shows the editor modally; the result when closed with OK.
using FormulaEditor = std::function<std::optional<FormulaEditResult>(QWidget* parent, TvqDM& dm, const FormulaEditRequest&)>;

// A modal window for one report (imports, formula set-up): true when it closed with OK.
using ReportWindow = std::function<bool(QWidget* parent, TvqDM& dm, const QString& reportNo, const QString& reportName)>;

namespace windows {
inline const QString ItemImport = QStringLiteral("TTAF221ImportForm");
inline const QString StructureImport = QStringLiteral("TTAF220_ImportDlg");
inline const QString FormulaSetup = QStringLiteral("TTAF220_SetExprForm");
} // namespace windows

void SetFormulaEditor(FormulaEditor editor);
const FormulaEditor& GetFormulaEditor();
// By the window's class name (windows::…); the first registration of a name is kept.
void RegisterReportWindow(const QString& name, ReportWindow window);
const ReportWindow* FindReportWindow(const QString& name);

} // namespace orvia::modules::budget
