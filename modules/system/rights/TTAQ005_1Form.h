#pragma once
// "权限查看": who may do what on a set of objects. By object: every
// operation an object offers with the operators holding it (an operation
// nobody holds shows an empty list); by operator: every operator with the
// operations he holds on each object. Operations the product has switched
// off, the rights setting object and the objects stopped for the product
// are never listed. An administrator of a shown object sets its operations
// from here in the operation setting form.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

class QPushButton;
class QRadioButton;

namespace orvia::modules::system {

class TTAQ001_SetPopeForm;

class TTAQ005_1Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005_1Form(QWidget* parent = nullptr);
    ~TTAQ005_1Form() override;

    enum Angles { ByOperator = 0, ByObject = 1 };

    // The objects to show, set before showing ("-1" or empty: none).
    QString ShowObjectNos;
    // Reads the rights and fills both angles.
    void Load();
    // "操作设置" on the current object (by object) or operator (by operator).
    void SetPope();
    // "权限申请": the applications, reloading when rights were set from one.
    void ApplyPope();
    // The main window's rights query: "操作设置" only for the super user.
    bool SetPopeForSuperUserOnly = false;
    // The check and audit view of a bill form: only these operations are listed.
    bool AuditMode = false;
    QString AuditHandleNos;
    // "查看审核权限": the view narrowed to the given operations of one object, modal.
    static void ShowAuditRights(QWidget* owner, TvqDM* dataModule, int objectNo, const QString& handleNos);

    QRadioButton* ViewEmp = nullptr;
    QRadioButton* ViewObject = nullptr;
    TDBGrid* GridHandle = nullptr;
    TDBGrid* GridEmp = nullptr;
    QPushButton* BitBtnSetPope = nullptr;
    QPushButton* BtnApplyPope = nullptr;
    TClientDataSet DataSetHandle; // objectno, objectname, HandleNo, HandleName, EmpNm
    TClientDataSet DataSetEmp;    // EmpNo, EmpNm, LoginID, objectno, ObjectName, HandleName
    TTAQ001_SetPopeForm* SetPopeForm() const { return m_setPope; }

protected:
    void FormShow() override;

private:
    QStringList shownObjects() const;
    void showAngle();

    QStringList m_managed;
    TTAQ001_SetPopeForm* m_setPope = nullptr;
};

} // namespace orvia::modules::system
