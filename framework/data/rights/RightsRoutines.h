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

} // namespace orvia
