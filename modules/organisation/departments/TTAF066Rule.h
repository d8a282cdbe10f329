#pragma once
// The save of a department: name and mnemonic code filled and unique, a
// parent that holds no employee in use, the paths of the department rebuilt
// in the save's transaction, and the class links of a department that became
// a parent removed there too (only leaves carry class links). A delete is
// refused while other records still name the department.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::organisation {

class TTAF066Rule : public TDescribedRule {
public:
    TTAF066Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                TADODataSet* list);

    QString GetBillNoField() override { return QStringLiteral("DeptNo"); }

    // Whether an employee in use has his record in use in the department.
    static bool HasActiveEmployees(TADOConnection& connection, const QString& deptNo);
    // Moves the department (and its subtree) under the new parent (empty: the
    // top), in one transaction with the class links of the new parent removed.
    // Refused with phrase 2112 when the new parent holds employees in use;
    // nothing is written then.
    void MoveDeptNode(const QString& deptNo, const QString& newParentNo, int listSn);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void rebuildPaths(const QString& deptNo);
    void dropParentLinks(const QString& parentNo);
    QString masterText(const char* field) const;
};

} // namespace orvia::modules::organisation
