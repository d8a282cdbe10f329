/*
 * Reads and changes function switches. Both readers go through withStateRow, which searches the
 * data module's cached state rows, or a query of its own when there is no data module. The setters
 * run stored procedures on the caller's connection and leave DataSetTAS115 as it is, so the
 * readers go on answering from the rows loaded before. Product arguments of the procedures pass
 * through PlainProductNo first.
 */
#include "framework/data/datamodules/FunctionSwitches.h"

#include "domain/switches/FunctionStates.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// The macro has to be a string literal, because it is joined with its neighbours at compile time.
// SQL Server demands the alias on a derived table.
const QString& stateQuery()
{
    static const QString text = QStringLiteral("select * from (" ORVIA_FUNCTION_STATE_SQL ") AS TAS115_1");
    return text;
}

// Calls `look` on the state row of the function, if there is one.
template <typename T>
T withStateRow(const QString& functionNo, TADOConnection* connection, T notFound, const std::function<T(TDataSet&)>& look)
{
    // Both sides are trimmed and compared with case, and the first matching row wins.
    const QString wanted = functionNo.trimmed();
    auto find = [&](TDataSet& rows) -> T {
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("FunctionNo")).AsString().trimmed() == wanted) return look(rows);
        return notFound;
    };
    if (TvqDM* dm = TvqDM::Instance()) {
        // Only the first call opens the cache. Once it is open, the connection passed in is
        // ignored.
        if (!dm->DataSetTAS115.Active()) {
            if (connection) dm->DataSetTAS115.SetConnection(connection);
            dm->DataSetTAS115.Open();
        }
        // The search moves through a clone, so the loop does not step the shared data set itself.
        TDataSet view;
        view.Clone(dm->DataSetTAS115);
        return find(view);
    }
    // Throws rather than returning notFound, so a missing connection is not mistaken for a
    // function that is off.
    if (!connection) throw Exception(QStringLiteral("没有数据连接，无法读取功能状态。"));
    TADODataSet own;
    own.SetConnection(connection);
    own.SetCommandText(stateQuery());
    own.Open();
    return find(own);
}

} // namespace

bool IsFunctionInUse(const QString& functionNo, TADOConnection* connection)
{
    // A StopUseState of 1 means in use here, despite the column's name.
    return withStateRow<bool>(functionNo, connection, false, [](TDataSet& row) {
        return row.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 1;
    });
}

int GetFunctionStartType(const QString& functionNo, TADOConnection* connection)
{
    // A 0 may come from a missing row or from a row whose StartType is 0; the caller cannot tell
    // them apart.
    return withStateRow<int>(functionNo, connection, 0, [](TDataSet& row) {
        return row.FieldByName(QStringLiteral("StartType")).AsInteger();
    });
}

bool ObjectHasUserConfigurableFunctions(TADOConnection& connection, int objectNo)
{
    // arg fills both %1 places with the same number. The CASE yields one row whatever the tables
    // hold, so the field is read without a check for an empty result.
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TAS115 WHERE ObjectNo = %1 AND OutStartState = 1 "
                                     "AND FunctionType = '1' AND IfUserCfg = 1) OR EXISTS (SELECT 1 FROM TAS149 L JOIN TAS115 F "
                                     "ON F.FunctionNo = L.FunctionNo WHERE L.ObjectNo = %1 AND F.OutStartState = 1 AND "
                                     "F.IfUserCfg = 1) THEN 1 ELSE 0 END AS Configurable")
                          .arg(objectNo));
    ds.Open();
    return ds.Fields(0).AsInteger() == 1;
}

QString SetFunctionUserStart(TADOConnection& connection, const QString& functions, bool start)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetFunctionUserStart"));
    proc.Parameters().ParamByName(QStringLiteral("@Functions")).SetValue(functions);
    proc.Parameters().ParamByName(QStringLiteral("@Start")).SetValue(start ? 1 : 0);
    // @Message is filled by the procedure, so it can be read only after this call.
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@Message")).Value.toString();
}

void SetFunctionStartType(TADOConnection& connection, const QString& functionNo, int startType)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetFunctionStartType"));
    proc.Parameters().ParamByName(QStringLiteral("@FunctionNo")).SetValue(functionNo);
    proc.Parameters().ParamByName(QStringLiteral("@StartType")).SetValue(startType);
    proc.ExecProc();
}

void SetSysSwitchState(TADOConnection& connection, const QString& cfgNo, bool start)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetSysSwitchState"));
    proc.Parameters().ParamByName(QStringLiteral("@CfgNo")).SetValue(cfgNo);
    proc.Parameters().ParamByName(QStringLiteral("@Start")).SetValue(start ? 1 : 0);
    proc.ExecProc();
}

void SetSysStartStop(TADOConnection& connection, const QString& sysNo, bool start, const QString& productNoList)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetSysStartStop"));
    proc.Parameters().ParamByName(QStringLiteral("@SysNo")).SetValue(sysNo);
    proc.Parameters().ParamByName(QStringLiteral("@Start")).SetValue(start ? 1 : 0);
    // A quoted '1' is sent as 1. The list must name one product, since only the outermost quotes
    // are taken off.
    proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(PlainProductNo(productNoList));
    proc.ExecProc();
}

void SetSingleSystem(TADOConnection& connection, const QString& sysNo, const QString& productNoList)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetSingleSystem"));
    proc.Parameters().ParamByName(QStringLiteral("@SysNo")).SetValue(sysNo);
    proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(PlainProductNo(productNoList));
    proc.ExecProc();
}

void RebuildProductSwitchTables(const QString& productNoList, TADOConnection& connection)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("RebuildProductSwitchTables"));
    proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(PlainProductNo(productNoList));
    proc.ExecProc();
}

void GetProductHandleStopLists(const QString& productNo, const QString& objectNo, TADOConnection& connection,
                               QString& typeOne, QString& typeTwo)
{
    // Cleared before the query, so the caller's old lists do not survive an empty result or an
    // error.
    typeOne.clear();
    typeTwo.clear();
    QStringList products = QuotedListValues(productNo);
    // A plain number such as 1 has no quoted values to find, so it is taken whole as the only
    // product.
    if (products.isEmpty() && !productNo.trimmed().isEmpty()) products << productNo.trimmed();
    SqlStatement sql;
    sql.text = QStringLiteral("SELECT HandleNo, StopUseType FROM TAS179 WHERE PrdNo IN (%1)")
                   .arg(sql.bindList(QStringLiteral("Prd"), products));
    // A text that is not a number becomes 0 through toInt, which still narrows the query instead
    // of widening it to every object.
    if (!objectNo.trimmed().isEmpty())
        sql.text += QStringLiteral(" AND ObjectNo = ") + sql.bind(QStringLiteral("Obj"), Variant(objectNo.trimmed().toInt()));
    auto rows = bills::openRows(connection, sql.text + QStringLiteral(" ORDER BY ObjectNo, HandleNo"), sql.args);
    QStringList one, two;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString handle = rows->FieldByName(QStringLiteral("HandleNo")).AsString().trimmed();
        QStringList* list = nullptr;
        // The continue in the default case moves on to the next row, so list is set whenever the
        // code below the switch runs.
        switch (rows->FieldByName(QStringLiteral("StopUseType")).AsInteger()) {
        case 1: list = &one; break;
        case 2: list = &two; break;
        default: continue;
        }
        // One operation can come up for several objects or products. Type 1 rows (10, 5), (10, 7)
        // and (20, 5) as object and operation give "5,7", in order of first appearance. An
        // operation with both types in different rows lands in both lists.
        if (!list->contains(handle)) *list << handle;
    }
    typeOne = one.join(u',');
    typeTwo = two.join(u',');
}

void SaveControlData(const QString& value, const QString& productNoList)
{
    // The product number is part of the key, so '1' and 1 both write CONTLDATA_1.
    SaveSysCfgText(QStringLiteral("CONTLDATA_") + PlainProductNo(productNoList), value, QString(), 1);
}

QString PlainProductNo(const QString& productNoList)
{
    QString p = productNoList.trimmed();
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Blanks inside the quotes stay.
    if (p.size() >= 2 && p.startsWith(u'\'') && p.endsWith(u'\'')) p = p.mid(1, p.size() - 2);
    return p;
}

} // namespace orvia
