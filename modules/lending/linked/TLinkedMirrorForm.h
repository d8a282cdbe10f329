#pragma once
// "关联借入单" and "关联还出单": the borrowing company's side of a linked
// lend-out and of its return, as their bills' saves keep it. The list shows
// the borrowing company's bills with their lines and the depot's stock; a
// bill is never entered, changed or deleted here (its lend bill does that, in
// the same save), only looked at, printed and exported.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

namespace orvia::modules::lending {

class TLinkedMirrorForm : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    // The mirror kind's descriptor: the borrow tables, the other company as the party.
    static TBillFormDescriptor Describe(const QString& kind);
    void RefreshActionStates() override;

protected:
    TLinkedMirrorForm(const QString& kind, const QString& title, const QString& sourceTitle, QWidget* parent);

    std::unique_ptr<TRule> CreateRule() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    // Nothing is entered here: only the stock of the row shown.
    void productChanged(TField& product) override;

private:
    // False, saying which bill keeps the listed one.
    bool refuseByHand();
    QString m_kind;
    QString m_sourceTitle;
};

// "关联借入单": kept by its linked lend-out.
class TTBC005_3Form : public TLinkedMirrorForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC005_3Form(QWidget* parent = nullptr);
};

// "关联还出单": kept by its linked return.
class TTBC005_4Form : public TLinkedMirrorForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC005_4Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::lending
