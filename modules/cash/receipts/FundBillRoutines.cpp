/*
 * Makes receipts from other bills and confirms or deletes existing ones, in each case by driving a
 * receipt form in code. Creation fills a form's master record from a source and hands the form
 * over for the user to finish; confirmation and deletion borrow a hidden form for the length of
 * one call. Ownership follows this split: a form is held by a unique_ptr until it is complete, and
 * only MakeReceiptFromSource() lets go of it, on success.
 */
#include "modules/cash/receipts/FundBillRoutines.h"

#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"


namespace orvia::modules::cash {

namespace {

std::unique_ptr<TTCB001_CashForm> makeForm(const QString& kind)
{
    const QMetaObject* cls = GetBillClass(kind);
    std::unique_ptr<QWidget> made(CreateObjectForm(cls, kind, ShowHidden));
    // A failed cast covers both a missing form and one of another class. `made` still owns the
    // widget here, so the exception destroys it.
    auto* form = qobject_cast<TTCB001_CashForm*>(made.get());
    if (!form) throw Exception(QStringLiteral("“%1”不是收款单。").arg(kind));
    // The caller reads the receipts it works on.
    form->DriveWithoutQueryBar();
    // Ownership moves only now, after the last call that could throw while the typed pointer owns
    // nothing.
    made.release();
    return std::unique_ptr<TTCB001_CashForm>(form);
}

// The form lives on the hidden panel while it works, and goes with the call.
template <class Work>
bool throughForm(const QString& kind, QWidget* panel, const std::function<void(TTCB001_CashForm&)>& prepare, Work work)
{
    // Declared outside the block so that the wait cursor ends once the form exists, before
    // `prepare` and `work` run and may put questions to the user.
    std::unique_ptr<TTCB001_CashForm> form;
    {
        WaitCursor wait;
        form = makeForm(kind);
    }
    if (panel) {
        panel->hide();
        // The unique_ptr keeps ownership beside the Qt parent. This holds because a deleted child
        // leaves its parent's list, but the panel has to outlive the call. It stays hidden
        // afterwards.
        form->setParent(panel);
    }
    if (prepare) prepare(*form);
    return work(*form);
}

} // namespace

QString ChooseReceiptKind(QWidget* owner, const std::function<int(TvqDialog&)>& run)
{
    switch (ChooseFundMedium(FundBillKind::Receipt, owner, run)) {
    case FundMedium::Cash: return QStringLiteral("TCB001_1");
    case FundMedium::Bank: return QStringLiteral("TCB001_2");
    case FundMedium::Ask: break;
    }
    return {};
}

TTCB001_CashForm* CreateReceiptFromSource(std::unique_ptr<TTCB001_CashForm>& form, const QString& kind, const TReceiptSource& source,
                                          QWidget* listener)
{
    // A form of the right kind is used again; for another kind the assignment destroys the old
    // form, so pointers to it end here.
    if (!form || form->Descriptor().BillKind != kind) form = makeForm(kind);
    TTCB001_CashForm& f = *form;
    f.Listener = listener;
    f.SetFromSourceMode(false);
    f.AppendForCompany(source.company);
    // Without the Append state there is no new record to fill. The form stays with the caller's
    // unique_ptr.
    if (f.GetFormState() != FormStates::Append) return nullptr;
    // Blank text is stored as NULL and other text trimmed: "  " gives NULL, " A1 " gives "A1".
    const auto set = [&](const char* name, const QString& value) {
        f.datasetMaster.FieldByName(QString::fromLatin1(name)).SetValue(value.trimmed().isEmpty() ? Variant::null() : Variant(value.trimmed()));
    };
    set("SquareManTypeNo", source.partyType.isEmpty() ? QStringLiteral("WLDW") : source.partyType);
    set("SquareManNo", source.party);
    set("OriginBlKindNo", source.sourceKind);
    set("RelevancyBlNo", source.sourceNo);
    set("ContractNo", source.contractNo);
    set("OperationDeptNo", source.deptNo);
    set("OperationEmpNo", source.empNo);
    set("GathPayTypeNo", source.gathPayType);
    set("OtherGathPayClsNo", source.gathPayClass);
    set("Memo", source.memo);
    // For a contract source such as TBC046_3 the source number goes into ContractBN as well as
    // RelevancyBlNo.
    if (source.sourceKind.startsWith(QLatin1String("TBC046_"))) set("ContractBN", source.sourceNo);
    f.datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).SetAsCurrency(source.sum);
    f.datasetMaster.FieldByName(QStringLiteral("SquareSum")).SetAsCurrency(source.sum);
    // A sales bill's receipt settles the bill's own pool entry.
    set("ProjNo", source.projNo);
    if (TTCB001_CashRule* rule = f.ReceiptRule()) {
        rule->SetLinkedEntries(source.entries);
        rule->PlanRow = source.planRow;
    }
    // Comes last, when the fields and the rule's entries and plan row are all in place.
    f.FinishFillFromSource();
    return &f;
}

IFundBillForm* MakeReceiptFromSource(const QString& kind, const TFundBillSource& source, QWidget* caller)
{
    TReceiptSource receipt;
    // The default type is saved because the next line overwrites the whole base part, gathPayType
    // included. A source without a type thus still gives "1", and one with type "2" keeps it.
    const QString receivable = receipt.gathPayType;
    static_cast<TFundBillSource&>(receipt) = source;
    if (receipt.gathPayType.isEmpty()) receipt.gathPayType = receivable;
    // The form is the user's until he saves the receipt.
    std::unique_ptr<TTCB001_CashForm> form(dynamic_cast<TTCB001_CashForm*>(
        CreatePaymentOrReceiptForm(FundBillKind::Receipt, kind == u"TCB001_2" ? FundMedium::Bank : FundMedium::Cash)));
    if (!form) return nullptr;
    form->DriveWithoutQueryBar();
    // On failure the unique_ptr destroys the unfinished form on return.
    if (!CreateReceiptFromSource(form, kind, receipt, caller)) return nullptr;
    return form.release();
}

bool ConfirmCashBankBill(bool confirm, const QString& kind, const QString& billNo, QWidget* panel,
                         const std::function<void(TTCB001_CashForm&)>& prepare)
{
    // The lambda's references to the arguments are good because throughForm() runs it before
    // returning.
    return throughForm(kind, panel, prepare, [&](TTCB001_CashForm& form) { return form.ConfirmBillByNumber(billNo, confirm); });
}

bool DeleteReceiptThroughForm(const QString& kind, const QString& billNo, QWidget* panel,
                              const std::function<void(TTCB001_CashForm&)>& prepare)
{
    return throughForm(kind, panel, prepare, [&](TTCB001_CashForm& form) { return form.DeleteBillByNumber(billNo); });
}

} // namespace orvia::modules::cash
