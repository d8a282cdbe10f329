#pragma once
// The apportioned expenses share by share, summed by the groups chosen:
// "部门分摊费用统计表" of the claims' shares (by the day of the expense or of
// its hand-in, by expense or accounting subject, with projects) and of the
// shared-cost bills' shares (by month and shared subject), and
// "计提费用统计表" of the accrual bills' lines (by month and accrual subject).
// A bill number opens its bill.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::expenses {

// What the expense reports over a view of lines have alike: the view with the
// department and subject levels joined, the sum of the lines' amount, the
// company, department and employee choosers limited to the operator's.
class TSubjectLevelsReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    TSubjectLevelsReportForm(std::vector<TColumn> columns, const char* view, const char* sumField, QWidget* parent = nullptr);

    TvqLookUpTreeView* SubjectTree = nullptr;

protected:
    // "公司", "部门" (with its levels), "业务员" and the subject item with the
    // levels of its tree's chart.
    void AddPartyItems(TSelectItems& items);
    void AddSubjectItem(TSelectItems& items, const char16_t* caption);
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    // The column of the rows the subject levels are joined on.
    virtual QString SubjectField() const;
    // The subjects of the tree's checked nodes (and those below them).
    void AddSubjectTerm(ReportTerms& terms, const QString& subjectSql);
    // Month pickers: a range of whole months, from the first day of the first
    // to the last day of the last.
    void UseMonths();
    bool CheckQueryConditions() override;
    void FormCreate() override;
    // The amount summed, "##,##0.00", an empty one 0.00.
    void SetupFieldEvents(TDataSet& dataSet) override;
    // The chart the subject tree is drawn from (ID, Name, Code, pid, Nopath).
    QString m_subjectChart;
    // The levels the chooser lets sum at once (0: the program's limit).
    int m_levelLimit = 0;

private:
    QString m_view;
    QString m_sumField;
    bool m_months = false;
};

class TReportTCA004_BXFYForm : public TSubjectLevelsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCA004_BXFYForm(QWidget* parent = nullptr);
    QString ConditionText() override;

    TRadioGroup *DateGroup = nullptr, *SubjectGroup = nullptr;
    TvqLookUpComboBox2* QBatch = nullptr;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    QString SubjectField() const override;

private:
    QString DateField() const;
    QString SubjectCaption() const;
};

class TReportTCA004_FTFYForm : public TSubjectLevelsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCA004_FTFYForm(QWidget* parent = nullptr);
    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
};

class TTCA004_JTFYReport : public TSubjectLevelsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA004_JTFYReport(QWidget* parent = nullptr);
    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    QString SubjectField() const override;
};

} // namespace orvia::modules::expenses
