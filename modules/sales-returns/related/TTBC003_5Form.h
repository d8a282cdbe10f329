#pragma once
// "关联销售退回单": goods the buying company of the group sends back to the
// selling company of a linked sale, pulled from the sale's open lines
// ("从关联销货单转入"). The return comes into the selling depot ("销退仓库"),
// the buying company's paired purchase return ("关联进货退回单号") takes the
// goods out of the buying depot ("进退仓库"); after a pull only the depots,
// the business type, contract, remark, date and the lines' quantities stay
// open. A check, audit or approval of the return gives its paired bill the
// same states.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::sales_returns {

class TTBC003_5ImportDlg;
class TTBC003_5InputRule;

class TTBC003_5Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_5Form(QWidget* parent = nullptr);
    ~TTBC003_5Form() override;
    static TBillFormDescriptor Describe();

    TTBC003_5InputRule& ReturnRule() const { return *m_rule; }
    // "从关联销货单转入": a new return of what is left of a picked linked sale; false when cancelled.
    bool AppendFromLinkedSale();
    std::function<int(TvqDialog&)> runPickDialog;
    void DoDyOperate(TAction* action, const QString& billNos) override;
    // A lock of the return or of its paired purchase return holds the return: each kind found on
    // either, its two texts made one where they differ.
    bool CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode, QStringList* fieldLines) override;
    // "…：a,b）" and "…：c）" give "…：a,b,c）"; one of them empty or both the same: as they are.
    static QString MergeRelationMessages(const QString& own, const QString& paired);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void RefreshActionStates() override;
    void AppendDetailUpdate(TAction* action) override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC004_5"); }
    void productChanged(TField& product) override;

private:
    TTBC003_5InputRule* m_rule = nullptr;
    TTBC003_5ImportDlg* m_picker = nullptr;
    bool m_imported = false;
};

} // namespace orvia::modules::sales_returns
