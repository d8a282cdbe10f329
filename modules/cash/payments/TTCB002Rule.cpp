#include "modules/cash/payments/TTCB002Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "modules/cash/routines/FundRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

const QString Required = QStringLiteral("ComNo,RecManNo,RecDt,SquareManTypeNo,SquareManNo,GathPayTypeNo");
constexpr int ConfirmHandle = 212;
constexpr int CancelConfirmHandle = 213;

QString trimmed(const TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

TADODataSet& TTCB002Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TTCB002Rule::number() const { return trimmed(master(), "PayBN"); }

void TTCB002Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    TADODataSet& m = master();
    if (SaveMode == SaveModes::Delete) return;
    if (m.State() == dsBrowse) m.Edit();
    for (int i = 0; i < m.FieldCount(); ++i)
        if (TField& f = m.Fields(i); (f.DataType() == ftString || f.DataType() == ftWideString) && !f.IsNull() && f.AsString().trimmed().isEmpty())
            f.SetValue(Variant::null());
    TField& paid = m.FieldByName(QStringLiteral("ExteriorMoneySum"));
    TField& base = m.FieldByName(QStringLiteral("SquareSum"));
    if (paid.IsNull()) throw EDatabaseError(QStringLiteral("请输入付款金额！"));
    if (paid.AsCurrency() == Currency()) throw EDatabaseError(QStringLiteral("结算金额不能为0！"));
    // The payment is in the paying account's currency; in the base currency the amount paid is the base amount.
    const QString baseCurrency = GetSysCfgText(QStringLiteral("BWB"), Connection()).trimmed();
    const QString account = trimmed(m, "AccountNo");
    QString currency = account.isEmpty() ? QString() : GetAccountCurrency(*Connection(), account);
    if (currency.isEmpty()) currency = baseCurrency;
    m.FieldByName(QStringLiteral("MoneyKindNo")).SetValue(currency.isEmpty() ? Variant::null() : Variant(currency));
    TField& rate = m.FieldByName(QStringLiteral("Rate"));
    if (currency.compare(baseCurrency, Qt::CaseInsensitive) == 0) {
        base.SetValue(paid.Value());
        rate.SetAsCurrency(Currency::fromInt(1));
    } else if (base.IsNull()) {
        // In the account's own money the base amount is the amount paid at its rate, entered once.
        if (rate.IsNull() || rate.AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("请输入汇率！"));
        base.SetAsCurrency((paid.AsCurrency() * rate.AsCurrency()).rounded(2));
    }
    checks::CheckRequiredFields(m, Required);
    if (SaveMode == SaveModes::Append) {
        if (!m_sources.isEmpty()) m.FieldByName(QStringLiteral("UniteSplitMark")).SetValue(QStringLiteral("T"));
        m.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
        m.FieldByName(QStringLiteral("CashBankMark")).SetValue(Variant(BlKindNo() == u"TCB002_2" || BlKindNo() == u"TCB002_4" ? 1 : 0));
        // The bill flow takes it on from here: in effect at once, or through the kind's approval.
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
        if (m.FieldByName(QStringLiteral("BlActStateNo")).IsNull()) m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    } else if (const QString state = trimmed(m, "BlProcStateNo"); state != u"REA" && state != u"STA") {
        throw EDatabaseError(QStringLiteral("当前记录不允许修改！"));
    }
    // The internal bank's payments move money inside the group: they name no other type.
    if (BlKindNo() != u"TCB002_4") CheckOtherGathPayClass(*Connection(), m);
}

void TTCB002Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    linkEntries(true);
    linkContractStage(true);
    saveStockGoodsFund();
    if (!m_sources.isEmpty())
        bills::callProcedure(*Connection(), QStringLiteral("MergePayments;1"),
                             {{QStringLiteral("@PayBN"), Variant(number())}, {QStringLiteral("@Sources"), Variant(m_sources.join(u','))}});
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Append);
    queueLimits(SaveModes::Append);
}

void TTCB002Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    if (m_linkedEntriesSet) linkEntries(true);
    linkContractStage(true);
    saveStockGoodsFund();
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Modify);
    queueLimits(SaveModes::Modify);
}

void TTCB002Rule::BeforeDeleteBill()
{
    if (trimmed(master(), "BlProcStateNo") == u"END") throw EDatabaseError(QStringLiteral("当前记录不允许删除！"));
    // A merged payment goes only by "取消合并", which puts its sources back first.
    if (trimmed(master(), "UniteSplitMark") == u"T" && trimmed(master(), "UniteSplitBlNo").isEmpty()) {
        if (!m_cancellingMerge) throw EDatabaseError(QStringLiteral("合并单据不能删除，请取消合并！"));
        bills::callProcedure(*Connection(), QStringLiteral("CancelPaymentMerge;1"), {{QStringLiteral("@PayBN"), Variant(number())}});
    }
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Delete);
    linkEntries(false);
    linkContractStage(false);
    // A payment that is gone has no shares and no stock-and-loan fund.
    DeleteApportRows(*Connection(), BlKindNo(), number());
    DeleteStockGoodsFund(*Connection(), BlKindNo(), number());
    m_deletedNo = number();
    TDescribedRule::BeforeDeleteBill();
}

// The income payments the payment made go with it, in the same save, once its row is gone.
void TTCB002Rule::AfterDeleteSave()
{
    TDescribedRule::AfterDeleteSave();
    if (m_deletedNo.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("ReleaseIncomePayments"), {{QStringLiteral("@PayBN"), Variant(m_deletedNo)}});
    m_deletedNo.clear();
}

// A payment of an application for a contract stage counts on that stage too:
// it carries the application's stage link with its own number (and the
// application's, which tells the rows it took from there).
void TTCB002Rule::linkContractStage(bool keep)
{
    const QString application = trimmed(master(), "OriginBlNo");
    if (trimmed(master(), "OriginBlKindNo") != u"TCB020" || application.isEmpty()) return;
    TADOConnection& conn = *Connection();
    const Variant no(number());
    bills::execute(conn, QStringLiteral("DELETE FROM TCB019 WHERE PayBN = :No AND RowTableName = 'TBF002' AND PayApplyNo IS NOT NULL"),
                   {{QStringLiteral("No"), no}});
    if (!keep) return;
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind, PayApplyNo, RowTableName) "
                                  "SELECT :No, ContractNo, RowMark, :Kind, PayApplyNo, 'TBF002' FROM TCB019 "
                                  "WHERE PayApplyNo = :Application AND RowTableName = 'TBF002' AND PayBN IS NULL"),
                   {{QStringLiteral("No"), no}, {QStringLiteral("Kind"), Variant(BlKindNo())}, {QStringLiteral("Application"), Variant(application)}});
}

void TTCB002Rule::saveStockGoodsFund()
{
    if (StockGoodsFund.Pending) SaveStockGoodsFund(*Connection(), BlKindNo(), number(), StockGoodsFund);
}

void TTCB002Rule::CancelMerge()
{
    m_cancellingMerge = true;
    try {
        SaveBill(SaveModes::Delete);
    } catch (...) {
        m_cancellingMerge = false;
        throw;
    }
    m_cancellingMerge = false;
}

void TTCB002Rule::queueLimits(int mode)
{
    // A payment from an application pays no more than the application has open.
    bills::callProcedure(*Connection(), QStringLiteral("CheckPaymentLimits;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(BlKindNo())}, {QStringLiteral("@BlNo"), Variant(number())}, {QStringLiteral("@Mode"), Variant(mode)}});
}

void TTCB002Rule::linkEntries(bool keep)
{
    const QString no = number();
    if (no.isEmpty()) return;
    QStringList keys;
    for (QString key : keep ? m_linkedEntries.split(u',', Qt::SkipEmptyParts) : QStringList()) {
        key = key.trimmed();
        if (key.size() >= 2 && key.startsWith(u'\'') && key.endsWith(u'\'')) key = key.mid(1, key.size() - 2);
        if (!key.isEmpty()) keys << key;
    }
    // Every entry the payment settled is released and the chosen ones taken
    // again; one another bill settled meanwhile refuses the save.
    bills::callProcedure(*Connection(), QStringLiteral("CA_ClaimEntries;1"),
                         {{QStringLiteral("@PayBN"), Variant(no)}, {QStringLiteral("@CANos"), Variant(keys.join(u','))}});
}

void TTCB002Rule::DoSave(int mode)
{
    if (mode != PaymentModes::Confirm && mode != PaymentModes::CancelConfirm) {
        TDescribedRule::DoSave(mode);
        // Written with the save that went through; a failed save keeps it for the next.
        if (mode != SaveModes::Delete) StockGoodsFund = {};
        m_linkedEntries.clear();
        m_linkedEntriesSet = false;
        m_sources.clear();
        return;
    }
    SaveMode = uint8_t(mode);
    TDescribedRule::DoSave(mode); // the transaction, with nothing written yet
    // The bank batch's merged payment confirms the payments it merged with it: they are this operation's bills too.
    OpenOperation(*Connection(), TOperation::OfBill(BlKindNo(), mode == PaymentModes::Confirm ? ConfirmHandle : CancelConfirmHandle,
                                                    QStringList{number()} + netBankSources(), GetBillNoField()));
    if (mode == PaymentModes::Confirm) confirm();
    else cancelConfirm();
}

QString TTCB002Rule::storedState() const
{
    return StoredFundBillState(*Connection(), QStringLiteral("TCB002"), master().FieldByName(QStringLiteral("ID")).Value());
}

void TTCB002Rule::moveState(const QString& state)
{
    MoveFundBillState(Connection(), BlKindNo(), GetBillNoField(), number(), trimmed(master(), "GathPayTypeNo"), state);
}

void TTCB002Rule::confirm()
{
    TADODataSet& m = master();
    TADOConnection& conn = *Connection();
    if (storedState() != u"REA") throw EDatabaseError(QStringLiteral("该过程状态不是待执行，不能确认。"));
    if (trimmed(m, "AccountNo").isEmpty()) throw EDatabaseError(QStringLiteral("付款账户不能为空！"));
    if (m.FieldByName(QStringLiteral("SquareDt")).IsNull()) throw EDatabaseError(QStringLiteral("付款日期不能为空！"));
    const auto value = [&](const char* f) {
        const TField& field = m.FieldByName(QString::fromLatin1(f));
        return field.IsNull() || field.AsString().trimmed().isEmpty() ? Variant::null() : field.Value();
    };
    const Variant day(GetServerDateTime(&conn).datePart());
    bills::execute(conn,
                   QStringLiteral("UPDATE TCB002 SET AffirmManNo = :Man, AffirmDt = :Day, AccountNo = :Account, SquareDt = :Paid, "
                                  "BankSquareNo = :Settlement, SquareTypeNo = :Method, SquareManAccountNo = :PayeeAccount WHERE ID = :ID"),
                   {{QStringLiteral("Man"), OperatorNo.trimmed().isEmpty() ? Variant::null() : Variant(OperatorNo.trimmed())},
                    {QStringLiteral("Day"), day},
                    {QStringLiteral("Account"), value("AccountNo")},
                    {QStringLiteral("Paid"), value("SquareDt")},
                    {QStringLiteral("Settlement"), value("BankSquareNo")},
                    {QStringLiteral("Method"), value("SquareTypeNo")},
                    {QStringLiteral("PayeeAccount"), value("SquareManAccountNo")},
                    {QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
    // The server checks the account the confirmation stored and its balance, and holds both until the commit.
    QueueFundBillCheck(conn, BlKindNo(), number(), PaymentModes::Confirm);
    if (const QStringList sources = netBankSources(); !sources.isEmpty()) {
        // The bank's batch file paid the payments it merged: they take the payment's confirmation and enter the
        // pool one by one, while the merged payment itself stays out of it.
        bills::execute(conn, QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END' WHERE ID = :ID"), {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
        bills::execute(conn,
                       QStringLiteral("UPDATE TCB002 SET AffirmManNo = :Man, AffirmDt = :Day, AccountNo = :Account, SquareDt = :Paid, BankSquareNo = :Settlement, "
                                      "SquareTypeNo = :Method WHERE UniteSplitBlNo = :No AND UniteSplitMark = 'T'"),
                       {{QStringLiteral("Man"), OperatorNo.trimmed().isEmpty() ? Variant::null() : Variant(OperatorNo.trimmed())},
                        {QStringLiteral("Day"), day},
                        {QStringLiteral("Account"), value("AccountNo")},
                        {QStringLiteral("Paid"), value("SquareDt")},
                        {QStringLiteral("Settlement"), value("BankSquareNo")},
                        {QStringLiteral("Method"), value("SquareTypeNo")},
                        {QStringLiteral("No"), Variant(number())}});
        for (const QString& source : sources) sourcePool(source, true);
        return;
    }
    moveState(QStringLiteral("END"));
    counterpartReceipt(QStringLiteral("WriteCounterpartReceipt;1"));
}

QStringList TTCB002Rule::netBankSources() const
{
    // A merged payment the bank's batch file made: its sources, else none.
    auto merged = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT PayBN FROM TCB002 WHERE ID = :ID AND UniteSplitMark = 'T' AND UniteSplitBlNo IS NULL "
                                                 "AND NetBankUniteMark = 1"),
                                  {{QStringLiteral("ID"), master().FieldByName(QStringLiteral("ID")).Value()}});
    if (merged->IsEmpty()) return {};
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT PayBN FROM TCB002 WHERE UniteSplitBlNo = :No AND UniteSplitMark = 'T' ORDER BY PayBN"),
                                {{QStringLiteral("No"), Variant(number())}});
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

void TTCB002Rule::sourcePool(const QString& source, bool enter)
{
    bills::TBillFlow flow;
    flow.Connection = Connection();
    flow.SetBillKind(BlKindNo());
    flow.KeyField = GetBillNoField();
    flow.BlNo = source;
    if (enter) {
        if (flow.NeedsCAMark(BlKindNo(), source)) flow.SwitchToPool();
        return;
    }
    bills::callProcedure(*Connection(), QStringLiteral("CA_CancelVerify"), {{QStringLiteral("@BlKindNo"), BlKindNo()}, {QStringLiteral("@BlNo"), source}});
    flow.SwitchBackFromPool();
}

void TTCB002Rule::counterpartReceipt(const QString& procedure)
{
    // Money paid to another company of the group is its receipt, written and taken back with the confirmation.
    if (trimmed(master(), "SquareManTypeNo").compare(u"GS", Qt::CaseInsensitive) != 0) return;
    bills::callProcedure(*Connection(), procedure, {{QStringLiteral("@PayBN"), Variant(number())}});
}

void TTCB002Rule::cancelConfirm()
{
    TADOConnection& conn = *Connection();
    if (storedState() != u"END") throw EDatabaseError(QStringLiteral("该付款单的活动状态不是已执行。"));
    QueueFundBillCheck(conn, BlKindNo(), number(), PaymentModes::CancelConfirm);
    queueLimits(PaymentModes::CancelConfirm);
    bills::execute(conn, QStringLiteral("UPDATE TCB002 SET SquareDt = NULL, AffirmManNo = NULL, AffirmDt = NULL, BankSquareNo = NULL WHERE ID = :ID"),
                   {{QStringLiteral("ID"), master().FieldByName(QStringLiteral("ID")).Value()}});
    if (const QStringList sources = netBankSources(); !sources.isEmpty()) {
        // Its sources leave the pool and are merged again, unpaid.
        bills::execute(conn, QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'REA' WHERE ID = :ID"), {{QStringLiteral("ID"), master().FieldByName(QStringLiteral("ID")).Value()}});
        for (const QString& source : sources) sourcePool(source, false);
        bills::execute(conn,
                       QStringLiteral("UPDATE TCB002 SET SquareDt = NULL, AffirmManNo = NULL, AffirmDt = NULL, BankSquareNo = NULL WHERE UniteSplitBlNo = :No "
                                      "AND UniteSplitMark = 'T'"),
                       {{QStringLiteral("No"), Variant(number())}});
        return;
    }
    bills::callProcedure(conn, QStringLiteral("CA_CancelVerify"), {{QStringLiteral("@BlKindNo"), BlKindNo()}, {QStringLiteral("@BlNo"), number()}});
    counterpartReceipt(QStringLiteral("RemoveCounterpartReceipt;1"));
    moveState(QStringLiteral("REA"));
}

} // namespace orvia::modules::cash
