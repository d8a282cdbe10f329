/*
 * Lets an approver change amounts of a bill during its approval, and takes such a change back. The
 * sent values are checked against a list built here, stored as a TAW033 head with TAW034 rows, and
 * then applied by a procedure that receives just the registration number. Writing must therefore
 * come before applying, and cancelling runs in the opposite order. TAW023 names the procedures of
 * each kind, and a kind may lack some of them. No transaction is opened here, so a caller that
 * needs all or nothing must hold one.
 */
#include "database/procedures/approval/ExamineChange.h"
#include "platform/core/BusinessClock.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/ExamineProcedureCall.h"
#include "platform/core/DateTime.h"

#include <QRegularExpression>
#include <algorithm>

namespace orvia::approval {

using procedures::ProcSql;

namespace {

// The kind's procedure of a function type, empty when it has none.
QString kindProcedure(db::Connection& connection, const QString& kind, const char* functionType)
{
    // Type "4" asks whether a change is allowed, "5" applies one and "6" undoes it. Of several
    // rows the lowest ID wins, and a blank name counts as no procedure.
    auto v = ProcSql(connection).scalar(
        QStringLiteral("SELECT TOP 1 StorageProcName FROM TAW023 WHERE BlKindNo = ? AND FunctionType = ? ORDER BY ID"),
        {kind, QString::fromLatin1(functionType)});
    return v ? v->toString().trimmed() : QString();
}

} // namespace

bool MayRegisterChange(const QString& kind, const QString& operatorNo, db::Connection& connection,
                       const ExamineLogin* login)
{
    // A super handler passes without a TAW035 row; anyone else needs one for this very kind.
    if (IsSuperHandler(connection, operatorNo, login)) return true;
    return ProcSql(connection)
        .scalar(QStringLiteral("SELECT ID FROM TAW035 WHERE BlkindNo = ? AND ExamineManNo = ?"), {kind, operatorNo})
        .has_value();
}

ExamineChangeList CheckedChangeList(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                    const QString& operatorNo, const ExamineChangeList& sent, db::Connection& connection,
                                    const ExamineLogin* login)
{
    if (!MayRegisterChange(kind, operatorNo, connection, login))
        throw EDatabaseError(QStringLiteral("您没有在审批中修改单据种类“%1”的权限。").arg(kind));
    QString message;
    if (!CanEditDuringApproval(kind, billNo, changeTypeNo, message, connection))
        throw EDatabaseError(message.isEmpty() ? QStringLiteral("单据%1不能在审批中修改。").arg(billNo) : message);
    // The result is the list built here; from the sent rows it takes nothing but the new values.
    // Old values and display names sent by the caller are ignored.
    ExamineChangeList list = BuildChangeList(kind, billNo, changeTypeNo, connection);
    for (const ExamineChangeRow& change : sent) {
        const auto row = std::find_if(list.begin(), list.end(), [&](const ExamineChangeRow& r) {
            // " amount " finds the field "Amount", and the list's own spelling is what gets
            // stored. If a field is sent twice, the later value replaces the earlier.
            return r.fieldName.compare(change.fieldName.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (row == list.end())
            throw EDatabaseError(QStringLiteral("字段“%1”不在审批修改类型“%2”之中。").arg(change.fieldName, changeTypeNo));
        // Amounts only, written plainly: an exponent counts alike in either case.
        const QString value = change.newValue.trimmed();
        // An empty value is let through: it means no change, and WriteChangeRegistration skips
        // such rows.
        if (!value.isEmpty() && !IsPlainChangeValue(value))
            throw EDatabaseError(QStringLiteral("只能输入金额。（%1：%2）")
                                     .arg(row->displayName.isEmpty() ? row->fieldName : row->displayName, change.newValue));
        row->newValue = value;
    }
    return list;
}

bool CanEditDuringApproval(const QString& kind, const QString& billNo, const QString& editTypeNo, QString& message,
                           db::Connection& connection)
{
    // Cleared first, so that a kind without a procedure doesn't hand back the text of an earlier
    // call.
    message.clear();
    const QString proc = kindProcedure(connection, kind, "4");
    if (proc.isEmpty()) return true;
    const ProcedureResult r = callByName(connection, proc,
                                         {{QStringLiteral("@BlKindNO"), kind},
                                          {QStringLiteral("@BlNo"), billNo},
                                          {QStringLiteral("@ExamEditTypeNo"), editTypeNo}});
    message = r.value(QStringLiteral("@ResultMessage")).toString();
    const Variant may = r.value(QStringLiteral("@IFCanExamine"));
    // A kind with a procedure needs a clear yes: a null or 0 in @IFCanExamine refuses, while a
    // kind without one was allowed above.
    return !may.isEmpty() && may.toInt64() != 0;
}

int WriteChangeRegistration(const QString& changeTypeNo, const QString& kind, const QString& billNo,
                            const QString& operatorNo, const ExamineChangeList& changes, int stepListNo,
                            db::Connection& connection)
{
    // One counter for every kind: the number is the key of TAW033.
    const int number = int(procedures::drawCounter(connection, QStringLiteral("reg|taw033")));
    ProcSql sql(connection);
    // stepListNo ties the registration to an approval step; SetChangeMark and
    // CancelChangeRegistration find their way through it. The head is written even if no row below
    // carries a new value.
    sql.execute(QStringLiteral("INSERT INTO TAW033 (ExamineChangeRegNo, BlKindNo, BlNo, ExamineChangeTypeNo, ChangeManNo, "
                               "ChangeDt, ExamineListNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {number, kind, billNo, changeTypeNo, operatorNo, BusinessClock::today(), stepListNo});
    for (const ExamineChangeRow& row : changes)
        if (!row.newValue.isEmpty())
            sql.execute(QStringLiteral("INSERT INTO TAW034 (ExamineChangeRegNo, ChangeFieldName, PrimalValue, NewValue) "
                                       "VALUES (?, ?, ?, ?)"),
                        {number, row.fieldName, row.primalValue, row.newValue});
    return number;
}

void ApplyChangeRegistration(const QString& kind, const QString& billNo, int registrationNo, db::Connection& connection)
{
    const QString proc = kindProcedure(connection, kind, "5");
    // Without an apply procedure the bill isn't changed, so the step isn't marked as changed
    // either.
    if (proc.isEmpty()) return;
    callByName(connection, proc, {{QStringLiteral("@ExamineChangeRegNo"), registrationNo}});
    // Marked after the procedure has returned, so an error thrown by it leaves the step unmarked.
    SetChangeMark(kind, billNo, registrationNo, connection, 1);
}

void CancelChangeRegistration(const QString& kind, const QString& billNo, int stepListNo, db::Connection& connection)
{
    ProcSql sql(connection);
    auto reg = sql.scalar(QStringLiteral("SELECT TOP 1 ExamineChangeRegNo FROM TAW033 WHERE ExamineListNo = ?"), {stepListNo});
    // A step without a registration is a normal case and leaves everything as it is.
    if (!reg || reg->isEmpty()) return;
    const int number = int(reg->toInt64());
    const QString proc = kindProcedure(connection, kind, "6");
    // Runs while the registration rows still exist, since their number is all the procedure gets.
    // Without an undo procedure the mark and the rows are removed all the same.
    if (!proc.isEmpty()) callByName(connection, proc, {{QStringLiteral("@ExamineChangeRegNo"), number}});
    // The mark goes first: it finds the steps through the registration.
    SetChangeMark(kind, billNo, number, connection, 0);
    sql.execute(QStringLiteral("DELETE FROM TAW034 WHERE ExamineChangeRegNo = ?"), {number});
    // The head goes last, because both the lookup above and the subselect of SetChangeMark depend
    // on it.
    sql.execute(QStringLiteral("DELETE FROM TAW033 WHERE ExamineChangeRegNo = ?"), {number});
}

void SetChangeMark(const QString& kind, const QString& billNo, int registrationNo, db::Connection& connection, int mark)
{
    // Works through the TAW033 row of the registration: before it is written or after it is
    // deleted, the subselect is empty and no step is touched. A mark other than 0 is stored as 1.
    ProcSql(connection).execute(QStringLiteral("UPDATE TAW021 SET ChangeMark = ? WHERE BlKindNo = ? AND BlNo = ? AND ListNo IN "
                                               "(SELECT ExamineListNo FROM TAW033 WHERE ExamineChangeRegNo = ?)"),
                                {mark ? 1 : 0, kind, billNo, registrationNo});
}

QString opinionWithChanges(const QString& opinion, const ExamineChangeList& changes)
{
    QString out = opinion;
    for (const ExamineChangeRow& row : changes) {
        // The break is put between parts, so an empty opinion doesn't start with a blank line.
        if (!out.isEmpty()) out += QStringLiteral("\r\n");
        // The three texts go into one arg call, which fills all places in a single pass; chained
        // calls would take a "%2" inside a display name for a place to fill. An amount going from
        // 100 to 80 adds 【金额由100改为80】 when its display name is 金额.
        out += QStringLiteral("【%1由%2改为%3】").arg(row.displayName, row.primalValue, row.newValue);
    }
    return out;
}

} // namespace orvia::approval
