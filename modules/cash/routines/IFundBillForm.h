#pragma once
// The operations every fund-bill form (receipts, payments, transfers) offers
// the cash and bank journals and the routines of other modules: a new bill of
// a company, a bill filled from a source bill, and the confirmation, its
// cancellation, the edit, delete, view and print of one bill found by its
// number. A missing bill or one in the wrong state is answered by the form
// with a message and a false result; nothing is raised to the caller.
//
// A form driven this way tells its caller after each save through
// OnJournalRefresh (with itself) and, when EndAfterSave is set, closes
// itself once the bill is saved.

#include <QString>
#include <functional>

class QWidget;

namespace orvia::modules::cash {

class IFundBillForm {
public:
    virtual ~IFundBillForm() = default;

    virtual void AppendForCompany(const QString& company) = 0;
    virtual void SetFromSourceMode(bool on) = 0;
    virtual void FinishFillFromSource() = 0;
    // Confirms (or, with `confirm` false, cancels the confirmation of) the bill; whether it went through.
    virtual bool ConfirmBillByNumber(const QString& billNo, bool confirm) = 0;
    virtual void EditBillByNumber(const QString& billNo) = 0;
    virtual bool DeleteBillByNumber(const QString& billNo) = 0;
    // `actions`: ",actEdit,actDelete," and the like; the append action by its journal key (",ActGath,").
    virtual void BrowseBillWithActions(const QString& billNo, const QString& actions) = 0;
    // 0 print permit, 1 print, 2 print design, 3 preview.
    virtual void PrintBillByNumber(const QString& billNo, int mode) = 0;

    std::function<void(QWidget* sender)> OnJournalRefresh;
    bool EndAfterSave = false;
};

} // namespace orvia::modules::cash
