#pragma once
// The rule of the inter-company sales return (kind TBC003_5, in the sales
// tables): the selling company of a linked sale takes back goods its buying
// company of the group sends back. A return needs both companies (never the
// same one), both depots, department, salesman, date, operation type and
// maker, and lines within what the linked sale's lines have not given back
// (as increments inside the save). In the same save it keeps the buying
// company's paired purchase return (kind TBC001_4 in the receipt tables,
// found by its source kind and number): written with it, rewritten on every
// change under the same number and row marks, deleted with it, its goods out
// of the buying depot while the return's come into the selling one, and its
// states the return's.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::sales_returns {

class TTBC003_5InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC003_5InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                       TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();
    static const QString& PairedKind();

    // The paired bill takes the return's process and action states (after a save, a check, an audit).
    static void SyncPairedBillState(TADOConnection& connection, const QString& returnNo);

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void writeBackSourceBill();
    void checkCompanies();
    // The paired bill's master and lines as the return leaves them; on a change the lines matched by row mark.
    void writePairedBill(bool isNew);
    void deletePairedBill();
    void bookPairedBill(int operType);
    QString pairedNo() const;
    QString m_pairedNo;
};

} // namespace orvia::modules::sales_returns
