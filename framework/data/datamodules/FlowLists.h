#pragma once
// The business flows of systems and objects that the menus and the flow
// charts offer, and the user configurations of a bill kind. Systems lie on
// each other's paths by whole keys ("/12/" is not under "/1/"). They run on
// the data module's DBConn unless a connection is given.

#include <QString>

namespace orvia {

class TADOConnection;
class TADODataSet;
class TADOStoredProc;

// What HasFlowOfKind asks about the number.
enum FlowNumberType { fnSystem = 1, fnFlow = 2 };
// Type 1: whether the system has flows; type 2: whether the flow has objects.
bool HasFlowOfKind(const QString& number, int type, TADOConnection* connection = nullptr);
// Whether the object has a main flow in the menu product, and its number
// (empty when none).
bool HasMainObjectFlow(int objectNo);
QString GetMainObjectFlowNo(int objectNo);
// The system's main flow in the menu product (TAS171 marked IfMainFlow, of
// a flow that is there), empty when none.
QString GetMainSystemFlowNo(const QString& sysNo);
// Type 1: whether the product shows system flows for the system or one above
// it; type 2: whether the object has flows of its own, or the product shows
// system flows for the object's system or one above it.
bool HasFlowForSysOrObject(const QString& number, const QString& productNo, int type);
// Reopens the dataset on DBConn with the flows (flowNo, FlowName) the menu
// product shows for the system, main flows or the others, of the number type
// (1 system, 2 object), in their order.
void OpenSystemFlows(TADODataSet& dataSet, const QString& mainFlow, const QString& numberType, const QString& sysNo);
// Whether the bill kind's approval flow is switched on and its object has
// approval flows (TAW026).
bool HasApprovalFlow(const QString& blKindNo);
// Who approves each of the bills of the kind now, one row per bill (BlNo,
// ExamineEmp: the names joined by ",", empty for a bill that waits for
// nobody), opened into `rows` by "GetBlStateData" on the connection. The
// bills are given by number, as a comma list: the server runs no statement
// text of the client's.
void ReadBlStateData(TADOConnection& connection, const QString& blKindNo, const QString& billNos, TADOStoredProc& rows);
// The user configurations in use for the bill kind (CfgNo, CfgName), opened
// into the dataset on the connection.
void OpenUserCfgList(TADOConnection& connection, const QString& blKindNo, TADODataSet& dataSet);

} // namespace orvia
