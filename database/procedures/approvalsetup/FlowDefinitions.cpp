/*
 * Reads a flow's levels, fields and paths from the set-up tables, one query per function on the
 * caller's connection and with nothing kept between calls. The list readers return rows in a fixed
 * order that callers can show or compare. The last function combines two of these lists with the
 * object's condition fields to work out what is left for an approver's own conditions. Text fields
 * are trimmed as they are read, so that later comparisons do not fail on padding.
 */
#include "database/procedures/approvalsetup/FlowDefinitions.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/approvalsetup/ConditionFields.h"

#include <algorithm>

namespace orvia::procedures {

std::vector<int> activeLevels(db::Connection& connection, int objectNo, const QString& productNo)
{
    std::vector<int> out;
    // The level number is cast to text because TAS088 is matched on HandleNo as a string. A level
    // drops out only if a row names both this object and this product. The bound values must keep
    // the order of the marks: kind, object, product.
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT L.LayNo FROM TAW031 L WHERE L.BlKindNo = ? AND L.StopUseState = 1 "
                       "AND NOT EXISTS (SELECT 1 FROM TAS088 S WHERE S.HandleNo = CAST(L.LayNo AS VARCHAR(20)) "
                       "AND S.ObjectNo = ? AND S.PrdNo = ?) ORDER BY L.ListSn, L.LayNo"),
        {kindOfObject(connection, objectNo), objectNo, productNo});
    while (rows->next()) out.push_back(int(rows->getInt64(0)));
    return out;
}

QStringList flowFields(db::Connection& connection, const QString& groupingNo, bool fixed)
{
    QStringList out;
    // A table name cannot be a bound value, so one of two fixed names is put into the text; the
    // flow number stays bound.
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT CondField FROM %1 WHERE GroupingNo = ? ORDER BY ID")
                                             .arg(fixed ? QStringLiteral("TAW027") : QStringLiteral("TAW029")),
                                         {groupingNo});
    while (rows->next()) out << rows->getString(0).trimmed();
    return out;
}

std::vector<int> flowLevels(db::Connection& connection, const QString& groupingNo)
{
    std::vector<int> out;
    // The outer join keeps a flow level that the kind no longer lists, with no ListSn to sort by.
    // Unlike activeLevels, this does not look at StopUseState, so levels out of use come back too.
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT F.HandleNo FROM TAW028 F INNER JOIN TAW026 G ON G.GroupingNo = F.GroupingNo "
                       "INNER JOIN TAS030 K ON K.ObjectNo = G.ObjectNo "
                       "LEFT OUTER JOIN TAW031 L ON L.BlKindNo = K.BlKindNo AND L.LayNo = F.HandleNo "
                       "WHERE F.GroupingNo = ? ORDER BY L.ListSn, F.HandleNo"),
        {groupingNo});
    while (rows->next()) out.push_back(int(rows->getInt64(0)));
    return out;
}

std::vector<int> pathsOf(db::Connection& connection, int objectNo, const QString& groupingNo)
{
    std::vector<int> out;
    // TAQ014 can hold several rows of one path, hence the DISTINCT.
    auto rows = groupingNo.isEmpty()
                    ? ProcSql(connection).open(QStringLiteral("SELECT DISTINCT CondGroupNo FROM TAQ014 WHERE ObjectNo = ? "
                                                              "ORDER BY CondGroupNo"),
                                               {objectNo})
                    : ProcSql(connection).open(QStringLiteral("SELECT DISTINCT CondGroupNo FROM TAQ014 WHERE ObjectNo = ? "
                                                              "AND GroupingNo = ? ORDER BY CondGroupNo"),
                                               {objectNo, groupingNo});
    while (rows->next()) out.push_back(int(rows->getInt64(0)));
    return out;
}

std::vector<int> integerList(const QString& text, const QString& what)
{
    std::vector<int> out;
    for (const QString& item : commaList(text)) {
        const int n = integerOf(item, what);
        // Repeats are dropped and the first place is kept: "3,1,3" gives 3, 1.
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

} // namespace orvia::procedures

namespace orvia::procedures {

std::vector<ConditionField> extraConditionFields(db::Connection& connection, int objectNo, const QString& groupingNo)
{
    const QStringList pathFields = flowFields(connection, groupingNo, false);
    if (pathFields.isEmpty()) return {};
    const QStringList fixed = flowFields(connection, groupingNo, true);
    std::vector<ConditionField> out = conditionFields(connection, objectNo, true);
    // Names are compared without regard to case. With fields A, B and C in use, A a flow condition
    // and B a path field, only C remains.
    std::erase_if(out, [&](const ConditionField& f) {
        return pathFields.contains(f.field, Qt::CaseInsensitive) || fixed.contains(f.field, Qt::CaseInsensitive);
    });
    return out;
}

} // namespace orvia::procedures
