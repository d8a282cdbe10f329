#pragma once
// "设置操作员权限": the rights of one operator, object by object: the objects
// he holds rights on, his operations on the current object and the
// restriction of the current right; granting and taking away objects and
// operations, the restriction of one right, and the copy of chosen objects'
// rights to another operator. Every write is a request the server checks.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TvqDBLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::system {

// The operators whose rights may be assigned: in use, not the super user, by
// LoginID (LoginID, HandlerNo, EmpNm).
void OpenAssignableOperators(TADODataSet& rows, TvqDM* dataModule);

class TAssignPermitForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAssignPermitForm(QWidget* parent = nullptr);
    ~TAssignPermitForm() override;

    // Reads the operators; the first one is current.
    void Prepare();
    // The operator of the employee becomes current; false (nothing changes)
    // when the employee is no assignable operator.
    bool SetOperator(const QString& handlerNo);
    int GetLoginIDOfHandler(const QString& handlerNo);
    int CurrentLoginID() const;
    // The object type chosen (0 every type).
    void SetObjectType(int type);

    // "新增/删除对象", "新增/删除操作", "复制权限" (the operator list's menu).
    void EditObjects();
    void EditHandles();
    void CopyPermit();
    // The restriction: "添加约束"/"修改约束" ticked, "保存(&S)", "取消(&C)", "删除(&D)".
    void StartLeashEdit();
    void SaveLeash();
    void CancelLeash();
    void DeleteLeash();
    // Copy mode ("复制权限" ticked) and its buttons.
    void SetCopyMode(bool on);
    void SelectAllObjects();
    void UnselectAllObjects();
    void MarkObject(int objectNo, bool marked);
    void CopyMarked();
    // The target operator of the copy, by employee.
    void SetTarget(const QString& handlerNo);

    // Every dialog before it is shown (tests answer them there).
    std::function<void(QWidget* dialog)> BeforeDialog;

    TADODataSet DataSetOperator;
    TClientDataSet OperatorCodes; // the combos' rows: id = HandlerNo, code = LoginID, name
    TADODataSet DataSetObject;
    TADODataSet DataSetHandle;
    TClientDataSet DataSetLeash;

    TvqDBLookUpComboBox2* CmbCurrent = nullptr;
    TvqDBLookUpComboBox2* CmbTarget = nullptr;
    QCheckBox* ChkCopy = nullptr;
    QComboBox* CmbObjectType = nullptr;
    TDBGrid* GridObject = nullptr;
    TDBGrid* GridHandle = nullptr;
    QCheckBox* ChkLeash = nullptr;
    TDBGrid* GridLeash = nullptr;
    TDBGrid* GridOperator = nullptr;
    QPushButton *BtnExit = nullptr, *BtnSave = nullptr, *BtnCancel = nullptr, *BtnCopy = nullptr,
                *BtnSelectAll = nullptr, *BtnDelete = nullptr, *BtnUnselectAll = nullptr;

protected:
    void FormShow() override;

private:
    void operatorChanged();
    void openObjects();
    void objectChanged();
    void handleChanged();
    void emptyHandles();
    void emptyLeash();
    void openLeash();
    void updateCopyButtons();
    void endLeashEdit();
    int currentObjectNo() const;
    void info(const QString& text);
    void showError(const std::exception& e);

    std::unique_ptr<TGridSelect> m_marks;
    Event<TDataSet&>::Connection m_operatorScroll, m_objectScroll, m_handleScroll;
    int m_popeNo = 0;     // the right whose restriction is shown (0 none)
    bool m_leashRow = false; // a restriction row exists for it
    bool m_editing = false;
};

} // namespace orvia::modules::system
