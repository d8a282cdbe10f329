#pragma once
// "外部借出": goods lent out of one of the company's depots to a customer, by
// hand or from the open lines of approved sales orders ("销售订单转入"; what
// the order gave then stays as it gave it, the quantities open). The lines'
// amounts follow quantity and price, their cost the depot's cost price; the
// stock the depot holds of the current line's product is shown beside the
// totals. A lend-out that negative-stock control held back waits for
// "提交出货" and is taken back with "取消提交出货". The list tells how much of
// each bill came back and left the depot. "内部借出" (TTBC009_3Form) is the
// same bill lent to an employee.

#include "modules/lending/common/TLendOutKind.h"
#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

class QComboBox;

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::lending {

class TTBC009ImportDlg;
class TTBC009InputRule;

class TTBC009Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009Form(QWidget* parent = nullptr);
    ~TTBC009Form() override;
    static TBillFormDescriptor Describe(const TLendOutKind& kind);
    // The lend tables' bill of a kind, its borrower under that caption from that code table.
    static TBillFormDescriptor DescribeLendBill(const QString& kind, const QString& partyCaption, const QString& partyLookup);
    // A bill between two companies of the group: read through `view`, which gives the other company's depot
    // (InDepotNo, written into the mirror only) and the mirror's number (`mirrorNoField`, read-only).
    struct LinkedCaptions {
        QString company, depot, otherDepot, mirrorNoField, mirrorNo;
    };
    static void DescribeLinked(TBillFormDescriptor& d, const QString& view, const LinkedCaptions& captions);

    // "销售订单转入": a new lend-out of the open lines of the picked sales order; false when none was taken.
    bool AppendFromOrder();
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // 1 while the bill on the form came from an import, 2 while it was made by hand.
    int LockMode() const { return m_lockMode; }
    // "还入状态:" / "出库状态:" / "审批状态:" of the query panel.
    QComboBox* QueryState(int which) const { return m_qStates[which]; }

protected:
    TTBC009Form(const TLendOutKind& kind, QWidget* parent);

    std::unique_ptr<TRule> CreateRule() override;
    // The kind's rule over the form's datasets.
    virtual std::unique_ptr<TTBC009InputRule> NewRule();
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    void productChanged(TField& product) override;
    void quantityChanged() override;

private:
    const TLendOutKind& m_kind;
    TTBC009InputRule* m_rule = nullptr;
    TTBC009ImportDlg* m_picker = nullptr;
    QComboBox* m_qStates[3] = {};
    int m_lockMode = 0;
    bool m_imported = false;
};

// "内部借出": the lend-out to an employee of the company, entered by hand.
class TTBC009_3Form : public TTBC009Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009_3Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::lending
