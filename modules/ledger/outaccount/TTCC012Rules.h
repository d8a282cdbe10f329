#pragma once
// The save of an out-account bill: a head in TCC012 numbered from the one
// counter the sales, purchase and fund forms share, and a row in TCC013 per
// gathered bill (the form fills them from the rows ticked on its pages).
// The head takes the form's type, the server's day and the maker; a bill
// without gathered rows, or with a bill gathered already (here or by another
// out-account bill), is refused and nothing is written. An out-account bill
// is never edited: it is made new or deleted, which frees its bills.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::ledger {

class TTCC012Rule : public TDescribedRule {
public:
    // The descriptor of the three forms' datasets: TCC012, TCC013 and the list VCC012.
    static TBillFormDescriptor Descriptor(const QString& blKindNo);
    TTCC012Rule(TADOConnection& connection, const QString& typeNo, const QString& blKindNo, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("OutAccountNo"); }
    bool UseBillFlow() override { return false; }
    const QString& TypeNo() const { return m_typeNo; }

protected:
    void BeforeSave() override;
    // Every gathered row of the bill goes with it, whichever the form loaded.
    void BeforeDeleteBill() override;

private:
    QString m_typeNo;
};

// Sales bills with the fund bills that settle them.
class TTCC012InputRule : public TTCC012Rule {
public:
    TTCC012InputRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TTCC012Rule(c, QStringLiteral("1"), QStringLiteral("TCC012"), master, detail, list)
    {
    }
};

// Purchase bills with their invoices and payments.
class TTCC012_StockRule : public TTCC012Rule {
public:
    TTCC012_StockRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TTCC012Rule(c, QStringLiteral("2"), QStringLiteral("TCC012"), master, detail, list)
    {
    }
};

// Receipts, payments and transfers alone.
class TTCC012_BankrollRule : public TTCC012Rule {
public:
    TTCC012_BankrollRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TTCC012Rule(c, QStringLiteral("3"), QStringLiteral("TCC012_2"), master, detail, list)
    {
    }
};

} // namespace orvia::modules::ledger
