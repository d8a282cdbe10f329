/*
 * Changes and checks the state of opportunities (TDF005 rows of type 'A') and projects (type 'C'),
 * along with the product rows, approval marks and related bills that hang on them. Closing,
 * reopening and approving share one path: check the operator's right, open a transaction, read the
 * record, then run an UPDATE whose WHERE carries the expected old state. A row count other than 1
 * means the record was not in that state, and refuse() throws before the commit is reached. The
 * check functions guard, projectOpen and projectDeletable return their objection as text instead,
 * empty when there is none. opportunityProcedures() at the end ties these functions to their call
 * names and parameters.
 */
#include "database/procedures/projects/OpportunityProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

#include <QMap>
#include <optional>
#include <vector>

namespace orvia::procedures {

namespace {

// The kind the rights of opportunities are checked on; their rows are found by ProjTypeNo 'A' in
// TDF005, not by this value.
const QString OpportunityKind = QStringLiteral("TDF005_1");
// Used for opportunities and projects alike; the kind passed beside it decides whose modify right
// is asked.
constexpr int ModifyHandle = 203;
constexpr int MaintenanceHandle = 271;
constexpr int AuditHandle = 263;

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Tells a missing opportunity, which is refused, from one whose state is NULL, which gives an
// empty string. Trimming and upper-casing let callers compare with "END" or "REA" whatever padding
// or case the column holds.
QString stateOf(ProcSql& sql, const QString& no)
{
    const std::optional<Variant> state =
        sql.scalar(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo = 'A'"), {Variant(no)});
    if (!state) refuse(QStringLiteral("商机“%1”不存在。").arg(no));
    return state->isNull() ? QString() : state->toString().trimmed().toUpper();
}

// Returns the reason why a closed opportunity may not be touched, or an empty string to let the
// action pass. It reads the state itself instead of calling stateOf, because stateOf throws on an
// unknown number while here a number not stored yet has to pass.
QString guard(ProcSql& sql, const ProcedureCall& call)
{
    requireRightOnKind(call, OpportunityKind);
    const QString no = textParam(call, "@ProjNo").trimmed();
    if (no.isEmpty()) return {};
    const std::optional<Variant> state =
        sql.scalar(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo = 'A'"), {Variant(no)});
    // No row, a NULL state and any state but END all count as not closed.
    if (!state || state->isNull() || state->toString().trimmed().toUpper() != u"END") return {};
    switch (intParam(call, "@Action")) {
    case 0: return QStringLiteral("当前单据已结案，不能执行修改操作！");
    case 1: return QStringLiteral("当前单据已结案，不能执行删除操作！");
    default: return QStringLiteral("当前单据已结案，不能执行操作！");
    }
}

// Gives an empty string when the call has no operator login; textOrNull then turns that into NULL
// in the operator columns.
QString handlerOf(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? login->handlerNo.trimmed() : QString();
}

// Text of nothing but blanks becomes NULL, and other text is stored trimmed.
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

// Closes or reopens an opportunity in one transaction. Closing first brings the product rows of
// the newest cycle in line with @Rows, then checks that they have suppliers, and moves the header
// last, so a refusal at any step comes before the commit. Reopening touches the header alone and
// leaves the suppliers on the rows.
std::unique_ptr<db::Cursor> closeOpportunity(const ProcedureCall& call)
{
    requireHandleOnKind(call, OpportunityKind, ModifyHandle);
    const QString handler = handlerOf(call);
    const QString no = textParam(call, "@ProjNo").trimmed();
    if (no.isEmpty()) refuse(QStringLiteral("未选择商机！"));
    const bool closing = intParam(call, "@Close") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // Read on reopening too, where its use is to refuse an unknown number; the state itself is
    // then tested by the UPDATE.
    const QString state = stateOf(sql, no);
    if (closing) {
        const Variant day = call.param(QStringLiteral("@EndDt")).value;
        if (day.isEmpty()) refuse(QStringLiteral("结案时间没有填写！"));
        if (state != u"REA") refuse(QStringLiteral("商机“%1”不是已生效的商机，不能结案！").arg(no));
        // The lines are the newest cycle as the wizard holds it: "ID, supplier kind, supplier" keeps a
        // row and names its supplier; with "class, brand, unit, quantity, price, description" after
        // them the row is written whole (an empty ID a new row); a row of the cycle not listed goes.
        const std::optional<Variant> top = sql.scalar(QStringLiteral("SELECT MAX(CycNo) FROM TBB012 WHERE SaleProjNo = ?"), {Variant(no)});
        // MAX over no rows is NULL, so an opportunity without product rows starts at cycle 1; a
        // stored maximum of zero or less is treated the same way.
        const int cycle = top && !top->isNull() && top->toInt() > 0 ? top->toInt() : 1;
        // IDs of the rows that survive. Every line handled below must add its ID here, or the
        // DELETE after the loop removes its row.
        QStringList kept;
        int sn = 0;
        const DateTime now = BusinessClock::now();
        // Empty lines are skipped, so a trailing line break adds no row.
        for (const QString& line : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(u'\t');
            bool ok = false;
            const QString idText = cells.value(0).trimmed();
            const qlonglong id = idText.toLongLong(&ok);
            const bool whole = cells.size() == 9;
            // Two shapes pass: 3 cells with a numeric ID, or 9 cells whose ID is numeric or empty.
            // An ID such as "12a" is refused in both, since ok stays false and the text is not
            // empty; 3 cells with an empty ID are refused because there would be nothing to
            // update.
            if ((!ok && !(whole && idText.isEmpty())) || (cells.size() != 3 && !whole))
                refuse(QStringLiteral("产品行“%1”无法识别。").arg(line.trimmed()));
            // Position of the line, counted from 1 over short and whole lines together; it goes
            // into both ListSn and RowMark, so the stored order follows the order sent.
            ++sn;
            if (!whole) {
                // The ID alone is not enough: project and cycle must match too, so a line cannot
                // change a row of another opportunity or an older cycle. AuditState is not asked
                // here, so an approved row can still get its supplier and position, unlike in the
                // whole form below.
                if (sql.execute(QStringLiteral("UPDATE TBB012 SET SplTypeNo = ?, SplNo = ?, ListSn = ?, RowMark = ? WHERE ID = ? AND SaleProjNo = ? AND CycNo = ?"),
                                {textOrNull(cells[1]), textOrNull(cells[2]), Variant(sn), Variant(sn), Variant(id), Variant(no), Variant(cycle)}) != 1)
                    refuse(QStringLiteral("产品行“%1”不属于商机“%2”。").arg(id).arg(no));
                kept << QString::number(id);
                continue;
            }
            const std::optional<Currency> num = Currency::parse(cells[6].trimmed()), price = Currency::parse(cells[7].trimmed());
            // A new row needs its unit as well; one kept may stem from before units were asked.
            if (!num || !price || (!ok && cells[5].trimmed().isEmpty())) refuse(QStringLiteral("第%1行的单位、数量和单价都要填写！").arg(sn));
            // Quantity times price is taken in Currency, before the quantity is turned into a
            // double for its own column: 3 at 12.50 gives 37.50. The amount is not accepted from
            // the caller.
            const Variant amount(*num * *price);
            // The order is shared by the UPDATE and the INSERT below. Their column lists both
            // begin with these eleven columns, so a change here has to be made in both statements.
            const std::vector<Variant> values{textOrNull(cells[1]), textOrNull(cells[2]), textOrNull(cells[3]), textOrNull(cells[4]), textOrNull(cells[5]),
                                        Variant(num->toDouble()), Variant(*price), amount, textOrNull(cells[8]), Variant(sn), Variant(sn)};
            if (ok) {
                std::vector<Variant> args = values;
                // Fills the three placeholders of the WHERE clause, which follow the eleven
                // values.
                args.insert(args.end(), {Variant(id), Variant(no), Variant(cycle)});
                // AuditState = 0 keeps an approved row from being rewritten; it then matches no
                // row and the whole close is refused.
                if (sql.execute(QStringLiteral("UPDATE TBB012 SET SplTypeNo = ?, SplNo = ?, EquipmentNo = ?, PrdBrdNo = ?, MeasUnitNo = ?, Num = ?, "
                                               "Price = ?, SUM = ?, CfgDescr = ?, ListSn = ?, RowMark = ? WHERE ID = ? AND SaleProjNo = ? AND CycNo = ? "
                                               "AND AuditState = 0"),
                                args) != 1)
                    refuse(QStringLiteral("产品行“%1”不属于商机“%2”或已审定。").arg(id).arg(no));
                kept << QString::number(id);
            } else {
                std::vector<Variant> args = values;
                // Project, cycle, time of registration and operator follow the eleven values,
                // making fifteen placeholders; the approval mark is the literal 0, so a new row
                // starts unapproved.
                args.insert(args.end(), {Variant(no), Variant(cycle), Variant(now), textOrNull(handler)});
                sql.execute(QStringLiteral("INSERT INTO TBB012 (SplTypeNo, SplNo, EquipmentNo, PrdBrdNo, MeasUnitNo, Num, Price, SUM, CfgDescr, ListSn, "
                                           "RowMark, SaleProjNo, CycNo, RegTime, RegManNo, AuditState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                            args);
                // Finds the ID of the row just inserted as the highest in its cycle, which relies
                // on IDs that grow. Without it in the list, the DELETE below would take the new
                // row out again.
                if (const std::optional<Variant> made = sql.scalar(QStringLiteral("SELECT MAX(ID) FROM TBB012 WHERE SaleProjNo = ? AND CycNo = ?"),
                                                                   {Variant(no), Variant(cycle)}))
                    kept << made->toString();
            }
        }
        // Rows taken out of the newest cycle in the wizard.
        QString dropped = QStringLiteral("DELETE FROM TBB012 WHERE SaleProjNo = ? AND CycNo = ?");
        std::vector<Variant> dropArgs{Variant(no), Variant(cycle)};
        // With nothing kept the ID condition is left out, because an empty IN list is not valid
        // SQL, and the DELETE takes the whole cycle.
        if (!kept.isEmpty()) {
            QStringList marks;
            for (const QString& id : kept) {
                marks << QStringLiteral("?");
                dropArgs.push_back(Variant(id.toLongLong()));
            }
            // With rows 17 and 21 kept this adds "AND ID NOT IN (?,?)", and the arguments are
            // project, cycle, 17, 21. The placeholders must stay in step with dropArgs.
            dropped += QStringLiteral(" AND ID NOT IN (%1)").arg(marks.join(u','));
        }
        sql.execute(dropped, dropArgs);
        // Every row of the deal has its supplier, not only the last one entered.
        if (const std::optional<Variant> lacking = sql.scalar(
                QStringLiteral("SELECT MIN(ListSn) FROM TBB012 WHERE SaleProjNo = ? AND (SplTypeNo IS NULL OR SplTypeNo = '' OR SplNo IS NULL OR SplNo = '') "
                               "AND CycNo = (SELECT MAX(CycNo) FROM TBB012 WHERE SaleProjNo = ?)"),
                {Variant(no), Variant(no)});
            lacking && !lacking->isNull())
            refuse(QStringLiteral("第%1行的供应商没有填写！").arg(lacking->toString()));
        // REA is tested again in the write itself, so a state changed since it was read gives no
        // row. BlActStateNo is tested here for the first time, so an opportunity that is not
        // active is refused at this point, after its rows were handled.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END', EndDt = ?, EndManNo = ? WHERE ProjNo = ? AND ProjTypeNo = 'A' "
                           "AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active'"),
            {Variant(day.toDateTime()), textOrNull(handler), Variant(no)});
        if (moved != 1) refuse(QStringLiteral("商机“%1”已不能结案！").arg(no));
    } else {
        // Clears the closing date and operator together with the state, so an open opportunity
        // does not carry those of its earlier closing.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'REA', EndDt = NULL, EndManNo = NULL WHERE ProjNo = ? AND ProjTypeNo = 'A' "
                           "AND BlProcStateNo = 'END' AND BlActStateNo = 'Active'"),
            {Variant(no)});
        if (moved != 1) refuse(QStringLiteral("商机“%1”未结案，不能取消结案！").arg(no));
    }
    tx.commit();
    return nullptr;
}

// Removes one cycle of product rows and closes the gap: with cycles 1, 2 and 3, dropping 2 turns 3
// into 2. Nothing is changed once the opportunity is closed.
std::unique_ptr<db::Cursor> dropCycle(const ProcedureCall& call)
{
    requireHandleOnKind(call, OpportunityKind, MaintenanceHandle);
    const QString no = textParam(call, "@ProjNo").trimmed();
    const int cycle = intParam(call, "@CycNo");
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    if (stateOf(sql, no) == u"END") refuse(QStringLiteral("当前单据已结案，不能执行操作！"));
    // Must run before the renumbering; the other way round, the rows of cycle 3 would already
    // carry number 2 and be deleted with it.
    sql.execute(QStringLiteral("DELETE FROM TBB012 WHERE SaleProjNo = ? AND CycNo = ?"), {Variant(no), Variant(cycle)});
    sql.execute(QStringLiteral("UPDATE TBB012 SET CycNo = CycNo - 1 WHERE SaleProjNo = ? AND CycNo > ?"), {Variant(no), Variant(cycle)});
    tx.commit();
    return nullptr;
}

// The approval mark of one row of an opportunity's products, progress or descriptions.
std::unique_ptr<db::Cursor> switchAuditState(const ProcedureCall& call)
{
    requireHandleOnKind(call, OpportunityKind, AuditHandle);
    const QString handler = handlerOf(call);
    const QString table = textParam(call, "@Table").trimmed().toUpper();
    // The opportunity's products, progress and descriptions, and its work records (their own time column).
    const bool works = table == u"TDF006";
    // The table name is put into the SQL text, since a name cannot be bound as a parameter, so
    // nothing outside this list may get past here.
    if (table != u"TBB012" && table != u"TBB013" && table != u"TBB014" && !works) refuse(QStringLiteral("表“%1”的行不能这样审定。").arg(table));
    const int64_t id = intParam(call, "@ID");
    const bool approve = intParam(call, "@State") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // The row itself tells which opportunity it belongs to, through ProjNo in TDF006 and
    // SaleProjNo in the other three tables.
    const std::optional<Variant> owner =
        sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(works ? QStringLiteral("ProjNo") : QStringLiteral("SaleProjNo"), table), {Variant(id)});
    if (!owner || owner->isNull()) refuse(QStringLiteral("该行已不存在。"));
    // stateOf looks at type 'A' alone, so a work record of another type of project is refused here
    // as an unknown opportunity.
    if (stateOf(sql, owner->toString().trimmed()) == u"END") refuse(QStringLiteral("当前单据已结案，不能执行操作！"));
    const DateTime now = BusinessClock::now();
    // The WHERE asks for the opposite mark, so approving twice changes no row the second time and
    // is refused. Taking an approval back sets approver and time to NULL. A row whose AuditState
    // is NULL matches neither direction, as NULL equals nothing in SQL.
    if (sql.execute(QStringLiteral("UPDATE %1 SET AuditState = ?, AuditManNo = ?, %2 = ? WHERE ID = ? AND AuditState = ?")
                        .arg(table, works ? QStringLiteral("AuditTime") : QStringLiteral("AuditDt")),
                    {Variant(approve), approve ? textOrNull(handler) : Variant::null(), approve ? Variant(now) : Variant::null(), Variant(id),
                     Variant(!approve)}) != 1)
        refuse(approve ? QStringLiteral("该行已审定。") : QStringLiteral("该行未审定。"));
    tx.commit();
    return nullptr;
}

// The kind the rights of projects are checked on; finishProject finds their rows by ProjTypeNo
// 'C'.
const QString ProjectKind = QStringLiteral("TDF005_3");

// A project closed when all its tasks are done (state 4; one without a state does not hold it) and
// all its sub-projects closed; reopened when its parent is open. The checks and the change are one
// statement, so that two clients acting at once leave one change.
std::unique_ptr<db::Cursor> finishProject(const ProcedureCall& call)
{
    requireHandleOnKind(call, ProjectKind, ModifyHandle);
    const QString handler = handlerOf(call);
    const QString no = textParam(call, "@ProjNo").trimmed();
    const bool finishing = intParam(call, "@Finish") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // Serves to refuse an unknown project with its own message; the value read decides nothing, as
    // both UPDATE statements test FinishState themselves.
    const std::optional<Variant> state =
        sql.scalar(QStringLiteral("SELECT FinishState FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo = 'C'"), {Variant(no)});
    if (!state) refuse(QStringLiteral("项目“%1”不存在。").arg(no));
    if (finishing) {
        // Tasks in state '4', empty or NULL do not block; any other state does. Of the
        // sub-projects, one with FinishState 0 blocks. The project number is bound three times,
        // for the project, its tasks and its sub-projects.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET FinishState = 1, EndManNo = ? WHERE ProjNo = ? AND ProjTypeNo = 'C' AND FinishState = 0 "
                           "AND NOT EXISTS (SELECT 1 FROM TDF003 T WHERE T.ProjNo = ? AND T.TaskState IS NOT NULL AND T.TaskState <> '' AND T.TaskState <> '4') "
                           "AND NOT EXISTS (SELECT 1 FROM TDF005 C WHERE C.ParentProjNo = ? AND C.FinishState = 0)"),
            {textOrNull(handler), Variant(no), Variant(no), Variant(no)});
        // The UPDATE does not say which condition failed, so the same conditions are asked again
        // one at a time to pick the message: tasks first, then sub-projects, and otherwise the
        // project was not open. Keep these queries in step with the UPDATE, or the message will
        // name the wrong reason.
        if (moved != 1) {
            if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF003 T WHERE T.ProjNo = ? AND T.TaskState IS NOT NULL AND T.TaskState <> '' AND T.TaskState <> '4'"),
                           {Variant(no)}))
                refuse(QStringLiteral("当前项目含有未完结的任务，无法执行“完结”操作！"));
            if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF005 C WHERE C.ParentProjNo = ? AND C.FinishState = 0"), {Variant(no)}))
                refuse(QStringLiteral("当前项目含有未完结的项目，无法执行“完结”操作！"));
            refuse(QStringLiteral("项目“%1”已经完结。").arg(no));
        }
    } else {
        // In the inner query C is this project and P its parent. A project without a parent finds
        // no P and can be reopened freely; under a closed parent it stays closed, so a closed
        // project does not end up with an open child.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET FinishState = 0, EndDt = NULL, EndManNo = NULL WHERE ProjNo = ? AND ProjTypeNo = 'C' AND FinishState = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM TDF005 P INNER JOIN TDF005 C ON C.ParentProjNo = P.ProjNo "
                           "WHERE C.ProjNo = ? AND P.FinishState = 1)"),
            {Variant(no), Variant(no)});
        // As when closing, a second query separates the closed parent from a project that was not
        // closed.
        if (moved != 1) {
            if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF005 P INNER JOIN TDF005 C ON C.ParentProjNo = P.ProjNo WHERE C.ProjNo = ? AND P.FinishState = 1"),
                           {Variant(no)}))
                refuse(QStringLiteral("当前项目的父级项目已经完结，无法执行“取消完结”操作！"));
            refuse(QStringLiteral("项目“%1”未完结。").arg(no));
        }
    }
    tx.commit();
    return nullptr;
}

// In the batch of a project's move: the project it is dropped on is open.
// It only reads: the move's own statements are the operation's, checked as they write.
QString projectOpen(ProcSql& sql, const ProcedureCall& call)
{
    const QString target = textParam(call, "@ProjNo").trimmed();
    // A move without a target project has nothing to check and passes.
    if (target.isEmpty()) return {};
    const std::optional<Variant> state = sql.scalar(QStringLiteral("SELECT FinishState FROM TDF005 WHERE ProjNo = ?"), {Variant(target)});
    if (!state) return QStringLiteral("项目“%1”不存在。").arg(target);
    // A NULL FinishState counts as open.
    return state->isNull() || !state->toBool() ? QString() : QStringLiteral("不能拖动到已完结的项目上！");
}

// In the batch of a project's delete: it has neither sub-projects nor tasks.
QString projectDeletable(ProcSql& sql, const ProcedureCall& call)
{
    requireRightOnKind(call, ProjectKind);
    const QString no = textParam(call, "@ProjNo").trimmed();
    // Looking one level down is enough, since deeper sub-projects hang on a direct one. The state
    // of a sub-project or task does not matter here: a finished one prevents the delete as well.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF005 WHERE ParentProjNo = ?"), {Variant(no)})) return QStringLiteral("当前项目存在子项目，不能删除！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF003 WHERE ProjNo = ?"), {Variant(no)})) return QStringLiteral("当前项目已经分派任务，不能删除！");
    return {};
}

// The bills of every kind that name a record of the service side by its number, in Batch or
// ProjNo: per kind its name and the number of its bills (a bill is counted once, however many of
// its tables name the record). Typed columns when there are none.
std::unique_ptr<db::Cursor> relationBillData(const ProcedureCall& call)
{
    requireRightOnKind(call, textParam(call, "@BlKindNo").trimmed());
    const QString no = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    QMap<QString, int64_t> counts;
    // QMap iterates by key, so the order in which kinds were first met is kept separately and
    // decides the order of the result rows.
    QStringList order;
    for (const schema::Table& t : schema::Schema::accountSet().tables()) {
        // TDF005 is left out because its ProjNo is the record's own number, not a reference to it.
        // A table without BlKindNo cannot be grouped by kind, and views are skipped.
        if (t.isView() || !t.column(QStringLiteral("BlKindNo")) || t.name.compare(u"TDF005", Qt::CaseInsensitive) == 0) continue;
        // A table with several lines per bill counts the bill once: three lines of one bill and
        // one of another give 2. Without a BlNo column, rows are counted.
        const QString bill = t.column(QStringLiteral("BlNo")) ? QStringLiteral("COUNT(DISTINCT BlNo)") : QStringLiteral("COUNT(*)");
        for (const char* naming : {"Batch", "ProjNo"}) {
            if (!t.column(QLatin1String(naming))) continue;
            // Table and column names cannot be bound, so they are set into the text; they come
            // from the schema and from the two literals above, while the record number is bound.
            auto rows = sql.open(QStringLiteral("SELECT BlKindNo, %1 FROM %2 WHERE %3 = ? GROUP BY BlKindNo").arg(bill, t.name, QLatin1String(naming)),
                                 {Variant(no)});
            while (rows->next()) {
                const QString kind = rows->getString(0).trimmed();
                if (kind.isEmpty()) continue;
                // Must come before the next statement, whose counts[kind] creates the key;
                // afterwards the kind would never look new.
                if (!counts.contains(kind)) order << kind;
                // Takes the larger count, not the sum, as a header table and its line table report
                // the same bills: 2 from each stays 2 instead of becoming 4.
                counts[kind] = std::max(counts.value(kind), rows->getInt64(1));
            }
        }
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BlKindName", ftString, 100), column("Cnt", ftInteger)});
    for (const QString& kind : order) {
        const std::optional<Variant> name = sql.scalar(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = ?"), {Variant(kind)});
        // A kind without a name in TAS030 is shown by its number.
        out->addRow({Variant(name && !name->isNull() ? name->toString().trimmed() : kind), Variant(counts.value(kind))});
    }
    return out;
}

} // namespace

// Builds the list that makes the functions above callable by name. The parameter names declared
// here have to match those the functions read, so a rename must be made in both places. Functions
// that return an objection as text go through refusalCheck; the others are entered directly and
// refuse by throwing.
std::vector<ProcedureDefinition> opportunityProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("OpportunityGuard"), {returnValue(), input("@ProjNo", ftString, 20), input("@Action", ftInteger)}, guard));
    // The product rows travel as one string in @Rows, hence its large size next to the other
    // parameters.
    out.push_back({QStringLiteral("OpportunityClose"),
                   {returnValue(), input("@ProjNo", ftString, 20), input("@Close", ftInteger), input("@EndDt", ftDateTime),
                    input("@Rows", ftString, 1000000)},
                   closeOpportunity});
    out.push_back({QStringLiteral("OpportunityCycles"), {returnValue(), input("@ProjNo", ftString, 20), input("@CycNo", ftInteger)}, dropCycle});
    out.push_back({QStringLiteral("GetRelationBillData"), {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                   relationBillData});
    out.push_back({QStringLiteral("ProjectFinish"), {returnValue(), input("@ProjNo", ftString, 20), input("@Finish", ftInteger)}, finishProject});
    out.push_back(refusalCheck(QStringLiteral("ProjectDeletable"), {returnValue(), input("@ProjNo", ftString, 20)}, projectDeletable));
    out.push_back(refusalCheck(QStringLiteral("ProjectOpen"), {returnValue(), input("@ProjNo", ftString, 20)}, projectOpen));
    out.push_back({QStringLiteral("SwitchAuditState"),
                   {returnValue(), input("@Table", ftString, 30), input("@ID", ftInteger), input("@State", ftInteger)}, switchAuditState});
    return out;
}

} // namespace orvia::procedures
