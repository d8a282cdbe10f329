#pragma once
// "关联销售单": goods one company of the group sells another. The selling
// company ("销货公司") and its depot, the buying company ("进货公司") and its
// depot head the bill; the buying company books the goods in by the receipt
// the rule keeps ("关联进货单号"). The depot's stock shows beside the lines;
// "提交出库" hands over a bill negative-stock control held back.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class THistbusiDialog;
}

namespace orvia::modules::lending {

class TTBC003_3InputRule;

class TTBC003_3Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_3Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TTBC003_3InputRule& SaleRule() const { return *m_rule; }
    // A sale another window filled with open lend-out lines: its companies, buying depot, products and quantities stay.
    void LockPreparedLines();
    void DoDyOperate(TAction* action, const QString& billNos) override;
    bool CheckRelationKind(const QString& code, const QString& kind, int mode, QString& message, const QString& billNo) override;
    // "查询历史交易": the last linked sales of the current line's product between the two companies up to the bill's day.
    void ShowSalesHistory();
    // Runs the history dialog in place of its modal loop (tests); none: shown modally.
    std::function<void(THistbusiDialog&)> runHistoryDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void productChanged(TField& product) override;

private:
    // "提交出库" or "取消提交出库" of the listed sale, its receipt following.
    void handOver(bool refer);

    TTBC003_3InputRule* m_rule = nullptr;
    THistbusiDialog* m_historyDialog = nullptr;
};

} // namespace orvia::modules::lending
