#pragma once
// The routines the rights forms call: rights matrices, restriction rows and
// the operators without them, the rights and restriction writes, and the
// restriction kinds an object excludes. They keep nothing
// between calls; every check of who may read or write what is the account
// set's procedures' (the routines only pass the request on). Without a
// connection they run on the data module's DBConn.
//
// Lists are comma texts; object and operator lists hold integers only (a
// list holding anything else raises before the database is asked).

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;

// The rights of one operator on the objects, one row per object (ObjectNo,
// ObjectName, ObjectTypeNo, SysNo, StopUseState, IfEdit, f<HandleNo>...), as
// an editable copy in `dataSet`. Errors: "获取权限出错！" and the database's.
void GetPopeByOperator(int loginId, const QString& objects, TDataSet& dataSet, TADOConnection* connection = nullptr);
// The rights of the operators on one object, one row per operator (LoginID,
// HandleName, StopUseState, IfEdit, f<HandleNo>...).
void GetPopeByObject(int objectNo, const QString& loginIds, const QString& prdNo, TDataSet& dataSet,
                     TADOConnection* connection = nullptr);

// After SetPopeByOperator the operator holds, on every object the list
// names, exactly its listed operations; SetPopeByObject likewise for the
// operators it names on one object. Errors: "设置权限出错！" and the database's.
void SetPopeByOperator(int loginId, const QString& objects, const QString& handleList,
                       TADOConnection* connection = nullptr);
void SetPopeByObject(int objectNo, const QString& handleList, TADOConnection* connection = nullptr);

// Single rights rows of one operator (the per-operator rights editor). The
// server checks each as every rights write: the caller administers the
// objects, the operator is one and not the super user. Errors come back as the
// database raises them.
// Grants the objects alone (a row without an operation) where he holds none.
void AddOperatorObjects(int loginId, const QStringList& objects, TADOConnection* connection = nullptr);
// Every right of the operator on the objects goes, with its restriction.
void DeleteOperatorObjects(int loginId, const QStringList& objects, TADOConnection* connection = nullptr);
void AddOperatorHandles(int loginId, int objectNo, const QStringList& handles, TADOConnection* connection = nullptr);
void DeleteOperatorHandles(int loginId, int objectNo, const QStringList& handles, TADOConnection* connection = nullptr);

// The restriction of one right (its PopeNo, TAQ001.ID): flags, dates
// ("yyyy-MM-dd" or empty) and a money limit (empty for none).
struct RightLeash {
    int popeNo = 0;
    bool company = false, dept = false, employee = false, customer = false;
    QString startTime, endTime, money;
};
void SetRightLeash(const RightLeash& leash, TADOConnection* connection = nullptr);
void DeleteRightLeash(int popeNo, TADOConnection* connection = nullptr);
// The target's rights are replaced by the source's: of one object
// ("CopyObjectPermition;1"), or all of them.
void CopyObjectPermition(int sourceLoginId, int targetLoginId, int objectNo, TADOConnection* connection = nullptr);
void CopyOperatorRights(int sourceLoginId, int targetLoginId, TADOConnection* connection = nullptr);

// The page rights of one object: every operator's rights on the pages (their
// codes) are replaced by `rightList`, "LoginID:PAGE=HandleNo,...;" per
// operator. Only the object's rights administrator may; the database's error
// comes back as it is.
void SetPageRights(int objectNo, const QStringList& pages, const QString& rightList, TADOConnection* connection = nullptr);

// The codes of the object's detail pages that carry page rights (TAQ015),
// joined by ","; empty when it has none.
QString GetDetailPageList(int objectNo, TADOConnection* connection = nullptr);

// The restriction rows of the operators on the objects, as an editable copy.
// Errors: "获取约束数据出错！" and the database's.
void GetLeash(const QString& loginIds, const QString& objects, TDataSet& dataSet, TADOConnection* connection = nullptr);

struct LeashValues {
    QString startDt, endDt;                              // empty: not set
    QString leashMonth = QStringLiteral("NULL");         // months back, or "NULL"
    QString comNoList = QStringLiteral("-1"), deptNoList = QStringLiteral("-1"), empNoList = QStringLiteral("-1");
    QString operationType;                               // business types, or empty
    QString sumVisible = QStringLiteral("1"), numVisible = QStringLiteral("1"), costVisible = QStringLiteral("1");
};

// The restriction of the operators on the objects. An object that excludes a
// kind (TAQ019) gets that kind unrestricted whatever `values` say: time
// (dates empty, months "NULL"), companies, departments or employees ("-1").
// Objects without exclusions go in one call; otherwise one call per object,
// and a failing call stops the rest (the calls made stay). Errors:
// "设置约束出错！" and the database's.
void SetLeash(const QString& objects, const QString& loginIds, const LeashValues& values,
              TADOConnection* connection = nullptr);

// Of the operators, those holding rights on the objects without a restriction
// row (`outLoginIds`, empty for none); `outObjects` is the object list given.
// Errors: "取存在未设置约束的操作者及对象列表出错！" and the database's.
void GetUnLeash(const QString& loginIds, const QString& objects, QString& outLoginIds, QString& outObjects,
                TADOConnection* connection = nullptr);

// The restriction kinds the objects exclude: ObjectNo, LeashTypeNo, LeashTypeName.
void OpenObjectLeashTypes(const QString& objects, TADOConnection& connection, TDataSet& dataSet);

// The restriction kinds to offer for the objects, a comma text in the order
// 时间, 公司, 部门, 员工, 业务类型, 可见字段 (the company word with the
// installation's terms). Base-data objects alone take none (empty); a kind
// that every listed object excludes is left out; business types when one of
// the objects' bill kinds asks for them; visible columns when one of their
// systems is a business system.
QString GetObjectLeashKinds(const QString& objects, TADOConnection* connection = nullptr);

// The rows behind a restriction value, a comma list whose "-1" adds the row
// "无约束": companies ComNo, ChsCode, ComNm; departments DeptNo, DeptNm;
// employees EmpNo, EmpNm; business types OperationTypeNo, OperationTypeName.
// An empty list means the operator's own companies, departments or employee
// (business types: none).
void OpenLeashCompanies(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection = nullptr);
void OpenLeashDepartments(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection = nullptr);
void OpenLeashEmployees(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection = nullptr);
void OpenLeashOperationTypes(const QString& list, TDataSet& dataSet, TADOConnection* connection = nullptr);

// A row of the system and object tree: a system (TypeCode 1, NodeNo its
// SysNo) or an object filed under one (TypeCode 2, NodeNo its ObjectNo).
struct SysTreeNode {
    QString NodeNo, NodeName, ParentNo, NoPath;
    int TypeCode = 1;
    int ObjectTypeNo = 0;
};

// The systems of the products (quoted PrdNo list; every system when empty)
// in use, and the objects filed under them that offer operations, in list
// order. For an operator other than the super user only the systems on the
// path of those he administers (their ancestors, themselves and what lies
// below). No system gives the one row "没有可管理的系统" (NodeNo -1).
std::vector<SysTreeNode> LoadManageableSysTree(const QString& products, TADOConnection* connection = nullptr, int loginId = 1);

// The operators holding a right on one of the objects: EmpNm, DeptNm,
// PopeCount (their rights on the objects), LoginID, EmpCode; ordered by
// department. The
// rights setting object counts for nothing.
void OpenOperatorsWithRights(const QString& objects, TDataSet& dataSet, TADOConnection* connection = nullptr);
// The objects of the list that offer operations, each once and in the order
// of the list: ObjectName, OperatorCount (the operators in use holding a right on it),
// ObjectNo, ObjectTypeNo, SysNo. The rights setting object is never listed.
void OpenObjectsWithOperatorCount(const QString& objects, TDataSet& dataSet, TADOConnection* connection = nullptr);
// The operations: HandleNo, HandleName.
void OpenHandleList(TDataSet& dataSet, TADOConnection* connection = nullptr);
// Of the objects, those whose rights the logged-in operator administers (the
// server's rule), in the list's order.
QStringList OpenPopeSysObjects(const QString& objects, TADOConnection* connection = nullptr);
// Whether an employee other than the super user's, or an operator other than
// the super user, exists; false when the question cannot be asked.
bool HasEmployeesBesidesSuper(TADOConnection* connection = nullptr);
bool HasOtherOperators(TADOConnection* connection = nullptr);

// Rights applications (TAS074, bill kind TAQ001). Who may rewrite, delete or
// set one is the server's to decide: the applicant is the session's operator.
// The text of the application; empty when there is no such application.
QString GetApplyText(int applyNo, TADOConnection* connection = nullptr);
// The applications (ApplyNo, ApplyName, EmpNm, ApplyManNo, ApplyDt,
// ApplyState) by state (-1 every one, 0 not set, 1 set), of one applicant
// (employee number) or of all (empty), by date.
void OpenApplyList(int state, const QString& applicant, TDataSet& dataSet, TADOConnection* connection = nullptr);
// Files a new application (applyNo 0) or rewrites one; its number.
int SaveRightsApplication(const QString& applyName, const QString& applyText, int applyNo = 0,
                          TADOConnection* connection = nullptr);
// Errors: "删除失败！" and the database's.
void DeleteApplies(const QStringList& applyNos, TADOConnection* connection = nullptr);
void ConfirmApply(int applyNo, TADOConnection* connection = nullptr);
// Of the listed objects, those that exist and are no base data (type 3), in
// list order: their numbers and names.
void GetListedObjectNames(const QString& objects, QStringList& names, QStringList& numbers,
                          TADOConnection* connection = nullptr);

// Of the listed objects, those that can carry restrictions, in list order:
// base data (object type 3) never does, nor an object whose kind asks for no
// operation type and which excludes all four restriction kinds (TAQ019).
// `numbers` and `names` are comma lists.
void GetLeashableObjects(const QString& objects, QString& names, QString& numbers, TADOConnection* connection = nullptr);
// Of the listed objects, those the operator may hand out (an ObjectNo of
// `permitted`), in list order; the super user (login 1) every one.
QString FilterPermittedObjects(const QString& objects, TDataSet& permitted, int loginId);

// The objects the operator holds rights on, joined by "," (an object once per
// operation held); empty without rights.
QString GetOperatorObjectList(int loginId, TADOConnection* connection = nullptr);
// Of the employees (comma list), those no operator stands for, in list order:
// their numbers and trimmed names, joined by ",".
void GetEmployeesWithoutOperator(const QString& employees, QString& numbers, QString& names,
                                 TADOConnection* connection = nullptr);

// The HandleList of a rights matrix (see SetPopeByOperator): for every row,
// its key, ":", the operations whose f-column is true, and ";".
QString BuildHandleList(TDataSet& matrix, const QString& keyField);

} // namespace orvia
