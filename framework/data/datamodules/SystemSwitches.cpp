/*
 * Reads switches from one dataset kept open on the data module and writes them through stored
 * procedures. GetSysSwitchValue opens that dataset when it is closed and then locates rows in it.
 * The writers call their procedure first and close the dataset afterwards, so the order of the two
 * steps matters.
 */
#include "framework/data/datamodules/SystemSwitches.h"

#include "domain/switches/StartSwitches.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

const QString& switchQuery()
{
    static const QString text =
        QStringLiteral("SELECT CfgNo, CfgValue = " ORVIA_SWITCH_VALUE_SQL ", [Exp] FROM TAS114");
    return text;
}

QString valueIn(TDataSet& switches, const QString& cfgNo)
{
    // A missing row and an empty stored value look the same to the caller: both give an empty
    // text.
    if (!switches.Locate(QStringLiteral("CfgNo"), Variant(cfgNo))) return {};
    return switches.FieldByName(QStringLiteral("CfgValue")).AsString();
}

TADOConnection& writeConnection()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据连接，无法保存系统开关。"));
    return dm->DBConn;
}

// The next read opens the cache anew.
void forgetCache()
{
    if (TvqDM* dm = TvqDM::Instance()) dm->DataSetTAS114.Close();
}

} // namespace

QString GetSysSwitchValue(const QString& cfgNo, TADOConnection* connection)
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) {
        if (!connection) throw Exception(QStringLiteral("没有数据连接，无法读取系统开关。"));
        // The dataset lives only for this call; the value is taken out as text before it is
        // destroyed.
        TADODataSet own;
        own.SetConnection(connection);
        own.SetCommandText(switchQuery());
        own.Open();
        return valueIn(own, cfgNo);
    }
    TADODataSet& cache = dm->DataSetTAS114;
    if (!cache.Active()) {
        // The connection counts only while the cache is closed: once it is open, its rows answer
        // whatever connection is passed.
        cache.SetConnection(connection ? connection : &dm->DBConn);
        cache.SetCommandText(switchQuery());
        cache.Open();
    }
    return valueIn(cache, cfgNo);
}

QString GetSysSwitchDef(const QString& cfgNo, TADOConnection* connection)
{
    const QString value = GetSysSwitchValue(cfgNo, connection);
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// Reads the raw value on purpose: a missing switch gives "", which counts as on, whereas
// GetSysSwitchDef would turn it into "0" and so into off.
bool IsFlowFunctionOn() { return GetSysSwitchValue(QStringLiteral("FlowFunction")) != QLatin1String("0"); }

bool SaveSysSwitchValue(const QString& cfgNo, const QString& cfgValue, const QString& exp, int updated)
{
    bills::callProcedure(writeConnection(), QStringLiteral("RAS114_1"),
                         {{QStringLiteral("@CfgNo"), Variant(cfgNo)},
                          {QStringLiteral("@CfgValue"), Variant(cfgValue)},
                          {QStringLiteral("@Exp"), Variant(exp)},
                          {QStringLiteral("@Updated"), Variant(updated)}});
    // Reached only when the procedure raised nothing; after an error the cache stays open with the
    // rows it had.
    forgetCache();
    return true;
}

// Switching off switches the function of the same number off first; the
// procedure does both in one transaction.
bool SetSysSwitchInUse(const QString& cfgNo, bool inUse)
{
    bills::callProcedure(writeConnection(), QStringLiteral("SetSysSwitchState"),
                         {{QStringLiteral("@CfgNo"), Variant(cfgNo)}, {QStringLiteral("@Start"), Variant(inUse ? 1 : 0)}});
    forgetCache();
    return true;
}

} // namespace orvia
