#pragma once
// "关联单据查询窗": the bills two companies of the group booked against each
// other, from the receivables-and-payables pool, in three levels: a summary
// by bill kind, company and counterpart ("汇总页"); the months of a summary
// line and the bills of a month ("明细页"). It only reads.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

#include <QDate>

class QLineEdit;
class QTabWidget;

namespace orvia {
class TDataSource;
class TDateEdit;
class TDBGrid;
class TSqlCondition;
class TvqLookUpComboBox2;
class TGridEhLink;
} // namespace orvia

namespace orvia::modules::ledger {

class TTAC069_1Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC069_1Form(QWidget* parent = nullptr);
    ~TTAC069_1Form() override;

    enum Page { SummaryPage = 0, DetailPage = 1 };

    TvqLookUpComboBox2* FComNo = nullptr;
    TvqLookUpComboBox2* FRelevancyComNo = nullptr;
    TvqLookUpComboBox2* JoinComNo = nullptr;
    TvqLookUpComboBox2* BlKindNo = nullptr;
    QLineEdit* ComNo = nullptr;
    QLineEdit* RelevancyComNo = nullptr;
    TDateEdit* FQRecDtFrom = nullptr;
    TDateEdit* FQRecDtTo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TDBGrid* TotalGrid = nullptr;
    TDBGrid* DtGrid = nullptr;
    TDBGrid* DetailGrid = nullptr;
    TADODataSet TotalDataSet;
    TADODataSet DTDataSet;
    TADODataSet DetailDataSet;

    // The summary again on the pickers' choice (a group chosen clears the company pair).
    void OpenSummary();
    // The months of the current summary line (all lines without one), then the bills of the current month.
    void OpenMonths();
    void OpenBills();
    void ShowPage(Page page);
    // The date bounds of the months and bills; an empty date leaves its side open.
    void SetDateRange(const QDate& from, const QDate& to);
    // Opens a bill whose number was clicked (kind, number); unset: the bill's own form.
    std::function<void(const QString& kind, const QString& billNo)> OnOpenBill;
    // The link on the bill numbers of the bills grid.
    TGridEhLink* BillLinks = nullptr;

protected:
    void FormShow() override;

private:
    bool datesInOrder();
    TSqlCondition summaryCondition() const;
    TSqlCondition monthCondition() const;
    TSqlCondition billCondition() const;
    void pageChanged();
    void showMoneyColumns();
    void openOn(TADODataSet& rows, const QString& inner, const TSqlCondition& condition, const QString& sort);

    TDataSource* m_totalSource = nullptr;
    TDataSource* m_monthSource = nullptr;
    TDataSource* m_billSource = nullptr;
    bool m_ready = false;
};

} // namespace orvia::modules::ledger
