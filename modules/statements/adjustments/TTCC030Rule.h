#pragma once
// The save of a consolidation adjustment voucher: a company, a month and
// rows on statement items, each with its template, a side and an amount;
// debits equal credits to the cent. The number is drawn at the first save
// and the rows take it; the server checks the voucher again inside the save.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::statements {

class TTCC030Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("AdjVoucherBN"); }
    bool UseBillFlow() override { return false; }
    // Whether the rows' debits and credits are equal to the cent; rows of no side count nowhere.
    bool IsBalanced();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    void checkOnServer();
};

} // namespace orvia::modules::statements
