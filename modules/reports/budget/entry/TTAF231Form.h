#pragma once
// "报表数据录入": the manual figures of one budget report, a bill per company
// and month. The list shows the report's bills; the detail view below sums
// the chosen bills per cell; in append and edit state the entry grid lays
// the report out with its entry cells yellow, the only cells that take
// typing, and every posted row recalculates the formula cells.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace orvia {
class TDBGrid;
class TTAF231Rule;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::budget {

class TTAF231Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF231Form(QWidget* parent = nullptr);
    ~TTAF231Form() override;
    static TBillFormDescriptor Describe();

    static inline const QColor EntryColour{253, 253, 138};

    void SetReport(const QString& reportNo);
    QString ReportNo() const { return m_report; }
    QString ReportName() const { return m_reportName; }
    // The bill of the company and month opened for editing, or a new one with
    // both filled in; without them, they are asked first. Both fields stay locked.
    void OpenForEntry(const QString& reportNo, const QString& comNo, const QDate& month);
    // The report's bill of the company and month edited, else a new one
    // started with them (the fields stay open to change).
    void EditCompanyMonth(const QString& comNo, const QDate& month);
    void SetEntryColumn(const QString& columnNo, const QString& columnName);
    void ShowEmbedded();

    // Whether scrolling the list rebuilds the detail view (a host may switch it off).
    bool BuildDetail = true;
    QString PresetComNo;
    QDate PresetMonth;
    // After a save: the bill's company and the first day of its month.
    std::function<void(const QString&, const QDate&)> OnSaved;
    // The company and month question (tests answer it): nothing when cancelled.
    std::function<std::optional<std::pair<QString, QDate>>(const QString& comNo, const QDate& month)> askCompanyMonth;
    QString CompanyMonthCaption = QStringLiteral("选择编制单位、年月");

    // "隐藏非录入项", "清空".
    void ApplyUnVisible();
    // "设置": the report's companies chosen, the company lists refilled.
    void SetReportDeptExecute();
    void ClearEntryCells();
    // The entry view: all rows or only the entry column's; the same-period and previous-period fields.
    void ApplyEntryView();
    // Whether the entry grid's cell of the current row and the value field takes typing.
    bool IsEntryCell(const QString& valueField) const;

    TADODataSet dsDetail, dsDetailResult;
    TDBGrid* Grid = nullptr;
    TDBGrid* GridDetail = nullptr;
    QCheckBox *UnVisibleCheckBox = nullptr, *ColumnVisibleBox = nullptr, *HomochBox = nullptr, *ProphaseBox = nullptr;
    QDateEdit* QQYearMonth = nullptr;
    TvqDBLookUpComboBox2* ComNo = nullptr;
    QComboBox* QQComNo = nullptr;
    QDateEdit *QYearMonthFrom = nullptr, *QYearMonthTo = nullptr;
    QComboBox* QComNo = nullptr;

    TSqlCondition GetQueryCondition() const override;
    void Query(const QString& condition = {}) override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetOrderFieldName() const override { return QStringLiteral("BlNo"); }
    bool NeedResultMark() const override { return true; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FocusFirstControl() override {}
    void FormShow() override;
    void AfterBillSaved() override;
    void GridSelectChanged() override;
    void SetFormState(uint8_t state) override;
    void ApplyResultFilter() override;

private:
    TTAF231Rule* rule() const;
    void buildEntry(const QString& blNos);
    // Outside entry: the entry grid of the bill shown, as stored.
    void showCurrentBill();
    void rebuildDetailView();
    QString chosenBills() const;
    void fillCompanies();
    void cellReadOnly();
    void recalculate();
    QString m_report, m_reportName;
    bool m_saving = false;
    bool m_locked = false;
    QDate m_lastMonth, m_savedMonth;
    QString m_savedCom;
    Event<TDataSet&>::Connection m_posted, m_scrolled, m_listScrolled, m_masterScrolled;
    Event<TDataSet&, bool&>::Connection m_entryFilter, m_listFilter;
};

} // namespace orvia::modules::budget
