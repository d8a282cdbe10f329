/*
 * Checks a current-account bill inside the save that writes it. checkBill picks the rule by kind
 * and mode: opening bills and adjustments go to their own modules, hand entries to the three
 * functions here. EDIT compares the stored row with the values about to be written, so it has to
 * run before the write; SAVED reads the row back afterwards and also sets its marks and open
 * amount; DELETE runs while the row still exists. A refusal is an exception, and a passed check
 * returns 0 and no rows.
 */
#include "database/procedures/current/EntryChecks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/Adjustments.h"
#include "database/procedures/current/Openings.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The bill kind of entries made by hand, which is also the name of their table. Every query here
// filters on it, so an entry that came from another bill is not found even if its number is the
// same.
const QString HandKind = QStringLiteral("TCC010");

QString cell(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }

// Tells what holds an entry, as the words for the message, or empty when it is free. The first
// reason found wins: verified, then paid, then adjusted. The column positions are passed in
// because each caller selects different columns.
QString heldBy(const db::Cursor& rows, int verify, int pay, int adjust)
{
    if (!cell(rows, verify).isEmpty()) return QStringLiteral("已核销");
    if (!cell(rows, pay).isEmpty()) return QStringLiteral("已付款");
    if (!cell(rows, adjust).isEmpty()) return QStringLiteral("已调整");
    return {};
}

// A free entry may be changed in any way. For a held one the six values that the verification,
// payment or adjustment rests on must come in unchanged.
void checkEdit(ProcSql& sql, const ProcedureCall& call, const QString& key)
{
    auto rows = sql.open(QStringLiteral("SELECT CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, MoneyVerifyNo, "
                                        "PayBN, AdjustBN, BlKindNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"),
                         {HandKind, key});
    // No row yet means a new entry, which nothing can hold.
    if (!rows->next()) return;
    const QString held = heldBy(*rows, 7, 8, 9);
    if (held.isEmpty()) return;
    const Variant& sum = call.param(QStringLiteral("@Sum")).value;
    // A stored direction or amount that is null, or an empty @Sum, counts as a change, so a held
    // entry is then refused. Amounts are compared as currency, so 100 and 100.00 are equal.
    const bool same = cell(*rows, 1) == textParam(call, "@ComNo").trimmed() && cell(*rows, 2) == textParam(call, "@SquareManTypeNo").trimmed() &&
                      cell(*rows, 3) == textParam(call, "@SquareManNo").trimmed() &&
                      cell(*rows, 4) == textParam(call, "@GathPayTypeNo").trimmed() && !rows->isNull(5) &&
                      rows->getInt64(5) == intParam(call, "@Orientation") && !rows->isNull(6) && !sum.isEmpty() &&
                      rows->getCurrency(6) == sum.toCurrency();
    if (!same)
        throw EDatabaseError(QStringLiteral("往来记录%1%2，只能修改合同号和备注").arg(cell(*rows, 0), held));
}

// Runs after the write, so a missing row is an error here, unlike in the other two modes.
void checkSaved(ProcSql& sql, const QString& key)
{
    auto rows = sql.open(QStringLiteral("SELECT CANo, Sum, NoVerifySum, MoneyVerifyNo, PayBN, AdjustBN FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"),
                         {HandKind, key});
    if (!rows->next()) throw EDatabaseError(QStringLiteral("往来录入%1不存在").arg(key));
    const QString caNo = cell(*rows, 0);
    // An empty number fails as well; "1024" passes and "12A" does not.
    bool digits = !caNo.isEmpty();
    for (QChar c : caNo) digits = digits && c.isDigit();
    if (!digits) throw EDatabaseError(QStringLiteral("往来编号%1不是由数字组成").arg(caNo));
    // Taken before the cursor is released, since it decides about the update further down.
    const bool held = !heldBy(*rows, 3, 4, 5).isEmpty();
    rows.reset();
    // The marks are set here whatever the client wrote, for held entries too. The open amount is
    // reset only for free ones: a free entry of 500 gets 500 open, while a verified one with 200
    // left keeps its 200.
    sql.execute(QStringLiteral("UPDATE TCC010 SET PayMark = 1, StartMark = 0 WHERE BlKindNo = ? AND BlNo = ?"), {HandKind, key});
    // An open entry has all of its amount open.
    if (!held) sql.execute(QStringLiteral("UPDATE TCC010 SET NoVerifySum = Sum WHERE BlKindNo = ? AND BlNo = ?"), {HandKind, key});
}

// A row that is already gone passes, so deleting twice is no error.
void checkDelete(ProcSql& sql, const QString& key)
{
    auto rows = sql.open(QStringLiteral("SELECT CANo, MoneyVerifyNo, PayBN, AdjustBN FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"),
                         {HandKind, key});
    if (!rows->next()) return;
    const QString held = heldBy(*rows, 1, 2, 3);
    if (!held.isEmpty()) throw EDatabaseError(QStringLiteral("往来记录%1%2，不能删除").arg(cell(*rows, 0), held));
}

std::unique_ptr<db::Cursor> checkBill(const ProcedureCall& call)
{
    requireClientLogin(call);
    // Kind and mode are matched without regard to case, the mode by turning it to upper case
    // first.
    const QString kind = textParam(call, "@Kind").trimmed(), key = textParam(call, "@Key").trimmed();
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    ProcSql sql(call.connection());
    // Opening bills know only SAVED and DELETE; EDIT ends in the exception.
    if (kind.compare(QStringLiteral("TCC020Int"), Qt::CaseInsensitive) == 0 && !key.isEmpty()) {
        if (mode == u"SAVED") current::checkOpeningSaved(sql, key);
        else if (mode == u"DELETE") current::checkOpeningDelete(sql, key);
        else throw EDatabaseError(QStringLiteral("不能检查的方式：%1").arg(mode));
        call.setReturnValue(0);
        return nullptr;
    }
    if (current::isAdjustmentKind(kind) && !key.isEmpty()) {
        if (mode == u"SAVED") current::checkAdjustmentSaved(sql, key);
        else if (mode == u"DELETE") current::checkAdjustmentDelete(sql, key);
        else throw EDatabaseError(QStringLiteral("不能检查的方式：%1").arg(mode));
        call.setReturnValue(0);
        return nullptr;
    }
    // Everything left must be a hand entry with a key. An opening or adjustment bill with an empty
    // key also ends here, because both branches above ask for one.
    if (kind.compare(HandKind, Qt::CaseInsensitive) != 0 || key.isEmpty())
        throw EDatabaseError(QStringLiteral("不能检查的往来单据：%1").arg(kind));
    // Only this mode needs the call itself, for the values to be written.
    if (mode == u"EDIT") checkEdit(sql, call, key);
    else if (mode == u"SAVED") checkSaved(sql, key);
    else if (mode == u"DELETE") checkDelete(sql, key);
    else throw EDatabaseError(QStringLiteral("不能检查的方式：%1").arg(mode));
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> entryCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The parameters from @ComNo on are read for EDIT of a hand entry alone; the other modes work
    // from the kind and key.
    out.push_back({QStringLiteral("CheckCurrentAccountBill;1"),
                   {returnValue(), input("@Kind", ftString, 30), input("@Key", ftString, 30), input("@Mode", ftString, 10),
                    input("@ComNo", ftString, 20), input("@SquareManTypeNo", ftString, 10), input("@SquareManNo", ftString, 20),
                    input("@GathPayTypeNo", ftString, 20), input("@Orientation", ftInteger), input("@Sum", ftCurrency)},
                   checkBill});
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
