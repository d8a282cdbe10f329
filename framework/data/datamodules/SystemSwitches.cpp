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
        TADODataSet own;
        own.SetConnection(connection);
        own.SetCommandText(switchQuery());
        own.Open();
        return valueIn(own, cfgNo);
    }
    TADODataSet& cache = dm->DataSetTAS114;
    if (!cache.Active()) {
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

bool IsFlowFunctionOn() { return GetSysSwitchValue(QStringLiteral("FlowFunction")) != QLatin1String("0"); }

bool SaveSysSwitchValue(const QString& cfgNo, const QString& cfgValue, const QString& exp, int updated)
{
    TADOConnection& conn = writeConnection();
    const bool withExp = updated == 2;
    const auto known = bills::openRows(conn, QStringLiteral("SELECT CfgNo FROM TAS114 WHERE CfgNo = :CfgNo"),
                                       {{QStringLiteral("CfgNo"), Variant(cfgNo)}});
    if (known->IsEmpty())
        bills::execute(conn, QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, [Exp]) VALUES (:CfgNo, :CfgValue, :Exp)"),
                       {{QStringLiteral("CfgNo"), Variant(cfgNo)},
                        {QStringLiteral("CfgValue"), Variant(cfgValue)},
                        {QStringLiteral("Exp"), withExp ? Variant(exp) : Variant()}});
    else if (withExp)
        bills::execute(conn, QStringLiteral("UPDATE TAS114 SET CfgValue = :CfgValue, [Exp] = :Exp WHERE CfgNo = :CfgNo"),
                       {{QStringLiteral("CfgValue"), Variant(cfgValue)},
                        {QStringLiteral("Exp"), Variant(exp)},
                        {QStringLiteral("CfgNo"), Variant(cfgNo)}});
    else
        bills::execute(conn, QStringLiteral("UPDATE TAS114 SET CfgValue = :CfgValue WHERE CfgNo = :CfgNo"),
                       {{QStringLiteral("CfgValue"), Variant(cfgValue)}, {QStringLiteral("CfgNo"), Variant(cfgNo)}});
    forgetCache();
    return true;
}

bool SetSysSwitchInUse(const QString& cfgNo, bool inUse)
{
    bills::execute(writeConnection(), QStringLiteral("UPDATE TAS114 SET StopUseState = :InUse WHERE CfgNo = :CfgNo"),
                   {{QStringLiteral("InUse"), Variant(inUse ? 1 : 0)}, {QStringLiteral("CfgNo"), Variant(cfgNo)}});
    forgetCache();
    return true;
}

} // namespace orvia
