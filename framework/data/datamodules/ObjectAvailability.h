#pragma once
// Whether an object (a menu entry and its form, by object number), one of
// its operations or a bill kind is available to the running product and the
// logged-in operator. System lists and paths are matched by whole keys: an
// operator of system 12 reaches no object of system 112.

#include <QString>

namespace orvia {

class TADOConnection;
class TADODataSet;

// Whether the object is in the data module's list of enabled objects.
bool IsObjectEnabled(const QString& objectNo);
// Whether any of the fund objects (3201, 3205, 3111, 2102) is enabled.
bool IsFundObjectsEnabled();
// Whether the budget object (2101) is enabled.
inline bool IsBudgetObjectEnabled() { return IsObjectEnabled(QStringLiteral("2101")); }
// Whether a bill kind of the list (one kind, or several joined by "','") has
// an object in use, in a system in use, of the product. A blank product (a
// program that names none) takes the systems of every product.
bool IsBlKindInUse(const QString& blKindList, const QString& productNo, TADOConnection* connection = nullptr);
// Whether the operation of the object is switched off for the running
// product. Without an operation number (below 1) the first operation in use
// of the object whose button marks (a comma list, any case) hold the mark is taken.
bool IsHandleStopped(int objectNo, int handleNo, const QString& buttonMark, TADOConnection* connection = nullptr);
// Opens the dataset (on its own connection, else DBConn) on the operations
// switched off for the program's products on the objects of the plain comma
// list: OBJECTNO, HANDLENO and the operation's HandleName and ButtonMark, the
// object's own naming before the general one.
void OpenProductDisabledHandles(TADODataSet& dataSet, const QString& objectList);
// The action names of the object's operation rules (TAS087, by name) that
// hold and that fail for the products of the quoted list, each a comma list of
// quoted names; both empty for an object without rules or without number.
void GetHandleRuleLists(const QString& objectNo, QString& holding, QString& failing, const QString& productNoList,
                        TADOConnection* connection = nullptr);
// Whether the object belongs to a system at or under one of the operator's
// systems (his PopeSysAggre); always for the super user (login 1).
bool IsObjectInLoginSystems(int loginId, int objectNo, TADOConnection* connection = nullptr);
// The same asked through the systems' code paths of the object's rows; false
// for an operator without a row or without systems.
bool IsObjectInLoginSystemPaths(int loginId, int objectNo, TADOConnection* connection = nullptr);
// Runs a product procedure of the account set (as "A_Contract": whether
// contract bills are in use) with the program's product list in "@PrdNo" and
// "@IsStart" false, and answers its output "@IsStart". The name is the
// program's own, never typed text.
bool ExecProductProc(TADOConnection& connection, const QString& procedureName);
// The operation whose data-permission conditions a bill kind's lists carry:
// 202 for a bill (object type 1), 104 for basic data (type 3), -1 otherwise.
int GetPopeHandleOfBillKind(const QString& blKindNo);
// Both comma lists, sorted, equal without regard to case (duplicates count); false for an empty first list.
bool SameCommaLists(const QString& a, const QString& b);

} // namespace orvia
