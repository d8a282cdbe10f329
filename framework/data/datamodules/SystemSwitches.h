#pragma once
// The account set's system switches (table TAS114): read through the data module's
// cache DataSetTAS114, written by key. Every write through these routines closes the
// cache, so the next read sees what was written.

#include <QString>

namespace orvia {

class TADOConnection;

// The switch's effective value (the operator's in-use setting where the switch lets
// him set it, else its stored value), empty when no row has the key. The cache is
// opened on first use on the connection given, else on DBConn; without a data
// module the switches are read afresh on the connection, which is then needed.
QString GetSysSwitchValue(const QString& cfgNo, TADOConnection* connection = nullptr);
// The same, "0" when empty.
QString GetSysSwitchDef(const QString& cfgNo, TADOConnection* connection = nullptr);
inline QString ReadSysSwitch(const QString& cfgNo, TADOConnection* connection = nullptr)
{
    return GetSysSwitchDef(cfgNo, connection);
}
// True unless the switch "FlowFunction" reads "0".
bool IsFlowFunctionOn();

// Stores the switch's value, and its explanation too when updated is 2; a key
// without a row gets one. Returns true; database errors reach the caller.
bool SaveSysSwitchValue(const QString& cfgNo, const QString& cfgValue, const QString& exp, int updated);
// Sets the operator's in-use setting of the switch; returns true.
bool SetSysSwitchInUse(const QString& cfgNo, bool inUse);

} // namespace orvia
