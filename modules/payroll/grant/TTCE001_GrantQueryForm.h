#pragma once
// "未发查询窗": every income row that may be granted — not granted, of an
// approved bill, with a positive amount, not a split row. The user ticks rows
// and grants them at once; rows without a grant month take the one he is asked.

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
}

namespace orvia::modules::payroll {

class TTCE001_GrantQueryForm : public QDialog {
    Q_OBJECT
public:
    TTCE001_GrantQueryForm(TADOConnection& connection, const QString& caption, bool canGrant, QWidget* parent = nullptr);

    // Opens the window: the departments and the kinds of the income offered (built once), then the rows
    // offered under the filters; false when there are none.
    bool Load();
    // Reads the rows offered again under the filters, the kind and the department chosen.
    bool Query();
    // The IncomeID of each listed row, in list order.
    QStringList ListedIds() const;
    // Ticks the listed row of an income ID, as a click in its check column does.
    void Tick(const QString& incomeId, bool ticked = true);
    // "发放": the ticked rows and their counter rows.
    void Grant();

    // Asks the grant month of rows that have none; nothing when cancelled.
    std::function<std::optional<QDate>()> AskGrantMonth;

    QTableWidget* Rows = nullptr;
    QPushButton* btnSave = nullptr;
    // Ticks every row, or beyond 500 the first 500 when the user agrees.
    QCheckBox* IfCheckAll = nullptr;
    QLabel *RecordCount = nullptr, *Footer = nullptr;
    // The filter bar, each change read again: grant month, granting companies, business days.
    TDateEdit* dtGrant = nullptr;
    QListWidget* GrantComNo = nullptr;
    TDateEdit *OperationDtFrom = nullptr, *OperationDtTo = nullptr;
    // The left side ("隐藏类别"/"显示类别"): "收入种类导航", a row per kind with the total offered
    // ("全部" first), and "部门导航", the departments under a root.
    QWidget* Side = nullptr;
    QListWidget* KindNavigator = nullptr;
    QTreeWidget* DeptTree = nullptr;

private:
    QStringList withCounterRows(const QStringList& ids) const;
    void fillDepartments();
    void fillCompanies();
    void fillKinds();
    bool loaded_ = false;

    TADOConnection& connection_;
};

} // namespace orvia::modules::payroll
