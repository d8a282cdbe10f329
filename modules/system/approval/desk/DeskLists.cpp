/*
 * Turns a bill kind's registration into the SQL conditions, statements and counts of the approval
 * desk. A registration is read first; its view name and kind flag then shape the waiting or the
 * answered condition, and that condition is passed on to the list statement or the count.
 * Conditions carry their bound arguments along with their text, so the two must stay together on
 * the way. The remaining functions turn counts into grid cell texts and back, and step texts into
 * shown states, without touching the database.
 */
#include "modules/system/approval/desk/DeskLists.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::system::desk {

namespace {

// The view must have this column: the conditions, the ordering and the desk form all address bills
// by it.
const QString BillNoColumn = QStringLiteral("BlNo");

// Several rows of one type may exist; the one with the lowest ID counts. No row and an empty text
// look the same to the caller.
QString registration(TADOConnection& connection, const QString& kind, int type)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT FieldRegMessage FROM TAS089 WHERE BlKindNo = :Kind AND "
                                               "ApplicationType = :Type ORDER BY ID"),
                                {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("Type"), Variant(type)}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

// The view's own condition: its rows of the kind when it lists several.
SqlCondition kindCondition(const DeskRegistration& reg, const QString& kind)
{
    // A view without a kind column gets the neutral "1=1", so that a WHERE clause and further
    // conditions can follow in either case.
    SqlCondition c;
    c.text = reg.viewHasKind ? QStringLiteral("BlKindNo = %1").arg(c.bind(QStringLiteral("DeskKind"), Variant(kind)))
                             : QStringLiteral("1=1");
    return c;
}

} // namespace

std::vector<DeskKind> DeskKinds(TADOConnection& connection)
{
    std::vector<DeskKind> out;
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT TAS030.BlKindNo, TAS030.BlKindName FROM TAS030 WHERE TAS030.ExamineFlowIfStart = 1 AND "
                       "EXISTS (SELECT 1 FROM TAS089 WHERE TAS089.BlKindNo = TAS030.BlKindNo AND TAS089.ApplicationType = 3 "
                       "AND TAS089.FieldRegMessage IS NOT NULL AND TAS089.FieldRegMessage <> '') AND "
                       "EXISTS (SELECT 1 FROM TAS067 INNER JOIN TAF201 ON TAF201.SysNo = TAS067.SysNo WHERE "
                       "TAS067.ObjectNo = TAS030.ObjectNo) ORDER BY TAS030.BlKindName, TAS030.BlKindNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString kind = rows->Fields(0).AsString().trimmed();
        out.push_back({kind, kind, rows->Fields(1).AsString().trimmed()});
    }
    return out;
}

DeskRegistration ReadDeskRegistration(TADOConnection& connection, const QString& kind)
{
    DeskRegistration reg;
    const QString view = registration(connection, kind, 3);
    // A view that is not the account set's, or lists no bill numbers, is not listed.
    if (view.isEmpty() || !ColumnsExistOn(connection, view, {BillNoColumn})) return reg;
    reg.view = view;
    // Its columns, read without rows (a missing column would be a refused statement in the log).
    reg.viewHasKind = bills::openRows(connection, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(bills::identifier(view)))
                          ->FindField(QStringLiteral("BlKindNo")) != nullptr;
    // Position means nothing in this list, so empty parts are dropped. The names are upper-cased
    // because the form compares them with upper-cased field names.
    for (const QString& c : registration(connection, kind, 4).split(u',', Qt::SkipEmptyParts))
        reg.shownColumns << c.trimmed().toUpper();
    // Here the position decides the meaning, so empty parts are kept: "A,,C" gives bill number
    // field A, no state field and action state field C. A text with fewer parts leaves the later
    // names empty.
    const QStringList fields = registration(connection, kind, 2).split(u',');
    reg.billNoField = fields.value(0).trimmed();
    reg.stateField = fields.value(1).trimmed();
    reg.actionStateField = fields.value(2).trimmed();
    return reg;
}

SqlCondition WaitingCondition(TADOConnection& connection, const DeskRegistration& reg, const QString& kind,
                              const QString& operatorNo)
{
    SqlCondition c = kindCondition(reg, kind);
    return c.andWith(BuildPendingExamineWhere(kind, BillNoColumn, operatorNo, &connection));
}

SqlCondition DoneCondition(const DeskRegistration& reg, const QString& kind, const QString& operatorNo,
                           const DoneFilter& filter)
{
    SqlCondition c = kindCondition(reg, kind);
    c.andWith(BuildExaminedWhere(kind, BillNoColumn, operatorNo));
    const QString typed = filter.billNo.trimmed();
    // A typed number returns early, so the entered dates and result choices do not narrow the
    // search.
    if (!typed.isEmpty()) {
        QString pattern = typed;
        // The escape sign itself is doubled first; done later, it would also double the signs put
        // before % and _. For example "5%_!" becomes "5!%!_!!", which matches those four
        // characters literally.
        pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        SqlCondition like;
        like.text = QStringLiteral("BlNo LIKE %1 ESCAPE '!'")
                        .arg(like.bind(QStringLiteral("DoneNo"), Variant(QStringLiteral("%") + pattern + QStringLiteral("%"))));
        return c.andWith(like);
    }
    // Whole days: from the start of the first to before the day after the last.
    SqlCondition range;
    // The last day is widened by one and compared with "<": with a last day of the 31st, an answer
    // at 23:59 on the 31st is found and one at 00:00 on the 1st is not.
    QString days = QStringLiteral("BlKindNo = %1").arg(range.bind(QStringLiteral("DoneKind"), Variant(kind)));
    if (filter.from.isValid())
        days += QStringLiteral(" AND AffirmTime >= %1")
                    .arg(range.bind(QStringLiteral("DoneFrom"), Variant(DateTime::fromQDate(filter.from))));
    if (filter.to.isValid())
        days += QStringLiteral(" AND AffirmTime < %1")
                    .arg(range.bind(QStringLiteral("DoneTo"), Variant(DateTime::fromQDate(filter.to.addDays(1)))));
    range.text = QStringLiteral("BlNo IN (SELECT DISTINCT BlNo FROM TAW025 WHERE %1)").arg(days);
    c.andWith(range);
    // Both results wanted, or neither, means no restriction by result.
    if (filter.agreed == filter.disagreed) return c;
    // The bills whose newest answer is a disagreement, or those whose newest is not.
    SqlCondition result;
    // The highest ID marks the newest row. A bill with a disagreement in row 5 and an agreement in
    // row 9 is not in the inner list, because 9 is its maximum, so it counts as agreed.
    result.text = QStringLiteral("BlNo %1 (SELECT t.BlNo FROM TAW025 t WHERE t.BlKindNo = %2 AND t.ExamineResult = '1' AND "
                                 "t.ExamineOrientation = '0' AND t.ID = (SELECT MAX(u.ID) FROM TAW025 u WHERE "
                                 "u.BlKindNo = t.BlKindNo AND u.BlNo = t.BlNo))")
                      .arg(filter.disagreed ? QStringLiteral("IN") : QStringLiteral("NOT IN"),
                           result.bind(QStringLiteral("ResultKind"), Variant(kind)));
    return c.andWith(result);
}

SqlStatement ListStatement(const DeskRegistration& reg, const SqlCondition& condition)
{
    // Copying the condition brings its bound arguments along; only the text is replaced, and the
    // placeholders inside it keep their names.
    SqlStatement s = condition;
    s.text = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY BlNo").arg(bills::identifier(reg.view), condition.text);
    return s;
}

int CountRows(TADOConnection& connection, const DeskRegistration& reg, const SqlCondition& condition)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(bills::identifier(reg.view), condition.text),
                                condition.args);
    return rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
}

std::vector<KindCount> CountWaitingKinds(TADOConnection& connection, const std::vector<DeskKind>& kinds,
                                         const QString& operatorNo)
{
    std::vector<KindCount> out;
    for (const DeskKind& k : kinds) {
        const DeskRegistration reg = ReadDeskRegistration(connection, k.kind);
        // A kind without a usable view is skipped, since there is nothing to count in.
        if (!reg.isUsable()) continue;
        const int count = CountRows(connection, reg, WaitingCondition(connection, reg, k.kind, operatorNo));
        if (count > 0) out.push_back({k.name, count, k.kind});
    }
    // The sort must be stable: kinds of equal count stay in the order they came in, which is by
    // name when they come from DeskKinds.
    std::stable_sort(out.begin(), out.end(), [](const KindCount& a, const KindCount& b) { return a.count > b.count; });
    return out;
}

std::vector<KindGridRow> KindGridRows(const std::vector<KindCount>& counts)
{
    // Rounds up to full rows: 5 kinds give (5 + 3) / 4 = 2 rows, the fifth landing in row 1, cell
    // 0, and the three cells after it staying empty. No kinds give no rows.
    std::vector<KindGridRow> rows((counts.size() + 3) / 4);
    for (size_t n = 0; n < counts.size(); ++n)
        rows[n / 4][n % 4] = QStringLiteral("%1(%2)").arg(counts[n].name).arg(counts[n].count);
    return rows;
}

QString KindNameOfCell(const QString& cell)
{
    // The last bracket is the one before the count, so a name with brackets of its own survives:
    // "A(B)(3)" gives "A(B)".
    const qsizetype open = cell.lastIndexOf(u'(');
    return (open < 0 ? cell : cell.left(open)).trimmed();
}

QString BillStateName(const QString& cachedStepText)
{
    if (cachedStepText.isEmpty() || cachedStepText.contains(u'核')) return QStringLiteral("审批完");
    return cachedStepText;
}

} // namespace orvia::modules::system::desk
