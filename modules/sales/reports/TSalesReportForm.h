#pragma once
// What the sales reports have alike on the standard report window: the
// condition page's business-date range and choosers, the operator's rights
// on them (handle 301 of the report's object), the date check, and the
// condition handed to the report's procedure as terms
// (domain/reports/ReportTerms.h), each chosen value a value, never SQL.

#include "domain/reports/ReportTerms.h"
#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QStringList>
#include <vector>

class QFormLayout;

namespace orvia {
class TDateEdit;
class TRadioGroup;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::sales {

class TSalesReportForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    explicit TSalesReportForm(QWidget* parent = nullptr);

    TDateEdit* DateTimePickerFrom = nullptr;
    TDateEdit* DateTimePickerTo = nullptr;

    // The row "<全  部>" that the lists of all rows ("…_All") begin with.
    static inline const QString AllRowsKey = QStringLiteral("-1");
    // The chosen keys of a chooser: its choice, or its rights list while
    // nothing (or "<全  部>") is chosen; none when it is not limited either.
    static QStringList Keys(TvqLookUpComboBox2& chooser);
    // The rows of `sql` (one column) whose tree condition over the checked
    // nodes holds, put in place of "%1"; nullopt while no node is checked.
    std::optional<QStringList> TreeKeys(TvqLookUpTreeView& tree, const QString& sql);

protected:
    // The kinds of rights list a chooser is limited to.
    enum class Rights { None, Companies, Departments, Employees, OperationTypes };
    // "业务日期:" from … "到" … on the condition page.
    void AddDateRange(const char* caption = "业务日期:", const char* between = "到");
    // Another from … "到" … row of two pickers of those names.
    void AddDayPair(TDateEdit*& from, TDateEdit*& to, const char* fromName, const char* toName, const char* caption, const char* between = "到");
    // A cut-off day alone (DateTimePickerTo, today at first).
    void AddCutOffDate(const char* caption);
    TvqLookUpComboBox2* AddChooser(const char* name, const char* caption, const char* dispatchCode, Rights rights = Rights::None);
    // A tree chooser filled from `sql` (id, name, pid, nopath) when the form is made.
    TvqLookUpTreeView* AddTree(const char* name, const char* caption, const QString& sql, const char* pathField,
                               Rights rights = Rights::None);
    TRadioGroup* AddRadio(const char* name, const char* caption, const QStringList& items, const QStringList& values);
    QFormLayout* ConditionRows() const { return m_rows; }

    // At the first show: the first company of the company chooser's list, and the from day focused.
    void ShowFirstCompany();
    // The date range (a day left empty sets no bound), then an In term per chooser that has keys.
    void AddDateTerms(ReportTerms& terms, const char* dateField) const;
    static void AddKeysTerm(ReportTerms& terms, TvqLookUpComboBox2& chooser, const char* field);
    // The checked departments (DeptNo), or the operator's while none is
    // checked; the customers (CAUnitNo) of the checked customer classes.
    void AddDepartmentTerm(ReportTerms& terms, TvqLookUpTreeView& tree, const char* field = "DeptNo");
    // The chosen settling parties, each named by its type and number as the
    // chooser's rows give them ("SquareManTypeNo,<numberField>").
    static void AddPartiesTerm(ReportTerms& terms, TvqLookUpComboBox2& chooser, const char* numberField);
    void AddCustomerClassTerm(ReportTerms& terms, TvqLookUpTreeView& tree);
    // The framework's state condition for the kind, as the list of states a row may be in.
    void AddBillStateTerm(ReportTerms& terms, const QString& billKind) const;
    // The rows of the listed kinds ("TBC001,TBC001_2") only in the states the
    // report is configured for; rows of other kinds pass.
    void AddBillStatesTerm(ReportTerms& terms, const QString& kinds) const;
    // The first row of a chooser's list, chosen.
    static void ChooseFirst(TvqLookUpComboBox2& chooser);
    // A code column links to its row only under a group of that name field, the deepest chosen.
    bool DeepestGroupIs(const char* nameField) const;
    // The deepest level below the top of the rows of a tree's text (0 for top rows only).
    int TreeDepth(const QString& sql, const char* pathColumn);
    // Group items: a code and its name; the department levels; one item per
    // top class of `topSql` (ID, Name) with the levels below it (`levelSql`
    // gives the paths under a "/id/%" pattern), numbered after the prefix;
    // the customer classes that way.
    static TSelectItem& AddPlainItem(TSelectItems& items, const char* code, const char* name, const char16_t* caption, bool chosen = false);
    void AddDepartmentItem(TSelectItems& items, const char* tag, int levelKind, const char16_t* caption = u"部门");
    void AddClassItems(TSelectItems& items, const QString& topSql, const char* prefix, int levelKind, const QString& levelSql);
    void AddCustomerClassItems(TSelectItems& items, int levelKind);

    void FormCreate() override;
    bool CheckQueryConditions() override;
    void ApplyDataLimits() override;

private:
    struct LimitedControl {
        QObject* control;
        Rights rights;
    };
    struct TreeSource {
        TvqLookUpTreeView* tree;
        QString sql;
    };
    QFormLayout* m_rows = nullptr;
    std::vector<LimitedControl> m_limited;
    std::vector<TreeSource> m_trees;
    std::vector<std::unique_ptr<TADODataSet>> m_treeRows;
    bool m_firstShown = false;
};

// A report of order lines read from a temporary table over the report's
// view: its columns in order with their titles, one page "全部", and the
// procedure's two parameters, the condition as terms (@Where) and the
// temporary table (@ViewName).
class TOrderLinesReportForm : public TSalesReportForm {
    Q_OBJECT
public:
    struct TColumn {
        const char* field;
        const char16_t* caption;
    };
    TOrderLinesReportForm(std::vector<TColumn> columns, QWidget* parent = nullptr);
    // The condition handed to the procedure (the terms' text).
    virtual QString ConditionText() = 0;

    TvqLookUpComboBox2 *qCom = nullptr, *qEmp = nullptr;
    TvqLookUpTreeView* ReportDeptNo = nullptr;

protected:
    // The window's class name and title, and the procedure that reads its rows.
    void NameReport(const char* className, const char* title, const char* procedure);
    // "公司:", the department tree and "业务员:", each limited to the operator's.
    void AddCompanyDeptEmp();
    static const QString DepartmentTreeSql;
    void CreatePages() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void GetColumnOrder(QString& columns) override;
    void SetupDataSetFields(TDataSet& dataSet) override;

private:
    std::vector<TColumn> m_columns;
};

} // namespace orvia::modules::sales
