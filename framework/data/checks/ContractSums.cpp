/*
 * Works out what is still open on a contract: its ContractSum, or the sum of one plan row, less
 * the sums of the bills, receipts or expenses that refer to it. Most of these functions leave out
 * one bill by number, so that a bill being changed is not counted against itself. Nothing holds a
 * result at zero, so an overdrawn contract gives a negative sum. Some queries find the contract by
 * its BlNo and others by its ContractNo; the two are different columns and must not be swapped.
 * The remaining functions look for payment records, describe contract changes and update a unit's
 * type.
 */
#include "framework/data/checks/ContractSums.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <memory>

namespace orvia::checks {

// A contract of 1000 with 300 in TBC004 lines and 200 in TBC027 lines leaves 500. A missing
// contract or a null ContractSum gives zero whatever was sold, so zero does not prove that the
// contract is used up.
Currency GetContractUnsoldSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo)
{
    auto contract = bills::openRows(connection, QStringLiteral("SELECT ContractSum FROM TBC046 WHERE BlKindNo = 'TBC046_3' AND BlNo = :No"),
                                    {{QStringLiteral("No"), Variant(contractNo)}});
    if (contract->IsEmpty() || contract->Fields(0).IsNull()) return {};
    // UNION ALL keeps equal amounts apart: two lines of 100 add 200, where UNION would merge them
    // into 100. Both halves filter by the same contract and the same excepted bill, so a change to
    // one condition belongs in the other too.
    auto sold = bills::openRows(
        connection,
        QStringLiteral("SELECT ISNULL(SUM(X.TxSum), 0) AS Sold FROM (SELECT L.TxSum FROM TBC004 L INNER JOIN TBC003 B ON B.BlKindNo = "
                       "L.BlKindNo AND B.BlNo = L.BlNo WHERE B.ShiftToBlKindNo = 'TBC046_3' AND B.ShiftToBN = :Contract AND B.BlNo <> :Except "
                       "UNION ALL SELECT S.TxSum FROM TBC027 S INNER JOIN TBC003 M ON M.BlKindNo = S.BlKindNo AND M.BlNo = S.BlNo WHERE "
                       "M.ShiftToBlKindNo = 'TBC046_3' AND M.ShiftToBN = :Contract2 AND M.BlNo <> :Except2) X"),
        {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("Except"), Variant(exceptBillNo)},
         {QStringLiteral("Contract2"), Variant(contractNo)}, {QStringLiteral("Except2"), Variant(exceptBillNo)}});
    const TField& total = sold->Fields(0);
    return contract->Fields(0).AsCurrency() - (total.IsNull() ? Currency() : total.AsCurrency());
}

// Counts TBC001 bills drawn from a TBC046_1 contract. Unlike GetContractUnsoldSum, a null
// ContractSum counts as zero here and the subtraction still runs: 300 received gives -300.
Currency GetContractUnreceivedSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo)
{
    auto contract = bills::openRows(connection, QStringLiteral("SELECT ContractSum FROM TBC046 WHERE BlKindNo = 'TBC046_1' AND BlNo = :No"),
                                    {{QStringLiteral("No"), Variant(contractNo)}});
    if (contract->IsEmpty()) return {};
    auto received = bills::openRows(connection,
                                    QStringLiteral("SELECT SUM(L.TxSum) FROM TBC002 L INNER JOIN TBC001 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = "
                                                   "L.BlNo WHERE B.BlKindNo = 'TBC001' AND B.ShiftToBlKindNo = 'TBC046_1' AND B.ShiftToBN = "
                                                   ":Contract AND B.BlNo <> :Except"),
                                    {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("Except"), Variant(exceptBillNo)}});
    // SUM without grouping returns one row even when no line matches, so the field can be read at
    // once but may be null.
    const TField& total = received->Fields(0);
    const Currency sum = contract->Fields(0).IsNull() ? Currency() : contract->Fields(0).AsCurrency();
    return sum - (total.IsNull() ? Currency() : total.AsCurrency());
}

// Adds up the lines as they stand in the data set and hands the total to the procedure with the
// contract and the bill to leave out. Lines of 100, null and 50 give 150. No result is read back,
// so the procedure can stop the caller only by an error.
void RecheckContractOpenSum(TADOConnection& connection, const QString& procedure, const QString& contractNo, const QString& billNo,
                            TDataSet& lines)
{
    Currency total;
    TDataSet rows;
    // The loop moves the cursor of the clone, so the caller's data set stays on its current row.
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField& sum = rows.FieldByName(QStringLiteral("TxSum")); !sum.IsNull()) total += sum.AsCurrency();
    bills::callProcedure(connection, procedure,
                         {{QStringLiteral("@BlNo"), Variant(contractNo)}, {QStringLiteral("@Except"), Variant(billNo)},
                          {QStringLiteral("@Sum"), Variant(total)}});
}

namespace {

// Reads null as zero, both for an empty ContractSum and for a SUM that matched no rows.
Currency money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

} // namespace

// Takes off the receipts that name the contract's bill number in ContractBN. With a contract of
// 1000 and receipts of 400 and 100, excepting the second leaves 600.
Currency GetContractUnsettledSum(TADOConnection& connection, const QString& contractBillNo, const QString& exceptReceiptNo)
{
    auto contract = bills::openRows(connection, QStringLiteral("SELECT ContractSum FROM TBC046 WHERE BlNo = :No"),
                                    {{QStringLiteral("No"), Variant(contractBillNo)}});
    if (contract->IsEmpty()) return {};
    auto received = bills::openRows(connection, QStringLiteral("SELECT SUM(SquareSum) FROM TCB001 WHERE ContractBN = :No AND GathBN <> :Except"),
                                    {{QStringLiteral("No"), Variant(contractBillNo)}, {QStringLiteral("Except"), Variant(exceptReceiptNo)}});
    return money(contract->Fields(0)) - money(received->Fields(0));
}

// Leads from a contract's bill number to the ContractNo by which the payment, expense and plan
// queries here search; empty when there is no such contract.
QString GetContractNoOfBill(TADOConnection& connection, const QString& contractBillNo)
{
    auto row = bills::openRows(connection, QStringLiteral("SELECT ContractNo FROM TBC046 WHERE BlNo = :No"), {{QStringLiteral("No"), Variant(contractBillNo)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

// Operation 1 looks for direct payments, any other value for applications and payments linked
// through one. Every matching row counts, as no state column is tested. COALESCE matters for
// payments without an origin kind: a null compared by <> would drop them from the count.
bool ContractHasNoPendingPayApply(TADOConnection& connection, const QString& contractNo, int operation)
{
    const bills::SqlArgs contract{{QStringLiteral("No"), Variant(contractNo.trimmed())}, {QStringLiteral("No2"), Variant(contractNo.trimmed())}};
    // A payment linked to the contract by hand, or made for it outside an application.
    const QString direct = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT ID FROM TCB019 WHERE ContractNo = :No AND PayApplyNo IS NULL AND PayBN IS NOT NULL "
        "UNION ALL SELECT ID FROM TCB002 WHERE ContractNo = :No2 AND COALESCE(OriginBlKindNo, '') <> 'TCB020') X");
    const QString applied = QStringLiteral("SELECT COUNT(*) FROM (SELECT ID FROM TCB019 WHERE ContractNo = :No AND PayApplyNo IS NOT NULL "
                                           "UNION ALL SELECT ID FROM TCB020 WHERE ContractNo = :No2) X");
    // COUNT always returns a row, so the field is read without testing for an empty result.
    return bills::openRows(connection, operation == 1 ? direct : applied, contract)->Fields(0).AsInteger() == 0;
}

Currency GetContractUnclaimedSum(TADOConnection& connection, const QString& contractKind, const QString& contractBillNo)
{
    // Other kinds get zero without a query, which looks the same as a contract claimed in full.
    if (contractKind != u"TBC046_1" && contractKind != u"TBC046_2" && contractKind != u"TBC046_3") return {};
    auto contract = bills::openRows(connection, QStringLiteral("SELECT ContractSum, ContractNo FROM TBC046 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    {{QStringLiteral("Kind"), Variant(contractKind)}, {QStringLiteral("No"), Variant(contractBillNo)}});
    if (contract->IsEmpty()) return {};
    // Expenses carry the ContractNo and not the bill number, hence the second column read from the
    // contract, trimmed before it is compared.
    auto claimed = bills::openRows(connection, QStringLiteral("SELECT SUM(ExpenseSum) FROM TCA004 WHERE ContractNo = :No"),
                                   {{QStringLiteral("No"), Variant(contract->Fields(1).AsString().trimmed())}});
    return money(contract->Fields(0)) - money(claimed->Fields(0));
}

namespace {

// The change record of the edition, or nothing below edition 1.
std::unique_ptr<TADODataSet> changeRecord(TADOConnection& connection, const QString& kind, const QString& contractBillNo, const QString& tableMark,
                                          int editionSn)
{
    if (editionSn < 1) return nullptr;
    auto record = std::make_unique<TADODataSet>();
    bills::OpenEditionList(*record, kind, contractBillNo, connection, QString::number(editionSn), tableMark);
    // An edition without a record gives null just like an edition below 1, so callers have one
    // case to test. Otherwise the caller owns the open data set.
    if (record->IsEmpty()) return nullptr;
    return record;
}

QString minutes(const TField& f) { return f.IsNull() ? QString() : f.AsDateTime().toQDateTime(Qt::UTC).toString(u"yyyy-MM-dd HH:mm"); }

} // namespace

bool IsContractChangeAudited(TADOConnection& connection, const QString& kind, const QString& contractBillNo, const QString& tableMark, int editionSn)
{
    auto record = changeRecord(connection, kind, contractBillNo, tableMark, editionSn);
    // The pointer is tested first, so a missing record answers false and is never read.
    return record && record->FieldByName(QStringLiteral("AuditState")).AsInteger() == 1;
}

QString GetContractChangeInfo(TADOConnection& connection, const QString& kind, const QString& contractBillNo, const QString& tableMark, int editionSn)
{
    auto record = changeRecord(connection, kind, contractBillNo, tableMark, editionSn);
    if (!record) return {};
    const auto text = [&](const char* name) { return record->FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    // One call with three arguments fills the marks in a single pass. With chained calls, a "%2"
    // typed into the change reason would be replaced by the next value.
    QString info = QStringLiteral("变更原因：%1\n\n提交人：%2\n提交时间：%3")
                       .arg(text("EditionExp"), text("EmpNm"), minutes(record->FieldByName(QStringLiteral("PutInTime"))));
    if (record->FieldByName(QStringLiteral("AuditState")).AsInteger() != 1) return info + QStringLiteral("\n\n审定状态：未审定");
    // The call to arg binds to the new text alone, so its marks start again at %1 and nothing in
    // info is replaced.
    return info + QStringLiteral("\n\n审定状态：已审定\n审定人：%1\n审定时间：%2")
                      .arg(text("AuditManNm"), minutes(record->FieldByName(QStringLiteral("AuditTime"))));
}

// The plan row is found by ContractNo and RowMark together. A row of 500 with receipts of 200 and
// 100 leaves 300, or 400 when the receipt of 100 is the excepted one.
Currency GetPlanUngatheredSum(TADOConnection& connection, const QString& exceptReceiptNo, const QString& contractNo, int rowMark)
{
    const bills::SqlArgs row{{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("Row"), Variant(rowMark)}};
    auto plan = bills::openRows(connection,
                                QStringLiteral("SELECT P.Sum FROM TBF001 P INNER JOIN TBC046 C ON C.BlKindNo = P.BlKindNo AND C.BlNo = P.BlNo "
                                               "WHERE C.ContractNo = :Contract AND P.RowMark = :Row"),
                                row);
    if (plan->IsEmpty()) return {};
    // Copied so that the plan query keeps just its two arguments; Except belongs to the receipts
    // query.
    bills::SqlArgs others = row;
    others.push_back({QStringLiteral("Except"), Variant(exceptReceiptNo)});
    // A link without a RowTableName counts as pointing to TBF001; links to rows of other tables
    // with the same RowMark stay out.
    auto received = bills::openRows(connection,
                                    QStringLiteral("SELECT SUM(R.SquareSum) FROM TCB019 L INNER JOIN TCB001 R ON R.GathBN = L.PayBN "
                                                   "WHERE L.ContractNo = :Contract AND L.RowMark = :Row AND COALESCE(L.RowTableName, 'TBF001') = 'TBF001' "
                                                   "AND L.PayBN <> :Except"),
                                    others);
    return money(plan->Fields(0)) - money(received->Fields(0));
}

void PromoteExteriorUnitType(TADOConnection& connection, const QString& unitNo)
{
    // The condition on type 1 leaves units of other types alone, and a second call finds nothing
    // to change.
    bills::execute(connection, QStringLiteral("UPDATE TAF071 SET CAUnitTypeNo = 3 WHERE CAUnitNo = :Unit AND CAUnitTypeNo = 1"),
                   {{QStringLiteral("Unit"), Variant(unitNo)}});
}

} // namespace orvia::checks
