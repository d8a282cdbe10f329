#pragma once
// "预算付款明细窗": budgets with the payments charged to them below each, a
// budget opened and closed by its "+" / "-" cell or all at once, the payments
// narrowed to a range of settlement days.

#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

#include <QSet>

#include <functional>

class QCheckBox;
class QPushButton;

namespace orvia {
class TDBGrid;
class TDateEdit;
class TDialogFilterColumn;
} // namespace orvia

namespace orvia::modules::expenses {

class TViewVCA002Detail : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TViewVCA002Detail(QWidget* parent = nullptr);

    TDateEdit *DateFrom = nullptr, *DateTo = nullptr;
    QPushButton *BtnQuery = nullptr, *BtnExport = nullptr, *BtnField = nullptr;
    QCheckBox *CheckBoxExpandAll = nullptr, *CheckBoxShrinkAll = nullptr;
    TDBGrid* MainGrid = nullptr;
    TClientDataSet MainVQClientDataSet;
    // The budget opened when the window is shown.
    QString BudgetToOpen;

    // Reads the budgets and their payments; the budget to open is opened.
    void ShowBudgets(const QStringList& budgets);
    // "查询": the payments of the settlement days again (refused when the range is reversed); every budget closed.
    bool Query();
    // The current row's budget opened or closed (a payment row changes nothing).
    void ToggleBudget();
    void ExpandAll(bool open);
    // "导出": the grid to a sheet file the user names ("TestFile.xls" offered).
    void ExportRows();
    // "字段": the columns shown, the amounts offered as "数值字段"; the
    // toggle column stays first and the budget number shown.
    void ChooseColumns();
    QString LastMessage;
    // How the column chooser and the export run (tests answer them); empty: modally, through the save dialog.
    std::function<int(TDialogFilterColumn&)> RunColumns;
    std::function<void(TDBGrid&, const QString&)> RunExport;

private:
    struct Row {
        QString blNo, payBN;
        std::vector<Variant> values;
    };
    void fill(const QString& blNo, const QString& payBN);
    std::vector<Row> m_budgets, m_payments;
    QStringList m_list;
    QSet<QString> m_open;
    TDataSource m_source;
};

} // namespace orvia::modules::expenses
