#pragma once
// "资产统计表": the registered units month by month with their count,
// original value, monthly and accumulated depreciation and net value,
// grouped by company, month, type and asset. A group's count, original
// value, accumulated depreciation and net value come from the server's group
// totals ("RCD003_01;1"), so that a unit with rows in several months counts
// once in a company, type or asset group and once per month under the month.

#include "modules/sales/reports/TSalesReportForm.h"
#include "platform/db/ClientDataSet.h"

class QCheckBox;

namespace orvia::modules::assets {

class TReportTCD003 : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCD003(QWidget* parent = nullptr);

    static inline const QString Unclassified = QStringLiteral("-99999");
    TRadioGroup* QTWGroup = nullptr;
    TvqLookUpTreeView* BankrollTypeTree = nullptr;
    TvqLookUpComboBox2* QBankrollNo = nullptr;
    QCheckBox* IfContTransedCekBox = nullptr;
    // The checked types of the tree (待分类 as Unclassified); none when nothing is checked.
    std::optional<QStringList> CheckedTypes();
    // The group totals of the last run, one row per group and level (LevelNo).
    TClientDataSet DataSetSum;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VCD003_02"); }
    // Reads the group totals for the chosen group fields.
    void BuildLevelSums();
    // Puts the group totals on the groups of the tree below `node` at `level`.
    void FillGroupSums(TRecordNode& node, int level, const QStringList& keys);
    // Entering the asset box: it offers the assets of the checked types (待分类: of none), all with none checked.
    void QBankrollNoEnter();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void MapGroupFields(const QString& list, QString& mapped) override;
    bool UseTempView() override { return false; }
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void BeforeQuery(TDataSet& result) override;
    void AfterQuery(TDataSet& result) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_groupFields;
    QStringList m_sumFields; // the group fields DataSetSum was read for
    QString m_condition; // the terms of the last run (empty: every row)
    bool m_ran = false;  // the last run was not the empty opening run
};

} // namespace orvia::modules::assets
