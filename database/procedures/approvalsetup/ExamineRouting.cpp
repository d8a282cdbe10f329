/*
 * Works out who must approve a bill at each approval level by matching the bill's own values
 * against stored conditions. The bill's row is loaded once into a Routing, whose tests then pick
 * one flow, the paths of that flow that match, and the approvers on those paths whose extra
 * conditions also pass. The results are merged per level into rows of level and employee, where
 * "-1" in place of an employee means the level needs no approval.
 */
#include "database/procedures/approvalsetup/ExamineRouting.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approvalsetup/ConditionFields.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace orvia::procedures {

namespace {

// (field, condition value text) of one path, flow or approver.
using Tests = std::vector<std::pair<QString, QString>>;

// Filled by aggregate initialisation in routeBill, so the order of these fields must match the
// initialiser there. It keeps only a reference to the connection, which must outlive it.
struct Routing {
    db::Connection& connection;
    std::vector<ConditionField> fields;
    QHash<QString, ComparisonOperator> operators;
    QHash<QString, Variant> bill; // the bill's values by lower-case column name

    // Whether every (field, value text) holds for the bill; a field the
    // dictionary does not describe as a condition fails its test unless the
    // value lets any value pass.
    bool holds(std::unique_ptr<db::Cursor> conditions)
    {
        // Read whole first: a reference's test reads its code tree.
        Tests tests;
        while (conditions->next()) tests.emplace_back(conditions->getString(0).trimmed(), conditions->getString(1));
        conditions.reset();
        return holds(tests);
    }
    // Tests are joined by AND and stop at the first failure. An empty list holds, so a flow
    // without conditions matches whatever the bill contains.
    bool holds(const Tests& tests)
    {
        for (const auto& test : tests) {
            const QString& field = test.first;
            const QString& value = test.second;
            // Checked before the field lookup, so that an any-value test passes even for a field
            // the dictionary does not know.
            if (approval::parseConditionValue(value).isAny()) continue;
            const auto f = std::find_if(fields.begin(), fields.end(), [&](const ConditionField& c) {
                return c.field.compare(field, Qt::CaseInsensitive) == 0;
            });
            if (f == fields.end()) return false;
            // Bill keys are lower case, hence toLower here. A column missing from the view yields
            // a default Variant rather than an error.
            if (!conditionHolds(connection, *f, value, bill.value(field.toLower()), operators)) return false;
        }
        return true;
    }
};

// Returns the first row for the bill, or an empty hash when there is none, which the caller takes
// as nothing to route.
QHash<QString, Variant> billRow(db::Connection& connection, const QString& view, const QString& kind, const QString& billNo)
{
    QHash<QString, Variant> out;
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT * FROM %1 WHERE BlNo = ?").arg(view), {billNo});
    // A view several kinds share holds the kind beside the number.
    int kindColumn = -1;
    for (int i = 0; i < rows->columnCount(); ++i)
        if (rows->column(i).name.compare(u"BlKindNo", Qt::CaseInsensitive) == 0) kindColumn = i;
    while (rows->next()) {
        // Only the column side is trimmed, so kind must arrive without padding or no row will
        // match.
        if (kindColumn >= 0 && rows->getString(kindColumn).trimmed() != kind) continue;
        for (int i = 0; i < rows->columnCount(); ++i) out.insert(rows->column(i).name.toLower(), rows->value(i));
        break;
    }
    return out;
}

} // namespace

// Returns nullopt when the kind has no object or the object has no flows. Later dead ends, such as
// no view, no bill row or no matching flow, return a result with its levels filled and no rows, so
// callers can tell the two apart.
std::optional<RoutedApprovers> routeBill(db::Connection& connection, const QString& kind, const QString& billNo)
{
    ProcSql sql(connection);
    const std::optional<Variant> object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = ?"), {kind});
    if (!object || object->isEmpty()) return std::nullopt;
    const int objectNo = object->toInt();
    std::vector<QString> flows;
    {
        auto rows = sql.open(QStringLiteral("SELECT GroupingNo FROM TAW026 WHERE ObjectNo = ?"), {objectNo});
        while (rows->next()) flows.push_back(rows->getString(0).trimmed());
    }
    if (flows.empty()) return std::nullopt;
    // Shorter numbers come first, so "9" precedes "10", which plain string order would reverse.
    // The order matters because the first matching flow wins.
    std::sort(flows.begin(), flows.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });

    RoutedApprovers out;
    {
        auto rows = sql.open(QStringLiteral("SELECT LayNo FROM TAW031 WHERE BlKindNo = ? AND StopUseState = 1 ORDER BY ListSn, LayNo"),
                             {kind});
        while (rows->next()) out.levels.push_back(int(rows->getInt64(0)));
    }
    const QString view = approvalViewOfKind(connection, kind);
    if (view.isEmpty()) return out;
    Routing routing{connection, conditionFields(connection, objectNo, false), comparisonOperators(connection),
                    billRow(connection, view, kind, billNo)};
    if (routing.bill.isEmpty()) return out;

    const auto flow = std::find_if(flows.begin(), flows.end(), [&](const QString& f) {
        return routing.holds(sql.open(QStringLiteral("SELECT CondField, CondValue FROM TAW027 WHERE GroupingNo = ?"), {f}));
    });
    if (flow == flows.end()) return out;

    // The flow's paths, their nodes and their approvers' extra conditions, each
    // read whole in one statement.
    std::map<int, Tests> pathTests;
    {
        auto rows = sql.open(QStringLiteral("SELECT CondGroupNo, CondField, CondFieldValue FROM TAQ014 WHERE ObjectNo = ? AND "
                                            "GroupingNo = ? ORDER BY CondGroupNo, ID"),
                             {objectNo, *flow});
        while (rows->next()) pathTests[int(rows->getInt64(0))].emplace_back(rows->getString(1).trimmed(), rows->getString(2));
    }
    // Holds two placeholders of its own, which is why the queries using it bind objectNo twice and
    // then the flow.
    const QString ofFlow = QStringLiteral("CondGroupNo IN (SELECT CondGroupNo FROM TAQ014 WHERE ObjectNo = ? AND GroupingNo = ?)");
    std::map<int, std::vector<std::pair<int, int>>> pathNodes; // path -> (level, login)
    {
        auto rows = sql.open(QStringLiteral("SELECT CondGroupNo, HandleNo, LoginID FROM TAQ012 WHERE ObjectNo = ? AND %1 "
                                            "ORDER BY CondGroupNo, HandleNo, ID")
                                 .arg(ofFlow),
                             {objectNo, objectNo, *flow});
        while (rows->next())
            pathNodes[int(rows->getInt64(0))].emplace_back(int(rows->getInt64(1)), int(rows->getInt64(2)));
    }
    std::map<std::tuple<int, int, int>, Tests> extraTests; // (path, level, login)
    {
        auto rows = sql.open(QStringLiteral("SELECT CondGroupNo, HandleNo, LoginID, CondField, CondFieldValue FROM TAW030 "
                                            "WHERE ObjectNo = ? AND %1 ORDER BY ID")
                                 .arg(ofFlow),
                             {objectNo, objectNo, *flow});
        while (rows->next())
            extraTests[{int(rows->getInt64(0)), int(rows->getInt64(1)), int(rows->getInt64(2))}].emplace_back(
                rows->getString(3).trimmed(), rows->getString(4));
    }
    QHash<int, QString> employees;
    {
        auto rows = sql.open(QStringLiteral("SELECT LoginID, HandlerNo FROM TAQ005"));
        while (rows->next())
            if (!rows->isNull(1)) employees.insert(int(rows->getInt64(0)), rows->getString(1).trimmed());
    }
    // Only paths with at least one row in TAQ014 can get here, since pathTests is built from those
    // rows.
    std::vector<int> paths;
    for (const auto& [path, tests] : pathTests)
        if (routing.holds(tests)) paths.push_back(path);

    // Per level: the approvers of every matching path that pass their extra
    // conditions, and how many paths need no approval there.
    std::map<int, std::vector<QString>> approvers;
    std::map<int, int> marked;
    for (int path : paths) {
        std::set<int> markedHere;
        for (const auto& node : pathNodes[path]) {
            const int level = node.first, login = node.second;
            if (login == -1) {
                // The set counts a path once per level even if it repeats the -1 node; otherwise
                // the count could not be compared with the number of paths.
                if (markedHere.insert(level).second) ++marked[level];
                continue;
            }
            const auto extra = extraTests.find({path, level, login});
            // An approver without extra conditions is accepted; one with several must pass them
            // all.
            if (extra != extraTests.end() && !routing.holds(extra->second)) continue;
            const QString employee = employees.value(login);
            if (employee.isEmpty()) continue;
            std::vector<QString>& list = approvers[level];
            // Two paths may name the same employee at one level; the first occurrence keeps its
            // place.
            if (std::find(list.begin(), list.end(), employee) == list.end()) list.push_back(employee);
        }
    }
    for (int level : out.levels) {
        const QString handle = QString::number(level);
        // With three matching paths, a level marked by all three gives "-1", and approvers also
        // listed there are dropped. Marked by two, it lists whatever approvers were collected. A
        // matching path with no nodes still counts in the total. Without the empty check, zero
        // paths would equal zero marks and every level would be waived.
        if (!paths.empty() && marked[level] == int(paths.size())) {
            out.rows.emplace_back(handle, QStringLiteral("-1"));
            continue;
        }
        for (const QString& employee : approvers[level]) out.rows.emplace_back(handle, employee);
    }
    return out;
}

} // namespace orvia::procedures
