/*
 * Checks opening bills and turns a confirmed one into current-account entries, or takes those
 * entries out again. The check reads the stored bill and throws at the first fault; confirmOpening
 * runs it once more before it writes. Confirming marks the head first, then reads the rows and
 * inserts one TCC010 entry for each. Taking back goes the other way: it looks for entries already
 * in use, clears the mark and deletes the entries. A filled AuditEmpNo is the state that all these
 * steps share.
 */
#include "database/procedures/current/Openings.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures::current {

namespace {

// confirmOpening lies in another namespace and spells the same literal itself, so a change has to
// be made in both places.
const QString Kind = QStringLiteral("TCC020Int");
// The largest amount an opening row may carry.
const Currency Largest = Currency::fromInt(1000000000);

// NULL and blanks both come out as an empty string, which lets the checks test with isEmpty alone.
QString cell(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }

// The head fields the checks need, trimmed. A non-empty `confirmedBy` means the bill is confirmed.
struct Head {
    QString com, type, cls, confirmedBy;
};

// The braces fill Head by position, so the SELECT list and the fields must keep the same order. A
// missing bill throws, so callers need not test for one.
Head readHead(ProcSql& sql, const QString& billNo)
{
    auto rows = sql.open(QStringLiteral("SELECT ComNo, GathPayTypeNo, OtherGathPayClsNo, AuditEmpNo FROM TCC020 WHERE BlNo = ? AND BlKindNo = ?"),
                         {billNo, Kind});
    if (!rows->next()) throw EDatabaseError(QStringLiteral("往来期初单%1不存在").arg(billNo));
    return {cell(*rows, 0), cell(*rows, 1), cell(*rows, 2), cell(*rows, 3)};
}

} // namespace

// Throws on the first rule broken and changes nothing itself. The head is judged before the rows,
// and rows go by RowNo, so the message names the earliest bad row.
void checkOpeningSaved(ProcSql& sql, const QString& billNo)
{
    const Head head = readHead(sql, billNo);
    if (!head.confirmedBy.isEmpty()) throw EDatabaseError(QStringLiteral("往来期初单%1已经审定，不能修改").arg(billNo));
    if (head.com.isEmpty() || head.type.isEmpty()) throw EDatabaseError(QStringLiteral("往来期初单%1的公司和往来类型必须填写").arg(billNo));
    if (head.type == u"4") throw EDatabaseError(QStringLiteral("往来期初单不能录入第4类往来"));
    // Only type 3 needs a class; for the other types an empty class passes.
    if (head.type == u"3" && head.cls.isEmpty())
        throw EDatabaseError(QStringLiteral("往来类型为\"其它应收应付\"时，其它往来类型必须填写。"));
    auto rows = sql.open(QStringLiteral("SELECT RowNo, SquareManTypeNo, SquareManNo, OperationDt, Orientation, Sum FROM TCC021 WHERE BlNo = ? "
                                        "ORDER BY RowNo, ID"),
                         {billNo});
    int count = 0;
    while (rows->next()) {
        ++count;
        // A row without RowNo is named by its place in this reading.
        const QString row = rows->isNull(0) ? QString::number(count) : QString::number(rows->getInt64(0));
        if (cell(*rows, 1).isEmpty() || cell(*rows, 2).isEmpty() || rows->isNull(3))
            throw EDatabaseError(QStringLiteral("明细记录%1的结算人和业务日期必须填写。").arg(row));
        // A missing direction is read as 0 and so fails the test below, like any value other than
        // 1 and -1.
        const int64_t side = rows->isNull(4) ? 0 : rows->getInt64(4);
        if (side != 1 && side != -1) throw EDatabaseError(QStringLiteral("明细记录%1的方向只能是借或贷。").arg(row));
        // A missing amount counts as zero and is refused with it.
        const Currency sum = rows->isNull(5) ? Currency() : rows->getCurrency(5);
        if (sum == Currency()) throw EDatabaseError(QStringLiteral("明细记录%1的金额不能为0。").arg(row));
        // The limit holds for both signs and includes its end: 1000000000 and -1000000000 pass,
        // 1000000001 does not.
        if (sum > Largest || sum < -Largest) throw EDatabaseError(QStringLiteral("明细记录%1的金额%2超过了1000000000。").arg(row, sum.toString()));
    }
    if (count == 0) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
}

// A bill that does not exist is refused too, by readHead.
void checkOpeningDelete(ProcSql& sql, const QString& billNo)
{
    if (!readHead(sql, billNo).confirmedBy.isEmpty()) throw EDatabaseError(QStringLiteral("往来期初单%1已经审定，不能删除").arg(billNo));
}

} // namespace orvia::procedures::current

namespace orvia::procedures {

namespace {

// Confirms or takes back one bill, depending on @Confirm. Each direction ends in an UPDATE that
// must change exactly one row, which makes a repeated call fail instead of writing or deleting
// entries twice.
std::unique_ptr<db::Cursor> confirmOpening(const ProcedureCall& call)
{
    const bool confirming = intParam(call, "@Confirm") != 0;
    // Confirming and taking back ask for different rights.
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, QStringLiteral("TCC020Int"), confirming ? 2392 : 2393);
    // The login's own number goes before the parameter, which counts only when there is no login.
    const QString operatorNo = login ? login->handlerNo : textParam(call, "@OperationEmpNo").trimmed();
    ProcSql sql(call.connection());
    const QString billNo = textParam(call, "@BlNo").trimmed();
    const QString kind = QStringLiteral("TCC020Int");
    if (!confirming) {
        // Taken back only while its entries are as confirmed.
        auto held = sql.open(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? AND (MoneyVerifyNo IS NOT NULL "
                                            "OR (PayBN IS NOT NULL AND PayBN <> '') OR AdjustBN IS NOT NULL) ORDER BY ID"),
                             {kind, billNo});
        // One entry in use is enough to refuse; the lowest ID among them is named.
        if (held->next())
            throw EDatabaseError(QStringLiteral("往来期初单%1的往来记录%2已核销、付款或调账，不能取消审定").arg(billNo, held->getString(0).trimmed()));
        held.reset();
        // The condition on AuditEmpNo lets this hit a row only if the bill is confirmed at this
        // moment, so 0 rows means there is nothing to take back.
        if (sql.execute(QStringLiteral("UPDATE TCC020 SET AuditEmpNo = NULL, AuditDt = NULL WHERE BlNo = ? AND BlKindNo = ? "
                                       "AND AuditEmpNo IS NOT NULL AND AuditEmpNo <> ''"),
                        {billNo, kind}) != 1)
            throw EDatabaseError(QStringLiteral("往来期初单%1尚未审定").arg(billNo));
        // Comes after the mark is cleared, so an unconfirmed bill never gets this far.
        sql.execute(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {kind, billNo});
        call.setReturnValue(0);
        return nullptr;
    }
    current::checkOpeningSaved(sql, billNo);
    // Confirmed once: the bill is claimed before its entries are written.
    const DateTime today = BusinessClock::today();
    // checkOpeningSaved has already refused a confirmed bill, but another call may confirm it in
    // between; the condition on AuditEmpNo then leaves 0 rows for the later one. An unknown
    // operator is stored as "-", because an empty AuditEmpNo would read as not confirmed.
    if (sql.execute(QStringLiteral("UPDATE TCC020 SET AuditEmpNo = ?, AuditDt = ? WHERE BlNo = ? AND BlKindNo = ? "
                                   "AND (AuditEmpNo IS NULL OR AuditEmpNo = '')"),
                    {operatorNo.isEmpty() ? QStringLiteral("-") : operatorNo, today, billNo, kind}) != 1)
        throw EDatabaseError(QStringLiteral("往来期初单%1已经审定").arg(billNo));
    // No test of next() is made, as the UPDATE above has just found the bill. The values stay
    // Variants, so a NULL class goes into the entries as NULL and not as an empty string.
    auto head = sql.open(QStringLiteral("SELECT ComNo, GathPayTypeNo, OtherGathPayClsNo FROM TCC020 WHERE BlNo = ?"), {billNo});
    head->next();
    const Variant com = head->value(0), type = head->value(1), cls = head->value(2);
    head.reset();
    struct Row {
        Variant manType, man, dept, emp, date, side, sum, origin, memo;
    };
    // All rows are taken into memory and the cursor is closed before the inserts and the key
    // counter use the connection.
    std::vector<Row> rows;
    auto read = sql.open(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, DeptNo, OperationEmpNo, OperationDt, Orientation, Sum, OriginBlNo, "
                                        "Memo FROM TCC021 WHERE BlNo = ? ORDER BY RowNo, ID"),
                         {billNo});
    while (read->next())
        rows.push_back({read->value(0), read->value(1), read->value(2), read->value(3), read->value(4), read->value(5), read->value(6),
                        read->value(7), read->value(8)});
    read.reset();
    // Taken once, so all entries of the bill carry the same time.
    const DateTime now = BusinessClock::now();
    // Sum is bound twice, for Sum and for NoVerifySum: a row of -250 starts with -250 open, the
    // same sign and size as EntryRule.h demands. Keys are drawn in row order. RecManNo becomes
    // NULL for an unknown operator, unlike the "-" in the head.
    for (const Row& r : rows)
        sql.execute(QStringLiteral("INSERT INTO TCC010 (CANo, BlKindNo, BlNo, EnterTime, ChangeTime, ComNo, SquareManTypeNo, SquareManNo, DeptNo, "
                                   "OperationEmpNo, OperationDt, Orientation, Sum, NoVerifySum, GathPayTypeNo, OtherGathPayClsNo, SBlNo, Memo, "
                                   "RecManNo, StartMark, PayMark, HangMark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 0)"),
                    {current::newEntryNo(call.connection()), kind, billNo, now, now, com, r.manType, r.man, r.dept, r.emp, r.date, r.side,
                     r.sum, r.sum, type, cls, r.origin, r.memo, operatorNo.isEmpty() ? Variant::null() : Variant(operatorNo)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> openingProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CA_ConfirmOpening;1"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Confirm", ftInteger), input("@OperationEmpNo", ftString, 20)},
                   forLoggedInOperator(OperatorParam::HandlerNo, "@OperationEmpNo", confirmOpening)});
    // Touches only the definition pushed last; a further one needs its own line.
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
