/*
 * Gives bill kind TBC001 a two-level approval flow by inserting its set-up rows directly. Two
 * drawn numbers tie the rows together: the flow number goes into GroupingNo and the path number
 * into CondGroupNo. The conditions for doing nothing are tested before the first write, so a
 * skipped run leaves the tables as they were. The engine is called at the end, once flow, path and
 * approvers are there to be read.
 */
#include "database/procedures/approval/ApprovalDemo.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/ExamineListFilters.h"

namespace orvia::approval {

void SeedApprovalDemo(db::Connection& connection, int demoOperatorLoginId)
{
    procedures::ProcSql sql(connection);
    const QString kind = QStringLiteral("TBC001");
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = ?"), {kind});
    if (!object || object->isEmpty()) return;
    const int objectNo = object->toInt();
    // One flow of the object is enough to stop here, so a second run adds no second flow.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ?"), {objectNo})) return;
    auto levels = sql.open(QStringLiteral("SELECT LayNo FROM TAW031 WHERE BlKindNo = ? AND StopUseState = 1 ORDER BY ListSn"), {kind});
    // Filled in ListSn order, which makes layers[0] the first level and layers[1] the second.
    std::vector<int> layers;
    while (levels->next()) layers.push_back(int(levels->getInt64(0)));
    // The cursor is released before the statements below use the same connection.
    levels.reset();
    // The code below indexes layers[0] and layers[1] without further tests.
    if (layers.size() < 2) return;
    sql.execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kind});
    const QString flow = QString::number(procedures::drawCounter(connection, QStringLiteral("TAW026")));
    sql.execute(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (?, ?, ?)"),
                {objectNo, flow, QStringLiteral("采购入库审批")});
    // The layer number doubles as the HandleNo here, in TAQ012 and in TAQ001.
    for (int i = 0; i < 2; ++i)
        sql.execute(QStringLiteral("INSERT INTO TAW028 (GroupingNo, HandleNo) VALUES (?, ?)"), {flow, layers[i]});
    sql.execute(QStringLiteral("INSERT INTO TAW029 (GroupingNo, CondField) VALUES (?, 'DeptNo')"), {flow});
    const int path = int(procedures::drawCounter(connection, QStringLiteral("TAQ014")));
    sql.execute(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) "
                               "VALUES (?, ?, 'DeptNo', '', ?)"),
                {objectNo, path, flow});
    // The demo operator approves at both levels, so that he can finish his receipts himself.
    const std::pair<int, int> approvers[] = {{layers[0], 1}, {layers[0], demoOperatorLoginId}, {layers[1], 1},
                                             {layers[1], demoOperatorLoginId}};
    // Runs on across both levels: the first level's approvers get 1 and 2, the second's 3 and 4.
    int listSn = 0;
    for (const auto& [level, login] : approvers)
        sql.execute(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo, ListSn) VALUES (?, ?, ?, ?, ?)"),
                    {login, objectNo, level, path, ++listSn});
    // And holds the levels' operations on receipts, which his form's approval actions ask for.
    for (int i = 0; i < 2; ++i)
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                        {demoOperatorLoginId, objectNo, QString::number(layers[i])}))
            sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                        {demoOperatorLoginId, objectNo, QString::number(layers[i])});
    // Levels of the kind outside the flow need no approval on its path.
    for (size_t i = 2; i < layers.size(); ++i)
        sql.execute(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo, ListSn) VALUES (-1, ?, ?, ?, 0)"),
                    {objectNo, layers[i], path});
    StartExamineForPendingBills(kind, QString(), connection, nullptr, false);
}

} // namespace orvia::approval
