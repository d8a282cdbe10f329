#pragma once
// "科目余额表": per company, month, subject type and subject level the
// opening balance, the debit and credit movement, the closing balance and
// the year's movement, down to the voucher rows, as the server reads them
// from the vouchers ("RCC003;1"). The rows run into their group's balance;
// "只显示发生额" shows the movement alone, "显示余额为零科目" the groups that
// close on nothing.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QDate>

class QCheckBox;
class QDateEdit;

namespace orvia {
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::statements {

class TReportTCC003Form : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC003Form(QWidget* parent = nullptr);

    QDateEdit* DateTimePickerFrom = nullptr;
    QDateEdit* DateTimePickerTo = nullptr;
    TvqLookUpComboBox2* ComNo = nullptr;
    TvqLookUpComboBox2* FSubjectNo = nullptr;
    QCheckBox* CheckNoRec = nullptr;
    QCheckBox* CheckLeaveMoney = nullptr;
    QCheckBox* MoneyTypeNew = nullptr;

    // The deepest subject level offered as a group.
    static constexpr int SubjectLevels = 3;

protected:
    // The procedure and the form's own conditions and group items; heirs report other rows alike.
    TReportTCC003Form(QWidget* parent, const QString& procedure);
    void FormCreate() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void AfterQuery(TDataSet& result) override;
    void InitGroupItems(TSelectItems& items) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    void InitTotalVariants(TAggregateList& list) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void ApplyDataLimits() override;
    bool CheckQueryConditions() override;
    bool ShowLayoutButtons() override { return false; }
    void OpenSourceBill(const QString& columnFieldName) override;

    // The parameters both voucher reports take: the months, the companies, the unposted switch,
    // the company group and the deepest subject level chosen.
    void SetRangeParams(TParameters& params, bool emptyRun);
    static QDate EmptyRunMonth() { return {2004, 1, 1}; }
    QString CompanyList() const;
    int ChosenSubjectLevels() const;
    bool Chosen(const QString& fieldName) const;
    // Adds the subject type and subject level group items.
    void AddSubjectItems(TSelectItems& items, bool typeChosen);
    // The month group follows the range: chosen when it spans more than one month.
    void MonthGroupFollowsRange();
    // Every chosen company (none: every company) has opened its general ledger by the first month;
    // else the message names those that have not.
    bool CheckOpeningDates();
    QWidget* ConditionRow = nullptr;
    // The subject balances net a group's debit and credit; months close on their last month.
    bool Netting = true;
    // The year's movement columns.
    bool YearColumns = true;
    QString MonthFields = QStringLiteral("YearMonthNo,YearMonth");
    // The messages of a company without an opening date and of one that opened after the first month.
    QString NoOpeningText = QStringLiteral("公司%1的总账开账日期为空，请录入开账日期后再制表。");
    QString LateOpeningText = QStringLiteral("%1的总账开账日期晚于制表起始月份，不能制表。");

private:
    void buildConditions();
    void recalculate();
};

} // namespace orvia::modules::statements
