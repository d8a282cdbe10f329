/*
 * Answers which business flows a system or object has, which of them a product shows and which is
 * the main one, and opens related lists into datasets the caller supplies. HasFlowForSysOrObject
 * also counts the systems above the one asked about: a stored path is cut into keys, and a product
 * row for one of them is enough. The main-flow lookups and OpenSystemFlows read the menu product
 * from the data module at each call, whereas HasFlowForSysOrObject takes its product from the
 * caller.
 */
#include "framework/data/datamodules/FlowLists.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

QString menuProductNo()
{
    TvqDM* dm = TvqDM::Instance();
    return dm ? dm->MenuProductNo : QString();
}

// The keys of a path "/01/0102/" from the top down.
QStringList pathKeys(const QString& path) { return path.split(u'/', Qt::SkipEmptyParts); }

// A row for one of the systems is enough, and a NULL NoType counts as 1. An empty list returns
// early because "IN ()" is not valid SQL.
bool productShowsSystemFlows(const QStringList& systems, const QString& productNo)
{
    if (systems.isEmpty()) return false;
    SqlStatement sql;
    sql.text = QStringLiteral("ISNULL(NoType, 1) = 1 AND PrdNo = %1 AND SysNo IN (%2)")
                   .arg(sql.bind(QStringLiteral("Prd"), Variant(productNo)), sql.bindList(QStringLiteral("Sys"), systems));
    return ExistsRecord(QStringLiteral("TAS171"), sql.text, sql.args, QStringLiteral("FlowNo"));
}

// The order matters: the dataset is closed before its connection and text change, and values are
// set once the text that names their parameters is in place.
void reopen(TADODataSet& dataSet, TADOConnection& connection, const SqlStatement& sql)
{
    dataSet.Close();
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(sql.text);
    for (const auto& [name, value] : sql.args) dataSet.Parameters().ParamByName(name).SetValue(value);
    dataSet.Open();
}

SqlStatement mainObjectFlows(int objectNo)
{
    // The object's flows that the product marks as its main one: the mark names
    // the flow, so only that flow answers.
    SqlStatement sql;
    // Under NoType 2 the SysNo column holds an object number as text, so object 15 is bound twice:
    // as "15" for TAS171.SysNo and as the integer 15 for TAS096.ObjectNo.
    sql.text = QStringLiteral("SELECT TAS096.FlowNo FROM TAS096 "
                              "INNER JOIN VAS030_01 ON TAS096.ObjectNo = VAS030_01.ObjectNo "
                              "INNER JOIN TAS171 ON TAS171.FlowNo = TAS096.FlowNo "
                              "WHERE TAS171.SysNo = %1 AND TAS171.NoType = 2 AND TAS171.IfMainFlow = 1 "
                              "AND TAS171.PrdNo = %2 AND TAS096.ObjectNo = %3 ORDER BY TAS171.ListSn, TAS096.FlowNo")
                   .arg(sql.bind(QStringLiteral("ObjText"), Variant(QString::number(objectNo))),
                        sql.bind(QStringLiteral("Prd"), Variant(menuProductNo())),
                        sql.bind(QStringLiteral("Obj"), Variant(objectNo)));
    return sql;
}

} // namespace

bool HasFlowOfKind(const QString& number, int type, TADOConnection* connection)
{
    const SqlArgs args{{QStringLiteral("No"), Variant(number)}};
    TADOConnection& c = RoutineConnection(connection);
    // TAS094 names its system by SysName, so the join supplies the number; a flow with no matching
    // system has a NULL SysNo and never equals :No. An unknown type gives false without a query.
    if (type == fnSystem)
        return ExistsRecordOn(c, QStringLiteral("SELECT TAS094.FlowNo, TAF201.SysNo FROM TAS094 "
                                                "LEFT OUTER JOIN TAF201 ON TAS094.SysName = TAF201.SysName"),
                              QStringLiteral("SysNo = :No"), args, QStringLiteral("FlowNo"));
    if (type == fnFlow) return ExistsRecordOn(c, QStringLiteral("TAS096"), QStringLiteral("FlowNo = :No"), args, QStringLiteral("FlowNo"));
    return false;
}

bool HasMainObjectFlow(int objectNo) { return !GetMainObjectFlowNo(objectNo).isEmpty(); }

QString GetMainObjectFlowNo(int objectNo)
{
    const SqlStatement sql = mainObjectFlows(objectNo);
    auto rows = bills::openRows(RoutineConnection(), sql.text, sql.args);
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

bool HasFlowForSysOrObject(const QString& number, const QString& productNo, int type)
{
    TADOConnection& c = RoutineConnection();
    if (type == fnSystem) {
        auto system = bills::openRows(c, QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = :Sys"),
                                      {{QStringLiteral("Sys"), Variant(number)}});
        QStringList systems = system->IsEmpty() ? QStringList() : pathKeys(system->Fields(0).AsString());
        // "/01/0102/" yields the keys "01" and "0102". The number itself is added when the path
        // lacks it, so a system with no row in TAF201 is still asked about and the list is not
        // empty.
        if (!systems.contains(number)) systems << number;
        return productShowsSystemFlows(systems, productNo);
    }
    if (type != fnFlow) return false;
    bool isNumber = false;
    const int objectNo = number.trimmed().toInt(&isNumber);
    if (!isNumber) return false;
    const SqlArgs object{{QStringLiteral("Obj"), Variant(objectNo)}};
    // A flow of the object's own settles it without regard to productNo; the product counts only
    // for the system flows below.
    if (ExistsRecordOn(c, QStringLiteral("TAS096"), QStringLiteral("ObjectNo = :Obj"), object, QStringLiteral("FlowNo")))
        return true;
    auto paths = bills::openRows(c, QStringLiteral("SELECT NoPath FROM VAS030_01 WHERE ObjectNo = :Obj"), object);
    QStringList systems;
    // Keys from all rows are pooled; an object without a path leaves the list empty, which
    // productShowsSystemFlows answers with false.
    for (paths->First(); !paths->Eof(); paths->Next()) systems << pathKeys(paths->Fields(0).AsString());
    return productShowsSystemFlows(systems, productNo);
}

QString GetMainSystemFlowNo(const QString& sysNo)
{
    SqlStatement sql;
    sql.text = QStringLiteral("SELECT TAS094.FlowNo FROM TAS171 INNER JOIN TAS094 ON TAS171.FlowNo = TAS094.FlowNo "
                              "WHERE TAS171.IfMainFlow = 1 AND TAS171.SysNo = %1 AND TAS171.PrdNo = %2 ORDER BY TAS171.ListSn")
                   .arg(sql.bind(QStringLiteral("Sys"), Variant(sysNo)), sql.bind(QStringLiteral("Prd"), Variant(menuProductNo())));
    TADODataSet flows;
    reopen(flows, RoutineConnection(), sql);
    return flows.Eof() ? QString() : flows.Fields(0).AsString().trimmed();
}

void OpenSystemFlows(TADODataSet& dataSet, const QString& mainFlow, const QString& numberType, const QString& sysNo)
{
    SqlStatement sql;
    // The outer join keeps a TAS171 row whose flow is not in TAS094, with a NULL FlowName, where
    // GetMainSystemFlowNo would drop it. mainFlow and numberType arrive as text, and one that is
    // not a number turns into 0.
    sql.text = QStringLiteral("SELECT TAS171.FlowNo AS flowNo, TAS094.FlowName FROM TAS171 "
                              "LEFT OUTER JOIN TAS094 ON TAS171.FlowNo = TAS094.FlowNo "
                              "WHERE TAS171.IfMainFlow = %1 AND ISNULL(TAS171.NoType, 1) = %2 AND TAS171.SysNo = %3 "
                              "AND TAS171.PrdNo = %4 ORDER BY TAS171.ListSn")
                   .arg(sql.bind(QStringLiteral("Main"), Variant(mainFlow.trimmed().toInt())),
                        sql.bind(QStringLiteral("Type"), Variant(numberType.trimmed().toInt())),
                        sql.bind(QStringLiteral("Sys"), Variant(sysNo)), sql.bind(QStringLiteral("Prd"), Variant(menuProductNo())));
    reopen(dataSet, RoutineConnection(), sql);
}

bool HasApprovalFlow(const QString& blKindNo)
{
    // The inner join makes both requirements one test: a kind whose object has no TAW026 row
    // yields nothing even with ExamineFlowIfStart at 1.
    return ExistsRecordOn(RoutineConnection(),
                          QStringLiteral("SELECT TAS030.BlKindNo, TAS030.ExamineFlowIfStart FROM TAS030 "
                                         "INNER JOIN TAW026 ON TAS030.ObjectNo = TAW026.ObjectNo"),
                          QStringLiteral("ExamineFlowIfStart = 1 AND BlKindNo = :Kind"),
                          {{QStringLiteral("Kind"), Variant(blKindNo)}}, QStringLiteral("BlKindNo"));
}

void ReadBlStateData(TADOConnection& connection, const QString& blKindNo, const QString& billNos, TADOStoredProc& rows)
{
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetProcedureName(QStringLiteral("GetBlStateData"));
    rows.Parameters().Clear();
    // Refresh asks the server for the procedure's parameters, so connection and name must be set
    // before it; ParamByName below relies on the names it brings.
    rows.Parameters().Refresh();
    rows.Parameters().ParamByName(QStringLiteral("@aExpandSQLStr")).SetValue(QString());
    rows.Parameters().ParamByName(QStringLiteral("@aBlKindNo")).SetValue(blKindNo);
    rows.Parameters().ParamByName(QStringLiteral("@aBlNoSQL")).SetValue(billNos);
    rows.Parameters().ParamByName(QStringLiteral("@IfBlNoList")).SetValue(1);
    rows.Open();
}

void OpenUserCfgList(TADOConnection& connection, const QString& blKindNo, TADODataSet& dataSet)
{
    SqlStatement sql;
    // A configuration without a TAS109 row still appears, with a NULL CfgName.
    sql.text = QStringLiteral("SELECT TAS110.CfgNo, TAS109.CfgName FROM TAS110 "
                              "LEFT OUTER JOIN TAS109 ON TAS110.CfgNo = TAS109.CfgNo "
                              "WHERE TAS110.BlKindNo = %1 AND TAS110.IfStartUserCfg = 1 ORDER BY TAS110.ID")
                   .arg(sql.bind(QStringLiteral("Kind"), Variant(blKindNo)));
    reopen(dataSet, connection, sql);
}

} // namespace orvia
