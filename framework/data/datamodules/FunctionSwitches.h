#pragma once
// The function switches as the client asks and changes them. States are read
// once per run into the data module's cache (DataSetTAS115, the effective state
// of every function and system switch); changes go through the account set's
// procedures, which only the super user may call, so the windows that make
// them end with a new login.

#include <QString>

namespace orvia {

class TADOConnection;

// Whether the function (or system switch, by its CfgNo) is in use; false when
// no row has the number. On the data module's cache; without a data module read
// afresh on the connection, which is then needed.
bool IsFunctionInUse(const QString& functionNo, TADOConnection* connection = nullptr);
// The control mode in force; 0 when not found or not in use.
int GetFunctionStartType(const QString& functionNo, TADOConnection* connection = nullptr);

// Whether the object has a function the administrator may start and stop:
// one of its own (function type 1) or one offered on it (TAS149). Forms offer
// their "功能配置" only then.
bool ObjectHasUserConfigurableFunctions(TADOConnection& connection, int objectNo);

// Starts one function or stops a comma list of functions with all they control.
// Returns why a start was refused (a controlling function is stopped), empty
// when done; errors reach the caller.
QString SetFunctionUserStart(TADOConnection& connection, const QString& functions, bool start);
// The control mode of a function (a position in its list of modes).
void SetFunctionStartType(TADOConnection& connection, const QString& functionNo, int startType);
// A system switch on or off (off stops the functions it controls).
void SetSysSwitchState(TADOConnection& connection, const QString& cfgNo, bool start);
// A system of the product with its subtree (starting: and its ancestors).
void SetSysStartStop(TADOConnection& connection, const QString& sysNo, bool start, const QString& productNoList);
// Single-system mode: the top-level system and its subtree in use, the product's other systems stopped.
void SetSingleSystem(TADOConnection& connection, const QString& sysNo, const QString& productNoList);
// Rebuilds the product's switch tables on the server in one transaction.
void RebuildProductSwitchTables(const QString& productNoList, TADOConnection& connection);
// The operations TAS179 switches off for the products (a plain product
// number or a quoted list) on the object (empty: on every object), as plain comma lists
// of their numbers: those whose governing function is not offered (type 1)
// and those switched off by configuration or rule (type 2).
void GetProductHandleStopLists(const QString& productNo, const QString& objectNo, TADOConnection& connection,
                               QString& typeOne, QString& typeTwo);
// Stores the rebuild marker "CONTLDATA_" + product: "1" has the next login rebuild.
void SaveControlData(const QString& value, const QString& productNoList);

// '1' -> 1: the product number of a quoted product list of one product.
QString PlainProductNo(const QString& productNoList);

} // namespace orvia
