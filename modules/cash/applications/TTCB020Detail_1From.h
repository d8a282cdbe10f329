#pragma once
// "申请付款明细": the employees a payment application pays, each with an
// amount and a memo. Employees are chosen from a list, read from a workbook
// or filled down; the rows are written to a workbook ("申请付款明细", .xlsx)
// in which only the amounts and memos are open to change. A workbook read
// back is checked whole first: a row naming an unknown employee or an amount
// that is no number stops the import with every such row named, and the grid
// keeps what it had. On OK the rows with an amount above nothing, one per
// employee (amounts added, the last memo kept), are handed back with their
// total.

#include "framework/forms/TvqDialog.h"
#include "modules/cash/applications/TTCB020Rule.h"
#include "platform/core/Currency.h"

#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TTCB020Detail_1From : public TvqDialog {
    Q_OBJECT
public:
    enum CallerActions { ActPayDatail, ActPayDatailAppend };
    TTCB020Detail_1From(TADOConnection& connection, int callerAction, QWidget* parent = nullptr);

    // The application's rows: the pending ones when there are, else its saved ones.
    void Load(const QString& billNo, const TApplicationEmployeeRows& pending);
    QTableWidget* Grid() const { return m_grid; }
    // "选择员工": the employees chosen; those no longer chosen leave, new ones come with nothing.
    void ChooseEmployees(const QStringList& empNos);
    void DeleteRow(int row);
    // "下填": the amount of the row into it and every row below it.
    void FillDown(int row);
    // Rows as the grid shows them.
    TApplicationEmployeeRows GridRows() const;
    Currency GridTotal() const;

    // "导出" and "导入" with the file named; whether done (what failed is shown).
    bool ExportTo(const QString& fileName);
    bool ImportFrom(const QString& fileName);
    // "确定": stores the rows; whether the dialog may close with OK.
    bool Accept();
    const TApplicationEmployeeRows& Rows() const { return m_rows; }
    Currency Total() const { return m_total; }

    // Seams: the employee choice and the file names asked for.
    std::function<QStringList(const QStringList& shown)> chooseEmployees;
    std::function<QString(bool save)> chooseFile;

    static QString SheetPassword();

private:
    struct Employee {
        QString empNo, gh, empNm, deptNo, deptNm;
    };
    std::optional<Employee> employee(const QString& empNo) const;
    void appendRow(const TApplicationEmployeeRow& row);
    void showTotal();
    void tell(const QString& text);
    void phrase(int no);

    TADOConnection& m_connection;
    int m_caller;
    QString m_billNo;
    bool m_filling = false;
    QTableWidget* m_grid = nullptr;
    TApplicationEmployeeRows m_rows;
    Currency m_total;
};

} // namespace orvia::modules::cash
