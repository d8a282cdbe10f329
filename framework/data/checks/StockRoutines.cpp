/*
 * Moves stock-out bills (TBC015) and stock-in bills (TBC013) between the states 'REA' and 'END',
 * works out a product's last cost price, and keeps a contact flag on one row per owner. Affirming
 * writes the operator and the server time, and cancelling sets both back to null. Stock-out bills
 * of the kinds in linkedKinds follow their stock-in bills, found through VBC013_07, so the
 * stock-in routines update both tables in one transaction. In those routines the stock-out update
 * has to come first, because it finds its bills by the state the stock-in bills still have.
 */
#include "framework/data/checks/StockRoutines.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

// Source kinds whose stock-out bills are affirmed and cancelled together with the stock-in bills.
// AffirmStockOutBills leaves them out, while the two stock-in routines pick exactly these. The
// text goes straight into the SQL after IN, so it must keep its parentheses and quotes.
const char* const linkedKinds = "('TBC034','TBC036','TBC001_4','TBC003_3','TBC009_5','TBC005_4')";

// Reads the switch of one function from TAS115. A nonzero StopUseState counts as in use, whatever
// the column name suggests; a missing row or an empty value counts as not in use.
bool functionInUse(TADOConnection& conn, int number)
{
    const Variant v = firstValue(conn, QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = :No"),
                                 {{QStringLiteral("No"), QString::number(number)}});
    return !v.isEmpty() && v.toInt() != 0;
}

// Picks the operator to record: the given number first, then the one logged in to the data module.
// With neither it raises, and the callers ask for it before their first update, so no bill is
// affirmed without an operator.
QString handler(const QString& given)
{
    if (!given.isEmpty()) return given;
    if (TvqDM* dm = TvqDM::Instance()) return dm->LoginInfo.HandlerNo;
    throw EDatabaseError(QStringLiteral("没有登录的操作员，不能确认出入库。"));
}

} // namespace

// Kinds other than the two stock bills answer false, which means "not switched off" and says
// nothing about whether they can be affirmed. For the two kinds, a missing row for function 55
// gives true.
bool IsStockAffirmOff(const QString& BlKindNo, TADOConnection* Conn)
{
    const QString k = BlKindNo.toUpper();
    if (k != u"TBC013" && k != u"TBC015") return false;
    return !functionInUse(connectionOr(Conn), 55);
}

// Affirms one stock-out bill. A given OutBlNo is used as it is; otherwise the lowest BlNo made
// from the source is taken, so further stock-outs of the same source need calls of their own. The
// conditions sit in the UPDATE itself: a bill that is not in 'REA', has no operation type or comes
// from a linked kind stays unchanged, and the caller is not told.
void AffirmStockOutBills(const QString& SourceBlNo, const QString& OutBlNo, TADOConnection* Conn,
                         const QString& HandlerNo, const QString& SourceBlKindNo)
{
    TADOConnection& conn = connectionOr(Conn);
    QString number = OutBlNo;
    // A bill of another kind may carry the same source number.
    if (number.isEmpty() && SourceBlKindNo.trimmed().isEmpty())
        number = firstValue(conn, QStringLiteral("SELECT BlNo FROM TBC015 WHERE ShiftToBN = :Src ORDER BY BlNo"),
                            {{QStringLiteral("Src"), SourceBlNo}})
                     .toStringOr(QString());
    else if (number.isEmpty())
        number = firstValue(conn, QStringLiteral("SELECT BlNo FROM TBC015 WHERE ShiftToBN = :Src AND ShiftToBlKindNo = :Kind ORDER BY BlNo"),
                            {{QStringLiteral("Src"), SourceBlNo}, {QStringLiteral("Kind"), SourceBlKindNo.trimmed()}})
                     .toStringOr(QString());
    // Finding no stock-out bill is not an error. Leaving here also means that no operator is
    // needed when there is nothing to affirm.
    if (number.isEmpty()) return;
    // With storage places in use, a bill with a row lacking its place is not affirmed.
    const QString places = functionInUse(conn, 73)
                               ? QStringLiteral(" AND BlNo NOT IN (SELECT DISTINCT BlNo FROM TBC016 WHERE "
                                                "(DepositaryNo = '' OR DepositaryNo IS NULL) AND BlNo = :No2)")
                               : QString();
    // No2 exists in the statement only when storage places are in use, so its value is added under
    // the same condition to keep arguments and placeholders in step.
    SqlArgs args{{QStringLiteral("Man"), handler(HandlerNo)}, {QStringLiteral("No"), number}};
    if (!places.isEmpty()) args.push_back({QStringLiteral("No2"), number});
    // In SQL, NOT IN gives unknown for a null ShiftToBlKindNo, which would drop bills without a
    // source kind; the ISNULL test lets them through.
    bills::execute(conn,
                   QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'END', AffirmManNo = :Man, AffirmTime = GETDATE() "
                                  "WHERE BlNo = :No AND BlProcStateNo = 'REA' AND OperationTypeNo <> ''") +
                       places +
                       QStringLiteral(" AND (NOT ShiftToBlKindNo IN %1 OR ISNULL(ShiftToBlKindNo, '') = '')")
                           .arg(QLatin1String(linkedKinds)),
                   args);
}

// Has two ways of working. Without a source number, the single bill InBlNo is set to 'END' by its
// number alone. With a source number, InBlNo is ignored and the complete stock-in bills of that
// source are affirmed, together with the linked stock-out bills behind them. Here a missing
// storage place holds a bill back whether or not function 73 is in use.
void AffirmStockInBills(const QString& SourceBlNo, const QString& InBlNo, TADOConnection* Conn, const QString& HandlerNo)
{
    TADOConnection& conn = connectionOr(Conn);
    const QString man = handler(HandlerNo);
    if (SourceBlNo.isEmpty()) {
        bills::execute(conn,
                       QStringLiteral("UPDATE TBC013 SET BlProcStateNo = 'END', AffirmManNo = :Man, AffirmTime = GETDATE() "
                                      "WHERE BlNo = :No"),
                       {{QStringLiteral("Man"), man}, {QStringLiteral("No"), InBlNo}});
        return;
    }
    // The stock-in bills of the source that are complete: effective, with an
    // operation type, every row with its storage place.
    const QString complete = QStringLiteral(
        "SELECT BlNo FROM TBC013 WHERE ShiftToBN = :Src%1 AND BlProcStateNo = 'REA' AND OperationTypeNo <> '' AND BlNo "
        "NOT IN (SELECT DISTINCT BlNo FROM TBC014 WHERE (DepositaryNo = '' OR DepositaryNo IS NULL) AND ShiftToBN = :Src%2)");
    // The stock-out bills go first: their subquery looks for stock-in bills still in 'REA', and
    // after the second update it would find none. The suffixes A and B turn the two source
    // placeholders into :SrcA and :SrcB, each bound to the same number.
    TADOTransaction tx(conn);
    bills::execute(conn,
                   QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'END', AffirmManNo = :Man, AffirmTime = GETDATE() "
                                  "WHERE BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo IN (") +
                       complete.arg(QStringLiteral("A"), QStringLiteral("B")) +
                       QStringLiteral(")) AND ShiftToBlKindNo IN %1").arg(QLatin1String(linkedKinds)),
                   {{QStringLiteral("Man"), man}, {QStringLiteral("SrcA"), SourceBlNo}, {QStringLiteral("SrcB"), SourceBlNo}});
    bills::execute(conn,
                   QStringLiteral("UPDATE TBC013 SET BlProcStateNo = 'END', AffirmManNo = :Man, AffirmTime = GETDATE() "
                                  "WHERE BlNo IN (") +
                       complete.arg(QStringLiteral("A"), QStringLiteral("B")) + u')',
                   {{QStringLiteral("Man"), man}, {QStringLiteral("SrcA"), SourceBlNo}, {QStringLiteral("SrcB"), SourceBlNo}});
    tx.commit();
}

// Puts the listed stock-out bills back to 'REA'. Numbers that belong to another source or are not
// in 'END' are passed over silently. An empty list ends the call, since there would be nothing to
// put into the IN list.
void CancelStockOutAffirm(const QStringList& OutBlNos, const QString& SourceBlNo, TADOConnection* Conn)
{
    if (OutBlNos.isEmpty()) return;
    SqlArgs args{{QStringLiteral("Src"), SourceBlNo}};
    const QString in = (QStringLiteral(" IN ") + inList(OutBlNos, QStringLiteral("L"), args));
    bills::execute(connectionOr(Conn),
                   QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL "
                                  "WHERE ShiftToBN = :Src AND BlProcStateNo = 'END' AND BlNo") +
                       in,
                   args);
}

// Reverses the affirmation of the listed stock-in bills and of the linked stock-out bills behind
// them, both in one transaction.
void CancelStockInAffirm(const QStringList& InBlNos, const QString& SourceBlNo, TADOConnection* Conn)
{
    if (InBlNos.isEmpty()) return;
    TADOConnection& conn = connectionOr(Conn);
    TADOTransaction tx(conn);
    SqlArgs outArgs;
    const QString outIn = (QStringLiteral(" IN ") + inList(InBlNos, QStringLiteral("L"), outArgs));
    // Must run before the stock-in update, because it finds the stock-out bills through stock-in
    // bills that are still in 'END'.
    bills::execute(conn,
                   QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL WHERE "
                                  "BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo IN (SELECT BlNo FROM TBC013 WHERE "
                                  "BlProcStateNo = 'END' AND BlNo") +
                       outIn + QStringLiteral(")) AND ShiftToBlKindNo IN %1").arg(QLatin1String(linkedKinds)),
                   outArgs);
    SqlArgs args{{QStringLiteral("Src"), SourceBlNo}};
    const QString in = (QStringLiteral(" IN ") + inList(InBlNos, QStringLiteral("L"), args));
    bills::execute(conn,
                   QStringLiteral("UPDATE TBC013 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL "
                                  "WHERE ShiftToBN = :Src AND BlProcStateNo = 'END' AND BlNo") +
                       in,
                   args);
    tx.commit();
}

// Adds up cost and quantity from two sources and divides once at the end, which weights the price
// by quantity. A cost record of 100 for 10 pieces and later receipts of 60 for 10 give 160 / 20 =
// 8.
std::optional<Currency> GetLastCostPrice(const QString& ComNo, const QString& PrdWithinNo, const QString& DepotNo,
                                         const DateTime& Date, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    // Only the day is kept and compared with "<", so records and receipts of the given date itself
    // do not count.
    const QString day = Date.date().toString(QStringLiteral("yyyy-MM-dd"));
    double cost = 0, num = 0;
    QString since = QStringLiteral("1900-01-01");
    auto last = bills::openRows(conn,
                                QStringLiteral("SELECT TOP 1 CostSum, Num, OperationDt FROM TBC031 WHERE ComNo = :Com AND "
                                               "PrdWithinNo = :Prd AND DepotNo = :Depot AND OperationDt < :Dt AND Num <> 0 "
                                               "AND CostSum <> 0 ORDER BY OperationDt DESC"),
                                {{QStringLiteral("Com"), ComNo}, {QStringLiteral("Prd"), PrdWithinNo},
                                 {QStringLiteral("Depot"), DepotNo}, {QStringLiteral("Dt"), day}});
    if (!last->IsEmpty()) {
        cost += last->FieldByName(QStringLiteral("CostSum")).AsFloat();
        num += last->FieldByName(QStringLiteral("Num")).AsFloat();
        // The full time with milliseconds is kept so that receipts later on the same day as the
        // cost record still count. Without a cost record the start stays at 1900-01-01 and the
        // earlier receipts are summed from there.
        since = last->FieldByName(QStringLiteral("OperationDt")).Value().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
    auto receipts = bills::openRows(
        conn,
        QStringLiteral("SELECT SUM(ISNULL(R.UnTxSum, 0)) AS CostSum, SUM(R.Num) AS Num FROM TBC002 R JOIN TBC001 M ON "
                       "M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo WHERE M.BlKindNo = 'TBC001' AND M.ComNo = :Com AND "
                       "M.DepotNo = :Depot AND R.PrdWithinNo = :Prd AND R.Num <> 0 AND M.OperationDt < :Dt AND "
                       "M.OperationDt > :Since"),
        {{QStringLiteral("Com"), ComNo}, {QStringLiteral("Depot"), DepotNo}, {QStringLiteral("Prd"), PrdWithinNo},
         {QStringLiteral("Dt"), day}, {QStringLiteral("Since"), since}});
    if (!receipts->IsEmpty()) {
        cost += receipts->FieldByName(QStringLiteral("CostSum")).AsFloat();
        num += receipts->FieldByName(QStringLiteral("Num")).AsFloat();
    }
    // Guards the division: quantities can be missing or cancel each other out, for example 5 and
    // -5.
    if (num == 0) return std::nullopt;
    return Currency::fromDouble(cost / num);
}

// Reads the current record, so the dataset must still stand on the row that was saved. Tables
// other than the three listed, and rows without an owner, are left alone.
void ResetOtherDefaultContacts(const QString& TableName, TCustomADODataSet& DataSet)
{
    struct Contacts {
        const char* table;
        const char* owner;
        const char* row;
        const char* flags[3];
    };
    static const Contacts tables[] = {
        {"TBD030", "ExteriorUnitNo", "ExteriorUnitAddressNo", {"IfReceiveInvAddress", "IfReceiveGoodsAddress", "ContactMark"}},
        {"TAD003", "CustNo", "CustDeptNo", {"IfReceiveInvDept", "IfReceiveGoodsDept", "ContactMark"}},
        {"TAD007", "CustNo", "CustManNo", {"IfReceiveInvMan", "IfReceiveGoodsMan", "ContactMark"}}};
    // Table and column names enter the SQL text from this fixed list only; the owner and row
    // numbers are bound as parameters.
    const Contacts* c = nullptr;
    for (const Contacts& t : tables)
        if (TableName == QLatin1String(t.table)) c = &t;
    if (!c) return;
    const QString owner = DataSet.FieldByName(QLatin1String(c->owner)).AsString();
    if (owner.isEmpty()) return;
    const QString row = DataSet.FieldByName(QLatin1String(c->row)).AsString();
    QStringList set;
    for (const char* flag : c->flags) {
        TField& f = DataSet.FieldByName(QLatin1String(flag));
        if (!f.IsNull() && f.AsInteger() != 0) set << QLatin1String(flag);
    }
    if (set.isEmpty()) return;
    TADOConnection& conn = connectionOr(DataSet.Connection());
    TADOTransaction tx(conn);
    // Each flag is cleared by itself: a row saved with only ContactMark set leaves the two other
    // flags of its sibling rows as they are.
    for (const QString& flag : set)
        bills::execute(conn,
                       QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = :Owner AND %4 <> :Row")
                           .arg(QLatin1String(c->table), flag, QLatin1String(c->owner), QLatin1String(c->row)),
                       {{QStringLiteral("Owner"), owner}, {QStringLiteral("Row"), row}});
    tx.commit();
}

} // namespace orvia::checks
