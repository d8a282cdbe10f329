#pragma once
// "外部借出还入": goods a customer brings back against outside lend-outs. A
// return is made only from open lend-out lines ("外部借出单转入"; the
// toolbar's append opens the picker too); after the import only the
// quantities stay open to change. The return is stored merged to one line per
// product; while it is edited it shows its rows split per lend-out line again,
// each with its share of what the depot took in. A return a delivery or
// requisition wrote for lent goods it sold (an indirect return) is neither
// changed, deleted nor checked here. "内部借出还入" (TTBC009_4Form) is the
// same bill of an employee's lend-outs.

#include "modules/lending/common/TLendReturnKind.h"
#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::lending {

class TTBC009_2ImportDlg;
class TTBC009_2InputRule;

class TTBC009_2Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009_2Form(QWidget* parent = nullptr);
    ~TTBC009_2Form() override;
    static TBillFormDescriptor Describe(const TLendReturnKind& kind);

    // The new-bill menu's import: a new return of the open lines of the picked lend-outs; false when none was taken.
    bool AppendFromLendOuts();
    // A new return whose lines another window fills (from open lend-out lines, as the import would): false
    // when none was started. The lines are locked as imported ones once `LockPrepared` is called.
    bool AppendPrepared();
    void LockPrepared();
    // Set from an import (or the edit of an imported return) until the bill is posted or cancelled.
    bool Imported() const { return m_imported; }
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // The sales bills that wrote the return as their lend-return, comma-joined; none for a return made here.
    QString IndirectSources(const QString& billNo) const;

protected:
    TTBC009_2Form(const TLendReturnKind& kind, QWidget* parent);

    std::unique_ptr<TRule> CreateRule() override;
    virtual std::unique_ptr<TTBC009_2InputRule> NewRule();
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void DoDyOperate(TAction* action, const QString& billNos) override;
    void productChanged(TField& product) override;
    void quantityChanged() override;
    void addSourceNoTerm(TSqlCondition& condition, const QString& typed) const override;

private:
    // The stored lines split again per lend-out line, as the links hold them.
    void splitRowsByLendOuts();
    // False, saying why, when the listed bill is an indirect return (phrase 8085 or 8084).
    bool refuseIndirect(int phrase);

    const TLendReturnKind& m_kind;
    TTBC009_2InputRule* m_rule = nullptr;
    TTBC009_2ImportDlg* m_picker = nullptr;
    bool m_imported = false;
    bool m_splitting = false;
    uint8_t m_shownState = 0;
};

// "内部借出还入": the return of an employee's lend-outs.
class TTBC009_4Form : public TTBC009_2Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009_4Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::lending
