/*
 * Maps each fund bill type to its bill kind, name and account field, and carries out the journals'
 * work on a bill through that bill's own form. Confirm, delete and print use a form that lives for
 * one call; new, edit and browse put the form in the caller's keep pointer and leave it open. Both
 * ways create the form through CreateFundBillForm and run the caller's prepare on it before the
 * work starts. Unknown types, unregistered forms and forms without IFundBillForm end in an
 * Exception, so callers must be ready to catch it.
 */
#include "modules/cash/journals/FundBillDispatch.h"

#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "modules/cash/transfers/TTCB007Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"

#include <QWidget>
#include <iterator>

namespace orvia::modules::cash {

namespace {

// One row per bill type. The kind is both the key of the form registry and the text matched
// against a journal row, so it must be the full kind with its suffix.
struct TypeEntry {
    int type;
    const char* kind;
    const char* name;
    const char* accountField; // the journal's account on the bill
};

constexpr TypeEntry Types[] = {
    {FundBillTypes::BankReceipt, "TCB001_2", "银行收款单", "AccountNo"}, {FundBillTypes::BankPayment, "TCB002_2", "银行付款单", "AccountNo"},
    {FundBillTypes::BankTransfer, "TCB007_2", "银行转账单", "PayAccountNo"}, {FundBillTypes::Withdrawal, "TCB007_1", "提现单", "PayAccountNo"},
    {FundBillTypes::CashReceipt, "TCB001_1", "现金收款单", "AccountNo"}, {FundBillTypes::CashPayment, "TCB002_1", "现金付款单", "AccountNo"},
    {FundBillTypes::CashHandOver, "TCB007_3", "现金缴交单", "PayAccountNo"}, {FundBillTypes::CashDeposit, "TCB007_4", "现金存款单", "PayAccountNo"},
};

// Raises instead of returning a default, so a type missing from the table cannot end up in another
// bill's form.
const TypeEntry& entryOf(int type)
{
    for (const TypeEntry& e : Types)
        if (e.type == type) return e;
    throw Exception(QStringLiteral("未知的资金单据类型：%1").arg(type));
}

// The interface is found by a cross cast from the widget, so the form class must inherit both. The
// reference lives only as long as the form.
IFundBillForm& fundForm(QWidget& form, const TypeEntry& entry)
{
    auto* fund = dynamic_cast<IFundBillForm*>(&form);
    if (!fund) throw Exception(QStringLiteral("“%1”不能从日记账处理。").arg(QString::fromUtf8(entry.name)));
    return *fund;
}

// A form made for one call, gone with it.
template <class Work>
auto throughForm(int type, const FundBillPrepare& prepare, Work work)
{
    std::unique_ptr<QWidget> form = CreateFundBillForm(type);
    if (prepare) prepare(*form);
    return work(fundForm(*form, entryOf(type)));
}

// A bill form that ends itself (closed after its save) frees itself: its holder then lets it go
// instead of freeing it a second time.
void keepFundBillForm(std::unique_ptr<QWidget>& keep, int type)
{
    // Assigning frees a form still held from an earlier call. Its destroyed signal then finds the
    // new pointer in keep, and the comparison below stops it from releasing the new form. keep is
    // captured by reference, so the pointer itself must outlive the form.
    keep = CreateFundBillForm(type);
    QWidget* form = keep.get();
    QObject::connect(form, &QObject::destroyed, [&keep, form] {
        if (keep.get() == form) (void)keep.release();
    });
}

} // namespace

// The whole kind must match, apart from case and outer blanks: " tcb001_1 " gives 4, while
// "TCB001" alone gives none.
std::optional<int> GetFundBillType(const QString& blKindNo)
{
    for (const TypeEntry& e : Types)
        if (blKindNo.trimmed().compare(QLatin1String(e.kind), Qt::CaseInsensitive) == 0) return e.type;
    return std::nullopt;
}

QString FundBillKindOfType(int type) { return QString::fromLatin1(entryOf(type).kind); }

std::unique_ptr<QWidget> CreateFundBillForm(int type)
{
    const TypeEntry& entry = entryOf(type);
    const QString kind = QString::fromLatin1(entry.kind);
    // Checked before the form is made, so the user reads the bill's name in the message.
    if (!FindBillClassEntry(kind)) throw Exception(QStringLiteral("“%1”的单据窗体没有注册，不能打开。").arg(QString::fromUtf8(entry.name)));
    WaitCursor wait;
    std::unique_ptr<QWidget> form(CreateObjectForm(GetBillClass(kind), kind, ShowHidden));
    // The result is dropped on purpose: the call raises here if the form lacks the interface, and
    // the unique_ptr frees the form.
    fundForm(*form, entry);
    return form;
}

void OpenFundBillForAccount(std::unique_ptr<QWidget>& keep, int type, const QString& company, const QString& account, const FundBillDone& done,
                            const FundBillPrepare& prepare)
{
    const TypeEntry& entry = entryOf(type);
    keepFundBillForm(keep, type);
    IFundBillForm& fund = fundForm(*keep, entry);
    fund.OnJournalRefresh = done;
    fund.EndAfterSave = true;
    if (prepare) prepare(*keep);
    keep->show();
    fund.AppendForCompany(company);
    // keep is asked again after AppendForCompany. If the form has freed itself meanwhile, keep is
    // null, the cast gives null and the account is left alone; the same happens when the form did
    // not enter the Append state.
    if (auto* input = dynamic_cast<TvqBaseInputForm*>(keep.get()); input && input->GetFormState() == FormStates::Append) {
        if (TField* f = input->datasetMaster.FindField(QString::fromLatin1(entry.accountField)); f && !account.isEmpty()) f->SetValue(account);
    }
}

void OpenTransferBillForAccount(std::unique_ptr<QWidget>& keep, int transfer, const QString& company, const QString& account,
                                const FundBillDone& done, const FundBillPrepare& prepare)
{
    // The position is the caller's transfer number, so the order is fixed: 1 gives Withdrawal, 2
    // gives CashHandOver.
    static constexpr int Transfers[] = {FundBillTypes::BankTransfer, FundBillTypes::Withdrawal, FundBillTypes::CashHandOver, FundBillTypes::CashDeposit};
    if (transfer < 0 || transfer >= int(std::size(Transfers))) throw Exception(QStringLiteral("未知的转账单据类型：%1").arg(transfer));
    OpenFundBillForAccount(keep, Transfers[transfer], company, account, done, prepare);
}

void OpenFundBillByType(std::unique_ptr<QWidget>& keep, int type, const QString& billNo, const FundBillDone& done, const FundBillPrepare& prepare)
{
    keepFundBillForm(keep, type);
    IFundBillForm& fund = fundForm(*keep, entryOf(type));
    fund.OnJournalRefresh = done;
    if (prepare) prepare(*keep);
    keep->show();
    fund.EditBillByNumber(billNo);
}

// The kind decides first and the amount only for the rest: TCB001_2 gives false whatever the row
// receives, TCB007_2 gives false when the row receives money and true when it does not.
bool JournalRowPaySide(const QString& blKindNo, bool receives)
{
    const QString kind = blKindNo.trimmed();
    if (kind.startsWith(u"TCB001", Qt::CaseInsensitive)) return false;
    return kind.startsWith(u"TCB002", Qt::CaseInsensitive) || !receives;
}

bool ConfirmFundBillByType(bool paySide, bool confirm, int type, const QString& billNo, const FundBillPrepare& prepare)
{
    return throughForm(type, prepare, [&](IFundBillForm& form) {
        // A transfer is confirmed on the side of the journal's row: the receiving account's cashier confirms
        // the money in, never the paying account's step in his stead.
        if (auto* transfer = dynamic_cast<TTCB007Form*>(&form))
            return paySide ? transfer->ConfirmPayByNumber(billNo, confirm) : transfer->ConfirmGathByNumber(billNo, confirm);
        // Other forms have one confirmation, so paySide plays no part here.
        return form.ConfirmBillByNumber(billNo, confirm);
    });
}

bool DeleteFundBillByType(int type, const QString& billNo, const FundBillPrepare& prepare)
{
    return throughForm(type, prepare, [&](IFundBillForm& form) { return form.DeleteBillByNumber(billNo); });
}

void BrowseFundBillByType(std::unique_ptr<QWidget>& keep, int type, const QString& billNo, const QString& actions, const FundBillDone& done,
                          const FundBillPrepare& prepare)
{
    keepFundBillForm(keep, type);
    IFundBillForm& fund = fundForm(*keep, entryOf(type));
    fund.OnJournalRefresh = done;
    if (prepare) prepare(*keep);
    keep->show();
    fund.BrowseBillWithActions(billNo, actions);
}

void PrintFundBillByType(int type, const QString& billNo, int mode, const FundBillPrepare& prepare)
{
    throughForm(type, prepare, [&](IFundBillForm& form) {
        form.PrintBillByNumber(billNo, mode);
        return true;
    });
}

} // namespace orvia::modules::cash
