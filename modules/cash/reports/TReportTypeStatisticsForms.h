#pragma once
// "收款统计报表" and "付款统计报表": one side of the receipts and payments of
// the days, each bill's amount with what of it came from or went to a company
// of the group and what from or to outside, summed by company, settlement day,
// fund type, responsibility centre, kind, settlement party, contract and
// project. The payments leave out the internal bank's and count merged and
// split payments once, as the bills merged and the bill split.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;
class QLineEdit;

namespace orvia::modules::cash {

class TFundSideStatisticsForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }
    TRadioGroup *SureState = nullptr, *SquareManTypeNo = nullptr;
    TvqLookUpComboBox2 *qCust = nullptr, *QDutyCenterNo = nullptr, *QBatch = nullptr;
    QLineEdit* QContratNo = nullptr;
    QCheckBox* qShowDetailSum = nullptr;

    QString ConditionText() override;

protected:
    // `payments`: the payment side, else the receipt side.
    TFundSideStatisticsForm(bool payments, QWidget* parent);
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void AfterQuery(TDataSet& result) override;

private:
    void showRelatedSums();
    // A group item that also groups by the levels of its tree (the paths of `pathSql`), joined in by its level kind.
    void addLevelItem(TSelectItems& items, const char* code, const char* name, const char16_t* caption, const char* tag, int levelKind,
                      const QString& pathSql);
    const bool m_payments;
    bool m_centres = false;
};

class TReportTCB001_3Form : public TFundSideStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCB001_3Form(QWidget* parent = nullptr) : TFundSideStatisticsForm(false, parent) {}
};

class TReportTCB002_3Form : public TFundSideStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCB002_3Form(QWidget* parent = nullptr) : TFundSideStatisticsForm(true, parent) {}
};

} // namespace orvia::modules::cash
