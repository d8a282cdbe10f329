#pragma once
// What the rules of the assembly and split bills share: a bill of one master
// product and lines of other products, numbered in a field of its own, whose
// save books the depot's stock (the master product in one direction, the
// lines in the other) and refuses a product that another bill of the server's
// month already makes or takes apart the other way round.

#include "framework/data/bills/BillSql.h"
#include "modules/stock-receipts/common/SqlLists.h"
#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <QStringList>

namespace orvia::modules::stock_receipts {

struct TAssemblyBillFields {
    QString kind, billNo, product, lineProduct, lineNum;
};

class TAssemblyBillRule : public purchasing::TPurchaseBillRule {
public:
    TAssemblyBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                      TADODataSet* list, const TAssemblyBillFields& fields);

    QString GetBillNoField() override { return m_fields.billNo; }
    // The lines' products that are not empty, in line order, repeats kept.
    QStringList LineProducts() const;
    // The first and the next month's first day of the server's month.
    std::pair<DateTime, DateTime> CurrentMonth() const;
    // The server's month as terms on M.OperationDt: `month` binds its bounds, `others` also leaves out the
    // bill itself when it is saved again (`notOwn`), `ofProduct` is `others` with the master product as :Prd.
    struct TMonthTerms {
        bills::SqlArgs month, others, ofProduct;
        QString inMonth, notOwn;
    };
    TMonthTerms MonthTerms(const QString& billNo, const QString& product) const;
    // How many rows the statement counts; "(:LIST)" and "(:LIST2)" stand for the items of `list`.
    int Count(const QString& text, const bills::SqlArgs& args, const QStringList& list = {}) const;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

    // The bill's own required fields checked, then the month's conflicts.
    virtual void CheckConflicts(const QString& billNo) = 0;
    virtual QString RequiredMasterFields() const = 0;
    virtual QString RequiredLineFields() const = 0;
    const TAssemblyBillFields& Fields() const { return m_fields; }

private:
    void stock(int step);
    TAssemblyBillFields m_fields;
};

} // namespace orvia::modules::stock_receipts
