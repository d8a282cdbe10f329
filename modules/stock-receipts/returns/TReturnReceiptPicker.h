#pragma once
// What the pickers of a purchase return share: they take a receipt's master
// fields and its open rebate lines into the return, and tell the return's
// rule what the receipt was made from, so that the order behind it gets its
// quantity back.

#include "framework/forms/import/TvqImportDialog1.h"

namespace orvia::modules::stock_receipts {

class TTBC001_2InputRule;

class TReturnReceiptPicker : public TvqImportDialog1 {
    Q_OBJECT
public:
    explicit TReturnReceiptPicker(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TDataSet& rebates, TTBC001_2InputRule& rule);

protected:
    void DoImportMaster() override;
    QString GetDetail2LabelTable() override { return QStringLiteral("VBC021"); }
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC001"); }

private:
    TTBC001_2InputRule* m_rule = nullptr;
};

} // namespace orvia::modules::stock_receipts
