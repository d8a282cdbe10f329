/*
 * Checks, saves, confirms and cancels a cash or bank receipt and keeps the rows that depend on it
 * in step. BeforeSave refuses a bad receipt before its row is posted; the post hooks then write
 * the settled entries, the plan-row link, the shares and the rate, all found by the receipt's
 * number. Confirming and cancelling take another path: DoSave runs the base save first, then moves
 * the stored receipt between "REA" and "END" itself. LinkedEntries, ReceivedRate and
 * StockGoodsFund wait in fields until a save goes through, so a failed save can be tried again
 * with them.
 */
#include "modules/cash/receipts/TTCB001_CashRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "modules/cash/routines/FundRoutines.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/dutycentre/DutyCentres.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

// SquareManNo is left out on purpose: a receipt can be saved with only SquareManTempName, which
// BeforeSave checks separately.
const QString Required = QStringLiteral("ComNo,RecManNo,RecDt,SquareDt,SquareManTypeNo,SquareSum,GathPayTypeNo");
// Confirming and cancelling need a real SquareManNo, so a receipt saved under a temporary name
// alone cannot be confirmed yet. Built from Required, which therefore has to be defined above it.
const QString ConfirmRequired = Required + QStringLiteral(",SquareManNo");
// DoSave hands one of these two to OpenOperation: 210 for mode 15, 211 for mode 22.
constexpr int ConfirmHandle = 210;
constexpr int CancelConfirmHandle = 211;

// Comparisons and emptiness tests go through this, so a value padded with spaces counts the same
// as a bare one and a text of spaces counts as empty.
QString trimmed(const TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

TADODataSet& TTCB001_CashRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// The key under which the plan link, the settled entries, the shares and the server check find the
// receipt; trimmed here so that they all use the same text.
QString TTCB001_CashRule::number() const { return trimmed(master(), "GathBN"); }

// Runs the checks from the cheapest to those that query the server, and fills the fields the user
// does not type. Each refusal is an exception, so the first problem found ends the save.
void TTCB001_CashRule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    TADODataSet& m = master();
    // A delete has nothing to validate here; its own conditions are in BeforeDeleteBill.
    if (SaveMode == SaveModes::Delete) return;
    // The lines below write fields, which a dataset in browse state does not accept.
    if (m.State() == dsBrowse) m.Edit();
    // Empty texts are stored as nothing.
    for (int i = 0; i < m.FieldCount(); ++i)
        if (TField& f = m.Fields(i); (f.DataType() == ftString || f.DataType() == ftWideString) && !f.IsNull() && f.AsString().trimmed().isEmpty()) f.SetValue(Variant::null());
    // Blank texts are already null at this point, so what is trimmed here still has content.
    if (TField& temp = m.FieldByName(QStringLiteral("SquareManTempName")); !temp.IsNull()) temp.SetValue(temp.AsString().trimmed());
    // An amount is received; a negative one stays as it was typed.
    const TField& sum = m.FieldByName(QStringLiteral("SquareSum"));
    // SquareSum is in Required too; testing it first gives the user a message about the amount
    // instead of the general one.
    if (sum.IsNull()) throw EDatabaseError(QStringLiteral("请输入收款金额！"));
    // Only exactly zero is refused, so -50 passes this test while 0 does not.
    if (sum.AsCurrency() == Currency()) throw EDatabaseError(QStringLiteral("结算金额不能为0！"));
    checks::CheckRequiredFields(m, Required);
    // Either one is enough to save: a registered payer or a name typed for the occasion.
    if (trimmed(m, "SquareManNo").isEmpty() && trimmed(m, "SquareManTempName").isEmpty())
        throw EDatabaseError(QStringLiteral("付款单位及临时名称不能同时为空。"));
    // The kind, the cash or bank mark and the waiting state are overwritten on a new receipt
    // whatever the form put there; the active state is only a default and keeps a value already
    // set.
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
        m.FieldByName(QStringLiteral("BankCashMark")).SetValue(Variant(BlKindNo() == u"TCB001_2" ? 1 : 0));
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("REA"));
        if (m.FieldByName(QStringLiteral("BlActStateNo")).IsNull()) m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    } else if (trimmed(m, "BlProcStateNo") != u"REA") {
        // What the list showed may be old: a confirmed receipt stays as it is.
        throw EDatabaseError(QStringLiteral("当前记录不允许修改！"));
    }
    // While any responsibility centre is kept, a receipt names one (a source bill may have answered it already).
    if (ChecksSourceFields() && DutyCentresKept(*Connection()))
        checks::CheckRequiredFields(m, QStringLiteral("DutyCenterNo"));
    // A type is chosen from the account set's list of them; with none kept there is nothing to choose.
    if (ChecksSourceFields() && !bills::openRows(*Connection(), QStringLiteral("SELECT TypeNo FROM TCB016 WHERE StopUseState = 1"))->IsEmpty())
        checks::CheckRequiredFields(m, QStringLiteral("MoneyGathPayTypeNo"));
    // Unlike the two checks above, this one and CheckKindRules also run for a receipt filled from
    // a source bill.
    CheckOtherGathPayClass(*Connection(), m);
    CheckKindRules();
    // A modify without a list keeps the entries the receipt settles.
    if (SaveMode == SaveModes::Append || LinkedEntriesSet)
        m.FieldByName(QStringLiteral("RelevancyMark")).SetValue(Variant(LinkedEntries.trimmed().isEmpty() ? 0 : 1));
    // Last, because it needs an amount that is known to be present and queries what the other
    // receipts have taken.
    checkContractLimit();
}

// Returns without a query for kinds other than "3" and "4". For those two, one existing row in the
// class table is enough to make the class compulsory; an empty table would leave the user nothing
// to pick.
void CheckOtherGathPayClass(TADOConnection& connection, TDataSet& master)
{
    const QString kind = master.FieldByName(QStringLiteral("GathPayTypeNo")).AsString().trimmed();
    const char* classes = kind == u"3" ? "TAC008" : kind == u"4" ? "TCB029" : nullptr;
    if (!classes) return;
    if (bills::openRows(connection, QStringLiteral("SELECT TOP 1 ID FROM %1").arg(QLatin1String(classes)))->IsEmpty()) return;
    checks::CheckRequiredFields(master, QStringLiteral("OtherGathPayClsNo"));
}

// A free function, so code that has only a connection, a kind and a number can ask for the same
// check as the rule does.
void QueueFundBillCheck(TADOConnection& connection, const QString& kind, const QString& billNo, int mode)
{
    // Without a number there is no receipt to check, so the call is left out silently.
    if (billNo.trimmed().isEmpty()) return;
    bills::callProcedure(connection, QStringLiteral("CheckFundBill;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(kind)}, {QStringLiteral("@BlNo"), Variant(billNo.trimmed())},
                          {QStringLiteral("@Mode"), Variant(mode)}});
}

// SaveModes and ReceiptModes values share the one @Mode parameter, so the two sets must not
// overlap.
void TTCB001_CashRule::QueueServerCheck(int mode) { QueueFundBillCheck(*Connection(), BlKindNo(), number(), mode); }

// Called from BeforeSave for new and modified receipts alike.
void TTCB001_BankRule::CheckKindRules()
{
    // The total account gathers what its accounts received: a receipt is not typed onto it.
    TADODataSet& m = Master();
    const QString account = m.FieldByName(QStringLiteral("AccountNo")).AsString().trimmed();
    // A receipt that carries a RelevancyBlNo was not typed directly, so it may stand on the total
    // account; one without an account has nothing to look up.
    if (account.isEmpty() || !m.FieldByName(QStringLiteral("RelevancyBlNo")).AsString().trimmed().isEmpty()) return;
    auto total = bills::openRows(*Connection(), QStringLiteral("SELECT AccountNo FROM TAC009 WHERE AccountNo = :No AND TotalAccountMark = 1"),
                                 {{QStringLiteral("No"), Variant(account)}});
    if (!total->IsEmpty()) throw EDatabaseError(QStringLiteral("不能直接新增总账户收款单！"));
}

// Called by BeforeDeleteBill while the receipt's kind and number can still be read. Both are
// needed to find the bank record, as the number alone does not say which kind of bill it belongs
// to.
void TTCB001_BankRule::ReleaseOnDelete()
{
    // The bank record the receipt was made from can become a receipt again.
    if (Master().FieldByName(QStringLiteral("BankShiftToMark")).AsInteger() == 0) return;
    bills::execute(*Connection(), QStringLiteral("UPDATE TCB013 SET BlKindNo = NULL, BlNo = NULL WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Variant(BlKindNo())}, {QStringLiteral("No"), Variant(Number())}});
}

// Does nothing unless a setting is pending. DoSave clears the setting after a successful save, so
// it is not written again with the next receipt.
void TTCB001_CashRule::saveStockGoodsFund()
{
    if (StockGoodsFund.Pending) SaveStockGoodsFund(*Connection(), BlKindNo(), number(), StockGoodsFund);
}

// The server check comes last, so it is asked for after the entries, plan row, share and rate of
// the new receipt have been written. The entries are linked even without a list, which then claims
// none.
void TTCB001_CashRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    saveStockGoodsFund();
    linkEntries(true);
    linkPlanRow();
    apportion(false);
    writeRate();
    QueueServerCheck(SaveModes::Append);
}

// Updates the stored row directly by its number, so it has to run after the post: before it, a new
// receipt has no row to update. The rate is rounded to four decimals, 7.12345 being stored with
// four digits after the point.
void TTCB001_CashRule::writeRate()
{
    if (!ReceivedRate) return;
    bills::execute(*Connection(), QStringLiteral("UPDATE TCB001 SET Rate = :Rate WHERE GathBN = :No"),
                   {{QStringLiteral("Rate"), Variant(ReceivedRate->rounded(4))}, {QStringLiteral("No"), Variant(number())}});
}

// Works before the post because apportion compares the new employee and amount with those still
// stored in TCB001; after the post both sides would be the same and a changed amount would go
// unnoticed.
void TTCB001_CashRule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    saveStockGoodsFund();
    // A modify without a list set for it keeps the entries the receipt settles.
    if (LinkedEntriesSet) linkEntries(true);
    linkPlanRow();
    apportion(true);
}

// The rate and the server check wait for the post, so that they work on the modified row and not
// on the old one.
void TTCB001_CashRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writeRate();
    QueueServerCheck(SaveModes::Modify);
}

// A confirmed receipt has to be taken back to "REA" by cancelling before it can be deleted. The
// dependent rows are released while the number is still at hand, and the base class goes last.
void TTCB001_CashRule::BeforeDeleteBill()
{
    if (trimmed(master(), "BlProcStateNo") == u"END") throw EDatabaseError(QStringLiteral("当前记录不允许删除！"));
    // Before the rows go, so the server sees the receipt as it is stored.
    QueueServerCheck(SaveModes::Delete);
    ReleaseOnDelete();
    linkEntries(false);
    removeLinks();
    TDescribedRule::BeforeDeleteBill();
}

// A link without a RowTableName counts as one to TBF001, the table linkPlanRow names when it
// writes. No row and a null RowMark both give -1, the value PlanRow uses for none.
int TTCB001_CashRule::StoredPlanRow(const QString& receiptNo) const
{
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark FROM TCB019 WHERE PayBN = :No AND COALESCE(RowTableName, 'TBF001') = 'TBF001'"),
                               {{QStringLiteral("No"), Variant(receiptNo.trimmed())}});
    return row->IsEmpty() || row->Fields(0).IsNull() ? -1 : row->Fields(0).AsInteger();
}

// Applies only when both ContractBN and ContractNo are filled. The receipt's own number is passed
// along so that its stored amount does not count against itself: with 1000 agreed and 700 on other
// receipts, 300 is accepted and 300.01 refused, also when this receipt is modified.
void TTCB001_CashRule::checkContractLimit()
{
    TADODataSet& m = master();
    const QString contract = trimmed(m, "ContractBN"), contractNo = trimmed(m, "ContractNo");
    if (contract.isEmpty() || contractNo.isEmpty()) return;
    // What the contract, or the plan row the receipt is for, has not received from the other receipts.
    const Currency open = PlanRow > 0 ? checks::GetPlanUngatheredSum(*Connection(), number(), contractNo, PlanRow)
                                      : checks::GetContractUnsettledSum(*Connection(), contract, number());
    const TField& sum = m.FieldByName(QStringLiteral("SquareSum"));
    if (!sum.IsNull() && sum.AsCurrency() > open) throw EDatabaseError(QStringLiteral("收款金额不能大于合同未收金额！"));
}

// Replaces the link instead of updating it, on new and modified receipts alike. Since the old link
// is always deleted, PlanRow must hold the stored row (see StoredPlanRow) before a modify, or the
// receipt loses its link.
void TTCB001_CashRule::linkPlanRow()
{
    const QString no = number();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCB019 WHERE PayBN = :No"), {{QStringLiteral("No"), Variant(no)}});
    const QString contractNo = trimmed(master(), "ContractNo");
    if (contractNo.isEmpty() || PlanRow <= 0) return;
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind, RowTableName) VALUES (:No, :Contract, :Row, :Kind, 'TBF001')"),
                   {{QStringLiteral("No"), Variant(no)},
                    {QStringLiteral("Contract"), Variant(contractNo)},
                    {QStringLiteral("Row"), Variant(PlanRow)},
                    {QStringLiteral("Kind"), Variant(BlKindNo())}});
}

// Decides between keeping, rescaling and rewriting the shares. If the amount goes from 500 to 800
// under the same employee, the existing split is scaled to 800; if the amount is unchanged nothing
// is written; a different employee gets a single new share.
void TTCB001_CashRule::apportion(bool edited)
{
    TADOConnection& conn = *Connection();
    TADODataSet& m = master();
    const TField& amount = m.FieldByName(QStringLiteral("SquareSum"));
    const Currency sum = amount.IsNull() ? Currency() : amount.AsCurrency();
    if (edited) {
        // As stored before this save: the split stays while the employee does, and follows a new amount.
        auto before = bills::openRows(conn, QStringLiteral("SELECT OperationEmpNo, SquareSum FROM TCB001 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
        auto shares = bills::openRows(conn, QStringLiteral("SELECT ID FROM TCB028 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                      {{QStringLiteral("Kind"), Variant(BlKindNo())}, {QStringLiteral("No"), Variant(number())}});
        // Trimmed on both sides, so padding in the stored number does not look like a change of
        // employee and discard a split made by hand.
        const bool sameEmployee = !before->IsEmpty() && before->Fields(0).AsString().trimmed() == trimmed(m, "OperationEmpNo");
        if (sameEmployee && !shares->IsEmpty()) {
            if (before->Fields(1).IsNull() || before->Fields(1).AsCurrency() != sum) ScaleApportSums(conn, BlKindNo(), number(), sum);
            return;
        }
    }
    // Reached by a new receipt, by a change of employee and by a modified receipt that has no
    // shares yet.
    WriteSingleApportRow(conn, BlKindNo(), number(), trimmed(m, "OperationDeptNo"), Currency::fromInt(100), sum, trimmed(m, "OperationEmpNo"));
}

void TTCB001_CashRule::removeLinks()
{
    // A receipt that is gone settles no plan row and has no shares.
    const QString no = number();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCB019 WHERE PayBN = :No"), {{QStringLiteral("No"), Variant(no)}});
    DeleteApportRows(*Connection(), BlKindNo(), no);
    DeleteStockGoodsFund(*Connection(), BlKindNo(), no);
}

// With keep false the list sent is empty, so the receipt lets go of its entries and claims none,
// which is what a delete needs. With keep true the whole list must be given, not just additions.
void TTCB001_CashRule::linkEntries(bool keep)
{
    const QString no = number();
    if (no.isEmpty()) return;
    QStringList keys;
    for (QString key : keep ? LinkedEntries.split(u',', Qt::SkipEmptyParts) : QStringList()) {
        key = key.trimmed();
        // Turns 'A1', 'A2' into A1,A2, the form the procedure is given. The length test keeps a
        // single quote character from being taken for an opening and a closing one.
        if (key.startsWith(u'\'') && key.endsWith(u'\'') && key.size() >= 2) key = key.mid(1, key.size() - 2);
        if (!key.isEmpty()) keys << key;
    }
    // Every entry the receipt settled is released, then the chosen ones taken
    // again; one another bill settled meanwhile refuses the save.
    bills::callProcedure(*Connection(), QStringLiteral("CA_ClaimEntries;1"),
                         {{QStringLiteral("@PayBN"), Variant(no)}, {QStringLiteral("@CANos"), Variant(keys.join(u','))}});
}

// Ordinary saves go to the base class and then drop what was written with them. Confirm and cancel
// use the base save only for its transaction and do their own work after it.
void TTCB001_CashRule::DoSave(int mode)
{
    if (mode != ReceiptModes::Confirm && mode != ReceiptModes::CancelConfirm) {
        // An exception leaves here directly, which is why the clearing below is reached only by a
        // save that succeeded.
        TDescribedRule::DoSave(mode);
        // Written with the save that went through; a failed save keeps it for the next.
        if (mode != SaveModes::Delete) StockGoodsFund = {};
        LinkedEntries.clear();
        LinkedEntriesSet = false;
        ReceivedRate.reset();
        return;
    }
    SaveMode = uint8_t(mode);
    TDescribedRule::DoSave(mode); // the transaction, with nothing written yet
    // Opened with the handle of the chosen direction and this receipt's number before either
    // method changes anything.
    OpenOperation(*Connection(), TOperation::OfBill(BlKindNo(), mode == ReceiptModes::Confirm ? ConfirmHandle : CancelConfirmHandle,
                                                    {number()}, GetBillNoField()));
    if (mode == ReceiptModes::Confirm) confirm();
    else cancelConfirm();
}

// Asks the database by ID instead of reading the dataset, because another user may have confirmed
// or cancelled the receipt since the form loaded it.
QString TTCB001_CashRule::storedState() const
{
    return StoredFundBillState(*Connection(), QStringLiteral("TCB001"), master().FieldByName(QStringLiteral("ID")).Value());
}

void TTCB001_CashRule::moveState(const QString& state)
{
    MoveFundBillState(Connection(), BlKindNo(), GetBillNoField(), number(), trimmed(master(), "GathPayTypeNo"), state);
}

// The state is checked first, then the confirmation is stored, checked by the server and only then
// turned into "END". An exception at any step is meant to undo the earlier ones, so all of them
// must stay in the transaction DoSave opened.
void TTCB001_CashRule::confirm()
{
    TADODataSet& m = master();
    TADOConnection& conn = *Connection();
    if (storedState() != u"REA") throw EDatabaseError(QStringLiteral("该过程状态不是待执行，不能确认。"));
    checks::CheckRequiredFields(m, ConfirmRequired);
    // Blank texts become null here as well, since this update writes the columns directly and does
    // not pass through the clean-up in BeforeSave.
    const auto value = [&](const char* f) {
        const TField& field = m.FieldByName(QString::fromLatin1(f));
        return field.IsNull() || field.AsString().trimmed().isEmpty() ? Variant::null() : field.Value();
    };
    // The server's clock is used so that the date does not depend on the workstation; only its
    // date part is stored.
    const DateTime now = GetServerDateTime(&conn);
    const Variant day(now.datePart());
    // Besides who and when, the account, arrival date and settlement number are taken from the
    // dataset, so values filled in while confirming are kept. Other edited fields, the amount
    // among them, are not written here.
    bills::execute(conn,
                   QStringLiteral("UPDATE TCB001 SET AffirmManNo = :Man, AffirmDt = :Day, AccountNo = :Account, SquareDt = :Arrived, "
                                  "BankSquareNo = :Settlement WHERE ID = :ID"),
                   {{QStringLiteral("Man"), OperatorNo.trimmed().isEmpty() ? Variant::null() : Variant(OperatorNo.trimmed())},
                    {QStringLiteral("Day"), day},
                    {QStringLiteral("Account"), value("AccountNo")},
                    {QStringLiteral("Arrived"), value("SquareDt")},
                    {QStringLiteral("Settlement"), value("BankSquareNo")},
                    {QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
    // The server checks the account the confirmation stored, and holds the receipt in "REA" until the commit.
    QueueServerCheck(ReceiptModes::Confirm);
    moveState(QStringLiteral("END"));
    createMoneyVerification();
}

void TTCB001_CashRule::createMoneyVerification()
{
    // A receipt that settles pool entries opens their verification with its
    // confirmation: written in the confirmation's transaction, so a refused
    // confirmation leaves none and a failed write refuses the confirmation.
    TADODataSet& m = master();
    // BeforeSave sets this mark to 1 when the receipt is saved with a list of entries; without it
    // there is nothing to verify.
    if (m.FieldByName(QStringLiteral("RelevancyMark")).AsInteger() != 1) return;
    TADOConnection& conn = *Connection();
    Variant no;
    TBillNumber(&conn, QStringLiteral("TCC009"), 1).GetSaveBillNo(1, no);
    // Unlike the helper in confirm, this one also trims what it copies and passes it on as text.
    const auto copied = [&](const char* f) {
        const TField& field = m.FieldByName(QString::fromLatin1(f));
        return field.IsNull() || field.AsString().trimmed().isEmpty() ? Variant::null() : Variant(field.AsString().trimmed());
    };
    // Only the heading is written, copied from the receipt. VerifyDt takes the full server time,
    // while the receipt's AffirmDt holds the day alone.
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, VerifyDt, ComNo, SquareManTypeNo, SquareManNo, RecManNo, Memo, BlStateMark) "
                                  "VALUES (:No, :Day, :Com, :PartyType, :Party, :Maker, :Memo, 1)"),
                   {{QStringLiteral("No"), Variant(no.toString().trimmed())},
                    {QStringLiteral("Day"), Variant(GetServerDateTime(&conn))},
                    {QStringLiteral("Com"), copied("ComNo")},
                    {QStringLiteral("PartyType"), copied("SquareManTypeNo")},
                    {QStringLiteral("Party"), copied("SquareManNo")},
                    {QStringLiteral("Maker"), copied("RecManNo")},
                    {QStringLiteral("Memo"), copied("Memo")}});
}

// Accepts only a receipt stored as "END". The server check comes before the update here, so it
// still sees the confirmation that is about to be taken back; in confirm it comes after.
void TTCB001_CashRule::cancelConfirm()
{
    TADODataSet& m = master();
    TADOConnection& conn = *Connection();
    if (storedState() != u"END") throw EDatabaseError(QStringLiteral("该收款单的的活动状态不是已执行。"));
    checks::CheckRequiredFields(m, ConfirmRequired);
    QueueServerCheck(ReceiptModes::CancelConfirm);
    // Only who and when are cleared. The account, arrival date and settlement number stored by the
    // confirmation stay on the receipt.
    bills::execute(conn, QStringLiteral("UPDATE TCB001 SET AffirmManNo = NULL, AffirmDt = NULL WHERE ID = :ID"),
                   {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
    // Called before the state moves back, inside the same transaction, so a refusal here leaves
    // the receipt confirmed.
    bills::callProcedure(conn, QStringLiteral("CA_CancelVerify"),
                         {{QStringLiteral("@BlKindNo"), BlKindNo()}, {QStringLiteral("@BlNo"), number()}});
    moveState(QStringLiteral("REA"));
}

} // namespace orvia::modules::cash
