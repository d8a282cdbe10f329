/*
 * Lookups that fund bills share, and one change of state. Each function stands alone and keeps
 * nothing between calls: it queries the connection it is given or asks whether functions and
 * objects are enabled. Values are bound as parameters, and a row that is not found gives an empty
 * result instead of an error. MoveFundBillState writes nothing itself but hands the bill to the
 * bill flow.
 */
#include "modules/cash/routines/FundRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

Currency GetFundProfitRate(TADOConnection& conn, const QString& goodsType, const QString& rateType, const QDate& day)
{
    const QString type = goodsType.trimmed();
    // Types 1 and 3 take FundProfitRate, 2 and 4 GoodsFundProfitRate. Any other type, or an
    // invalid day, returns a default Currency without a query.
    const bool fund = type == u"1" || type == u"3", goods = type == u"2" || type == u"4";
    if ((!fund && !goods) || !day.isValid()) return {};
    // The latest rate of this rate type, not the latest of any type.
    auto row = bills::openRows(conn,
                               QStringLiteral("SELECT TOP 1 FundProfitRate, GoodsFundProfitRate FROM TCB024 WHERE Type = :Type AND StartDt < :After "
                                              "AND ProfitRateNo IS NOT NULL ORDER BY StartDt DESC"),
                               {{QStringLiteral("Type"), Variant(rateType.trimmed())}, {QStringLiteral("After"), Variant(DateTime::fromQDate(day.addDays(1)))}});
    if (row->IsEmpty()) return {};
    // The index follows the column order of the SELECT. A null rate and a missing row both give
    // the default Currency, which callers cannot tell from an unknown type.
    const TField& rate = row->Fields(fund ? 0 : 1);
    return rate.IsNull() ? Currency() : rate.AsCurrency();
}

QString GetAccountCurrency(TADOConnection& conn, const QString& accountNo)
{
    // With function 60 off the account is not looked up at all, so an empty answer can mean that
    // or an unknown account.
    if (!IsFunctionInUse(QStringLiteral("60"), &conn)) return {};
    auto row = bills::openRows(conn, QStringLiteral("SELECT MoneyKindNo FROM TAC009 WHERE AccountNo = :No"),
                               {{QStringLiteral("No"), Variant(accountNo.trimmed())}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

// A single entry whose verification has FinishState 1 closes the whole bill. A bill without
// entries in TCC010 counts as open, and the outer join keeps entries that have no verification
// yet.
bool IsBillVerificationOpen(TADOConnection& conn, const QString& kind, const QString& billNo)
{
    auto row = bills::openRows(conn,
                               QStringLiteral("SELECT V.FinishState FROM TCC010 P LEFT OUTER JOIN TCC009 V ON V.MoneyVerifyNo = P.MoneyVerifyNo "
                                              "WHERE P.BlKindNo = :Kind AND P.BlNo = :No ORDER BY P.ID"),
                               {{QStringLiteral("Kind"), Variant(kind.trimmed())}, {QStringLiteral("No"), Variant(billNo.trimmed())}});
    for (row->First(); !row->Eof(); row->Next())
        if (row->Fields(0).AsInteger() == 1) return false;
    return true;
}

bool IsBankBillFunctionOn() { return IsObjectEnabled(QStringLiteral("2225")); }

// Type 4 is in unconditionally, so the filter is never empty. With 3111 and 2102 enabled it allows
// types 4, 1 and 3. The terms are joined by OR without outer brackets, so a caller combining it
// with AND must bracket the whole.
QString GetPayTypeFilter()
{
    QString filter = QStringLiteral("(GathPayTypeNo = '4') ");
    const auto on = [](const char* object) { return IsObjectEnabled(QString::fromLatin1(object)); };
    if (on("3205") || on("3111")) filter += QStringLiteral(" OR (GathPayTypeNo = '1') ");
    if (on("3201")) filter += QStringLiteral(" OR (GathPayTypeNo = '2') ");
    if (on("2102")) filter += QStringLiteral(" OR (GathPayTypeNo = '3') ");
    return filter;
}

QString GetLeafDeptFilter(TADOConnection& conn, const QString& deptNo, bool& isLeaf)
{
    // Set before the early return, so the caller's flag is defined for an empty department too.
    isLeaf = false;
    const QString dept = deptNo.trimmed();
    if (dept.isEmpty()) return {};
    // Finds the departments that are nobody's parent and have this one in their path. The IS NOT
    // NULL matters: one null in a NOT IN list would make the query return no rows. The slashes
    // around the number keep 01 from matching 012.
    auto rows = bills::openRows(conn,
                                QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNo NOT IN (SELECT DISTINCT Up FROM TAF066 WHERE Up IS NOT NULL) "
                                               "AND NoPath LIKE :Path ESCAPE '\\' ORDER BY NoPath"),
                                {{QStringLiteral("Path"), Variant(LikeContainsPattern(u'/' + dept + u'/'))}});
    QStringList ids;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        // A department without children finds itself. For 01 with the leaves 0101 and 0102 the
        // result is two ID terms joined by "or" and isLeaf stays false; for 0101 it is one term
        // and true.
        if (no == dept) isLeaf = true;
        ids << QStringLiteral("ID=%1").arg(sql::quotedLiteral(no));
    }
    // Empty when no department matches as well as when none was given, so the caller must decide
    // what an empty filter means.
    return ids.join(QStringLiteral(" or "));
}

QString StoredFundBillState(TADOConnection& conn, const QString& table, const Variant& id)
{
    // A table name cannot be bound as a parameter, so it goes through bills::identifier, while the
    // ID is bound. Reading the table gives the stored state, which may differ from what an open
    // form shows.
    auto stored = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE ID = :ID").arg(bills::identifier(table)),
                                  {{QStringLiteral("ID"), id}});
    return stored->IsEmpty() ? QString() : stored->Fields(0).AsString().trimmed();
}

void MoveFundBillState(TADOConnection* conn, const QString& kind, const QString& keyField, const QString& billNo,
                       const QString& gathPayTypeNo, const QString& state)
{
    bills::TBillFlow flow;
    flow.Connection = conn;
    flow.SetBillKind(kind);
    flow.KeyField = keyField;
    flow.BlNo = billNo;
    flow.GathPayTypeNo = gathPayTypeNo;
    // Called last, because the flow knows the bill only from the connection, kind, key field and
    // number set above.
    flow.SetBillState(state);
}

} // namespace orvia::modules::cash
