/*
 * Changes the viewer lists of reports in TAF220 and keeps the applications for them in TCC038.
 * Each call finds its acting operator first, then parses the lists it is sent into plain values
 * and stores them quoted again. An application starts in state 0; approve sets it to 1 and adds
 * the operators to the reports in one transaction, after which deleteApplication refuses it.
 * withdraw shortens the report lists of applications still in state 0, and changeViewersCall works
 * without an application. It and approve share changeViewers, the one place here that writes
 * TAF220.
 */
#include "database/procedures/reports/ReportRightsProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "database/schema/declarations/BudgetDeclaration.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::procedures {

namespace {

using schema::declarations::BudgetViewersObject;
using schema::declarations::ManageViewersHandle;

// The stored form of a list: the values 1 and 12 become '1','12'. No values give an empty string,
// which withdraw relies on to find applications left without reports.
QString quotedList(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values) out << u'\'' + v + u'\'';
    return out.join(u',');
}

// The business clock's day as text, without a time; both the application and the approval are
// dated with it.
QString today() { return BusinessClock::now().toQDateTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

// The operator the call acts for: the client's login, or the super user for the server's own calls.
OperatorLogin actingOperator(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? *login : OperatorLogin{1, {}};
}

// The super user passes before any rights are read. Anyone else needs the one handle on the
// viewers' object, and the refusal names both as the rights data calls them.
void requireViewerManager(const ProcedureCall& call, const OperatorLogin& who)
{
    if (who.isSuperUser()) return;
    const auto rights = readRights(call.connection(), who.loginId);
    if (rights->holds(BudgetViewersObject, ManageViewersHandle)) return;
    throw EDatabaseError(noOperationRightMessage(rights->objectName(BudgetViewersObject), rights->handleName(ManageViewersHandle)));
}

// Gives the parsed values of a list that must not be empty; `refusal` is the message shown when
// nothing is left after parsing.
QStringList listParam(const ProcedureCall& call, const char* name, const QString& refusal)
{
    const QStringList values = CodesOfList(textParam(call, name));
    if (values.isEmpty()) throw EDatabaseError(refusal);
    return values;
}

// Each report's viewers changed by `change`; a report that does not exist is refused by number.
void changeViewers(ProcSql& sql, const QStringList& reports, const std::function<QString(const QString&)>& change)
{
    for (const QString& report : reports) {
        // No result means there is no such report, while a null list of an existing report is read
        // as empty. Both callers commit only after the whole loop, so a refusal at a later report
        // keeps the earlier updates from being committed.
        const auto list = sql.scalar(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = ?"), {report});
        if (!list) throw EDatabaseError(QStringLiteral("报表%1不存在。").arg(report));
        const QString before = list->toStringOr(QString());
        const QString after = change(before);
        // The texts are compared, not the values: a list stored as 1,2 is rewritten as '1','2'
        // even when the change adds nobody new.
        if (after != before) sql.execute(QStringLiteral("UPDATE TAF220 SET ExamineManList = ? WHERE ReportNo = ?"), {after, report});
    }
}

// Files an application in state 0 and hands its number back through the output parameter. No
// viewer list changes until approve runs.
std::unique_ptr<db::Cursor> apply(const ProcedureCall& call)
{
    const OperatorLogin who = actingOperator(call);
    const QStringList reports = listParam(call, "@ApplyReportList", QStringLiteral("请先选择要申请查看的报表！"));
    const QStringList operators = listParam(call, "@PopeUsedManList", QStringLiteral("请先选择要授权的操作者！"));
    ProcSql sql(call.connection());
    const QString number = QString::number(drawCounter(call.connection(), QStringLiteral("inc|tcc038")));
    sql.execute(QStringLiteral("INSERT INTO TCC038 (ApplyNo, ApplyName, ApplyMan, ApplyReportList, PopeUsedManList, ApplyTime, TransactState) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                {number, textParam(call, "@ApplyName").trimmed(), QString::number(who.loginId), quotedList(reports), quotedList(operators), today()});
    call.param(QStringLiteral("@ApplyNo")).value = Variant(number);
    return nullptr;
}

// The name and lists sent with the approval replace those of the application, and it is these
// lists that take effect, so an approver can narrow or widen what was asked for.
std::unique_ptr<db::Cursor> approve(const ProcedureCall& call)
{
    const OperatorLogin who = actingOperator(call);
    requireViewerManager(call, who);
    const QString number = textParam(call, "@ApplyNo").trimmed();
    const QStringList reports = listParam(call, "@ApplyReportList", QStringLiteral("请先选择要申请查看的报表！"));
    const QStringList operators = listParam(call, "@PopeUsedManList", QStringLiteral("请先选择要授权的操作者！"));
    ProcSql sql(call.connection());
    // The new state and the viewers belong together: if changeViewers refuses a missing report,
    // the application is not committed as approved either.
    db::Transaction tx(call.connection());
    const int64_t changed = sql.execute(QStringLiteral("UPDATE TCC038 SET ApplyName = ?, ApplyReportList = ?, PopeUsedManList = ?, TransactState = 1, "
                                                       "ApproveMan = ?, ApproveTime = ? WHERE ApplyNo = ?"),
                                        {textParam(call, "@ApplyName").trimmed(), quotedList(reports), quotedList(operators), QString::number(who.loginId),
                                         today(), number});
    if (changed == 0) throw EDatabaseError(QStringLiteral("权限申请%1不存在。").arg(number));
    changeViewers(sql, reports, [&](const QString& list) { return WithViewers(list, operators); });
    tx.commit();
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteApplication(const ProcedureCall& call)
{
    const OperatorLogin who = actingOperator(call);
    const QString number = textParam(call, "@ApplyNo").trimmed();
    ProcSql sql(call.connection());
    auto row = sql.open(QStringLiteral("SELECT ApplyMan, TransactState FROM TCC038 WHERE ApplyNo = ?"), {number});
    if (!row->next()) throw EDatabaseError(QStringLiteral("权限申请%1不存在。").arg(number));
    // Both values are taken out before the cursor is closed, because the checks below and the
    // delete use the connection again. A null state counts as not yet set.
    const QString applicant = row->isNull(0) ? QString() : row->getString(0).trimmed();
    const bool set = !row->isNull(1) && row->getInt64(1) == 1;
    row.reset();
    if (set) throw EDatabaseError(QStringLiteral("该申请已设置，不能删除！"));
    // The applicant is stored as the text of his login ID, so his own application needs no further
    // right; for another's the caller must be a viewers' manager.
    if (applicant != QString::number(who.loginId)) requireViewerManager(call, who);
    sql.execute(QStringLiteral("DELETE FROM TCC038 WHERE ApplyNo = ?"), {number});
    return nullptr;
}

std::unique_ptr<db::Cursor> withdraw(const ProcedureCall& call)
{
    const OperatorLogin who = actingOperator(call);
    const QString report = textParam(call, "@ReportNo").trimmed();
    const QString me = QString::number(who.loginId);
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    std::vector<std::pair<QString, QString>> rewritten;
    auto rows = sql.open(QStringLiteral("SELECT ApplyNo, ApplyReportList, PopeUsedManList FROM TCC038 WHERE TransactState = 0"));
    while (rows->next()) {
        // An application counts as the caller's when his login ID is among the operators it names,
        // whoever filed it.
        if (!CodesOfList(rows->isNull(2) ? QString() : rows->getString(2)).contains(me)) continue;
        const QString list = rows->isNull(1) ? QString() : rows->getString(1);
        // WithoutViewers serves for report numbers too, as both lists have the same form. Without
        // N1 the list 'N1','N2' becomes 'N2', and 'N1' alone becomes empty.
        const QString without = WithoutViewers(list, {report});
        if (without != list) rewritten.emplace_back(rows->getString(0), without);
    }
    // The new lists are collected first and written only after the cursor is closed, so the table
    // is not updated while it is being read.
    rows.reset();
    for (const auto& [number, list] : rewritten)
        sql.execute(QStringLiteral("UPDATE TCC038 SET ApplyReportList = ? WHERE ApplyNo = ?"), {list, number});
    // Must follow the updates, since they are what leaves a list empty.
    sql.execute(QStringLiteral("DELETE FROM TCC038 WHERE ApplyReportList = '' OR ApplyReportList IS NULL"));
    tx.commit();
    return nullptr;
}

std::unique_ptr<db::Cursor> changeViewersCall(const ProcedureCall& call)
{
    const OperatorLogin who = actingOperator(call);
    requireViewerManager(call, who);
    const int mode = intParam(call, "@Mode");
    const QStringList reports = listParam(call, "@ReportList", QStringLiteral("请先选择要添加查看人的报表！"));
    const QStringList operators = CodesOfList(textParam(call, "@ManList"));
    // Only mode 2 accepts an empty operator list, and it then clears the viewers of the reports.
    if (operators.isEmpty() && mode != 2) throw EDatabaseError(QStringLiteral("请先选择要授权的操作者！"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    changeViewers(sql, reports, [&](const QString& list) {
        switch (mode) {
        case 0: return WithViewers(list, operators);
        case 1: return WithoutViewers(list, operators);
        case 2: return quotedList(operators);
        // The mode is checked when the first existing report is reached, before anything is
        // written.
        default: throw EDatabaseError(QStringLiteral("查看人的修改方式%1无效。").arg(mode));
        }
    });
    tx.commit();
    return nullptr;
}

} // namespace

// Values already held keep their place and new ones follow: '1','2' with 2 and 3 added gives
// '1','2','3'. A value repeated in `added` goes in once, because each test sees the values
// appended before it.
QString WithViewers(const QString& list, const QStringList& added)
{
    QStringList values = CodesOfList(list);
    for (const QString& v : added)
        if (!v.trimmed().isEmpty() && !values.contains(v.trimmed())) values << v.trimmed();
    return quotedList(values);
}

// Removes every occurrence of a value, also when the list holds it twice. Removing 1 from '1','12'
// leaves '12'.
QString WithoutViewers(const QString& list, const QStringList& removed)
{
    QStringList values = CodesOfList(list);
    for (const QString& v : removed) values.removeAll(v.trimmed());
    return quotedList(values);
}

// The handlers read their parameters by these names, so a name changed here must change there too.
// @ApplyNo is an output for the application alone; the later steps take it as input.
std::vector<ProcedureDefinition> reportRightsProcedures()
{
    return {{QStringLiteral("ReportRightApply;1"),
             {returnValue(), input("@ApplyName", ftString, 50), input("@ApplyReportList", ftMemo), input("@PopeUsedManList", ftMemo),
              output("@ApplyNo", ftString, 50)},
             apply},
            {QStringLiteral("ReportRightApprove;1"),
             {returnValue(), input("@ApplyNo", ftString, 50), input("@ApplyName", ftString, 50), input("@ApplyReportList", ftMemo),
              input("@PopeUsedManList", ftMemo)},
             approve},
            {QStringLiteral("ReportRightDelete;1"), {returnValue(), input("@ApplyNo", ftString, 50)}, deleteApplication},
            {QStringLiteral("ReportRightWithdraw;1"), {returnValue(), input("@ReportNo", ftString, 30)}, withdraw},
            {QStringLiteral("ReportViewersChange;1"),
             {returnValue(), input("@ReportList", ftMemo), input("@ManList", ftMemo), input("@Mode", ftInteger)},
             changeViewersCall}};
}

} // namespace orvia::procedures
