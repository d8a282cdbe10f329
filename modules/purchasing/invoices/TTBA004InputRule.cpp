/*
 * Checks a purchase invoice before it is stored and ties it to the bill it was made for.
 * BeforeSave fills in a missing tax, finds the source bill when the caller named none, and refuses
 * amounts, blanks and numbers that break the rules; AfterAppendPost then has the server link the
 * stored row. SourceTable and SourceBlNo carry the source bill between the two, so a caller sets
 * both before saving. Changes and deletes also queue the base class's check on the verification
 * group.
 */
#include "modules/purchasing/invoices/TTBA004InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TTBA004InputRule::TTBA004InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* list, const QString& kind)
    : TPurchaseBillRule(connection, descriptor, master, nullptr, list, kind)
{
}

QString TTBA004InputRule::DuplicateNumberText() { return QStringLiteral("“发票号”不能重复"); }

// Looks in both tables with one query; the BlKindNo of the first row returned tells which table it
// came from. The number is passed as an integer for TBC046 and as text for TBC003. When nothing
// matches, the result is empty and SourceTable keeps its value.
QString TTBA004InputRule::FindSourceByVerifyNo(const Variant& verifyNo)
{
    if (verifyNo.isNull() || verifyNo.toString().trimmed().isEmpty()) return {};
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT BlKindNo, BlNo FROM TBC046 WHERE InvVerifyNo = :A "
                                               "UNION ALL SELECT BlKindNo, BlNo FROM TBC003 WHERE InvVerifyNo = :B"),
                                {{QStringLiteral("A"), Variant(verifyNo.toInt64())}, {QStringLiteral("B"), verifyNo.toString().trimmed()}});
    if (rows->IsEmpty()) return {};
    rows->First();
    SourceTable = rows->Fields(0).AsString().contains(QLatin1String("TBC003")) ? QStringLiteral("TBC003") : QStringLiteral("TBC046");
    return rows->Fields(1).AsString().trimmed();
}

// Other invoices count against the contract when they share its InvVerifyNo. With a ContractSum of
// 1000 and 700 on other invoices, 300 is left: BeforeSave accepts 300 and refuses 300.01. The
// invoice's own row is left out, so saving it again does not count it twice. An unknown contract
// gives zero.
Currency TTBA004InputRule::GetContractRemainder(const QString& invoiceNo, const QString& contractNo)
{
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT COALESCE(C.ContractSum, 0) - COALESCE((SELECT SUM(I.InvSum) FROM TBA004 I "
                                               "WHERE I.InvVerifyNo = C.InvVerifyNo AND I.BlNo <> :Invoice), 0) FROM TBC046 C "
                                               "WHERE C.BlNo = :Contract"),
                                {{QStringLiteral("Invoice"), invoiceNo}, {QStringLiteral("Contract"), contractNo}});
    return rows->IsEmpty() ? Currency() : rows->Fields(0).AsCurrency();
}

bool TTBA004InputRule::InvoiceNumberTaken(const QString& invNo, const QString& invoiceNo)
{
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT BlNo FROM TBA004 WHERE InvNo = :InvNo AND BlNo <> :BlNo"),
                                {{QStringLiteral("InvNo"), invNo}, {QStringLiteral("BlNo"), invoiceNo}});
    return !rows->IsEmpty();
}

void TTBA004InputRule::BeforeSave()
{
    TADODataSet& bill = Master();
    // Fields can be written only in edit or insert state. A blank tax becomes zero here, ahead of
    // the required-field check, so it counts as given.
    if (bill.State() == dsBrowse && !bill.IsEmpty() && SaveMode != SaveModes::Delete) bill.Edit();
    if (bill.State() == dsEdit || bill.State() == dsInsert) {
        TField& tax = bill.FieldByName(QStringLiteral("Tax"));
        if (tax.IsNull() || tax.AsString().trimmed().isEmpty()) tax.SetAsCurrency(Currency());
    }
    TPurchaseBillRule::BeforeSave();
    // A delete needs none of the checks on content below.
    if (SaveMode == SaveModes::Delete) return;
    const QString billNo = bill.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (SourceBlNo.trimmed().isEmpty()) SourceBlNo = FindSourceByVerifyNo(bill.FieldByName(QStringLiteral("InvVerifyNo")).Value());
    if (SourceTable == QLatin1String("TBC046") && !SourceBlNo.trimmed().isEmpty() &&
        bill.FieldByName(QStringLiteral("InvSum")).AsCurrency() > GetContractRemainder(billNo, SourceBlNo.trimmed()))
        throw Exception(QStringLiteral("发票金额超出了合同金额！"));
    checks::CheckRequiredFields(bill, QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,InvNo,InvTypeNo,MakeOutDt,InvSum,Tax,UnTxSum"));
    // The label's colon, ASCII or full-width, is cut so that it does not stand inside the
    // quotation marks.
    if (bill.FieldByName(QStringLiteral("InvSum")).AsCurrency() <= Currency())
        throw Exception(QStringLiteral("属性“%1”，必须大于零。").arg(bill.FieldByName(QStringLiteral("InvSum")).DisplayLabel().remove(u':').remove(u'：')));
    // Read first for the message; the unique index settles two saves at once.
    if (InvoiceNumberTaken(bill.FieldByName(QStringLiteral("InvNo")).AsString().trimmed(), billNo)) throw Exception(DuplicateNumberText());
}

void TTBA004InputRule::AfterAppendPost()
{
    if (SourceBlNo.trimmed().isEmpty()) return;
    // On the server, after the invoice's row: the source's group takes it, a contract's amount re-checked under its lock.
    bills::callProcedure(*Connection(), QStringLiteral("LinkPurchaseInvoice;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()},
                          {QStringLiteral("@SourceTable"), SourceTable},
                          {QStringLiteral("@SourceBlNo"), SourceBlNo.trimmed()}});
    // Cleared after linking, so that the next new invoice is not joined to the same bill.
    SourceBlNo.clear();
}

void TTBA004InputRule::BeforeEditPost() { QueueNotTakenCheck(); }

void TTBA004InputRule::BeforeDeleteBill()
{
    // The order matters: an invoice still in its group would not get past the check queued below.
    if (UnlinkBeforeDelete)
        bills::callProcedure(*Connection(), QStringLiteral("UnlinkPurchaseInvoice;1"),
                             {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::purchasing
