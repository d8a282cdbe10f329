#pragma once
// The rule of the sales invoice books: a book is saved with one invoice row per
// number of its range (StartNo to StartNo + InvPages - 1, all "WY"); a range
// that another book holds is refused on the data server in the save's batch
// ("发票号“%d”已经存在!", the lowest clash), and a book whose invoices are not all
// unused is neither changed nor deleted there. A changed range keeps the rows
// of the numbers it still covers and has those of the others removed or
// added. Log-out, void and their undoing are single calls of the data server
// ("SalesInvoiceAction;1"), which checks each invoice's state as it writes.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::sales {

class TTBB003InputRule : public TDescribedRule {
public:
    TTBB003InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);

    QString GetBillNoField() override { return QStringLiteral("InvBookNo"); }

    // Over the invoices of the loaded book (the detail dataset).
    bool HasBlankInvoice() const;
    bool HasLogoutInvoice() const;
    // True when the detail is closed; false when it is open and empty.
    bool AllInvoicesBlank() const;

    // The book's and the current invoice's operations; the form reloads afterwards.
    void LogOut();
    void UnLogOut();
    void BlankOut();
    void UnBlankOut();

    // Has the data server refuse, in the save's batch, the change ("MODIFY") or
    // delete ("DELETE") of a record something else took (its registry rows).
    static void QueueNotTaken(TADOConnection& connection, const QString& kind, const QString& number, const char* mode);

    // The invoice rows of the range, the rows of numbers outside it removed.
    static void GenerateInvoices(TDataSet& invoices, const Variant& book, int startNo, int pages);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    TDataSet& master() const;
    TDataSet* invoices() const;
    bool anyInState(const char* state) const;
    void queueRangeCheck();
    void act(const char* action, const Variant& book, const Variant& invoice);
};

} // namespace orvia::modules::sales
