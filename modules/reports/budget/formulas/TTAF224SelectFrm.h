#pragma once
// "公式选择窗" (TTAF224SelectFrm): a get-data function of TAF224 chosen in a
// filtered grid, then its parameters set in "设置公式参数"; the picker
// closes with OK only once the call has a display text.

#include "modules/reports/budget/formulas/TvqExpressSetForm.h"

class QLineEdit;
class QTableWidget;

namespace orvia::modules::budget {

class TvqExprEditForm;

class TTAF224SelectFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF224SelectFrm(QWidget* parent = nullptr);

    QString ReportNo;
    // After OK: the chosen code and name, and the call's display text.
    QString Code, Name, Display;

    // "确定" on the current row (or the row double-clicked).
    void TakeRow(int row);
    // Runs the parameter editor (tests answer it); empty: shown modally.
    std::function<int(TvqExprEditForm&)> runParameters;

    QLineEdit* FilterEdit = nullptr;
    QTableWidget* Grid = nullptr;

protected:
    void FormCreate() override;

private:
    void applyFilter();
};

// The editor's default choices: the function picker and the parameter editor.
std::optional<FormulaChoices::Function> ChooseFunction(QWidget* parent, TvqDM* dm, const QString& report);
std::optional<QString> EditFunctionParameters(QWidget* parent, TvqDM* dm, const QString& report, const QString& call);

} // namespace orvia::modules::budget
