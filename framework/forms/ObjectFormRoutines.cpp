/*
 * Creates business forms from a registered code and readies them in a fixed order: data module,
 * Initialize, rights check, object number, SetPope, show. Opening and copying both make the form
 * through GetBillClass and newInstance, while requests meant for the main window go through
 * routines looked up by name in TVQMethodRegist, so nothing here includes that window. The
 * department and employee helpers work on a form that already exists: they link its lookups, or
 * write the two fields and lock the combos.
 */
#include "framework/forms/ObjectFormRoutines.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"

#include <QSet>
#include <memory>

namespace orvia {

namespace {

// The login with this LoginID skips the operation check on code tables.
constexpr int SuperUser = 1;

// Handles are trimmed so that a padded value still matches "101". Without a rights interface, or
// when GetOperateList fails, the set is empty and the callers find no operation allowed.
QSet<QString> operatorHandles(TvqDM& dm, int objectNo)
{
    QSet<QString> out;
    if (!dm.Permission) return out;
    TADODataSet rows;
    if (!dm.Permission->GetOperateList(objectNo, rows)) return out;
    for (rows.First(); !rows.Eof(); rows.Next()) out.insert(rows.Fields(0).AsString().trimmed());
    return out;
}

// newInstance gives null when the class has no invokable constructor taking a QWidget*, and an
// object that is no widget fails the cast. Both raise here, and the first pointer frees whatever
// was made.
std::unique_ptr<QWidget> makeForm(const QMetaObject* cls)
{
    std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* widget = qobject_cast<QWidget*>(made.get());
    if (!widget) throw Exception(QStringLiteral("创建对象失败。"));
    // Ownership moves from the QObject pointer to the widget pointer; without the release both
    // would delete the form.
    made.release();
    return std::unique_ptr<QWidget>(widget);
}

} // namespace

// objectNo is overwritten before the lookup, so a caller that still needs the old number must keep
// it. For TBB029 the answer is whether the operator's handles on object 1618 hold 136; a code
// outside the table gives false.
bool HasSpecialObjectRight(TvqDM& dm, const QString& code, int& objectNo)
{
    objectNo = -2;
    static const struct {
        const char* code;
        int object;
        const char* handle;
    } special[] = {{"TBD030", 8001, "138"}, {"TAD003", 8001, "138"}, {"TAS030_02", 8107, "136"},
                   {"TAX007", 1503, "137"}, {"TBB029", 1618, "136"}};
    for (const auto& s : special)
        if (code == QLatin1String(s.code)) return operatorHandles(dm, s.object).contains(QString::fromLatin1(s.handle));
    return false;
}

QWidget* OpenObjectFormByCode(TvqDM& dm, const QString& code, int mode)
{
    WaitCursor wait;
    std::unique_ptr<QWidget> form = makeForm(GetBillClass(code));
    int objectNo = 0;
    // Created, the form has its rule and so its kind.
    if (auto* root = qobject_cast<TvqRootForm*>(form.get())) {
        root->setDataModule(&dm);
        root->Initialize();
    }
    // The check needs the kind, so it can only come after Initialize. A form that is no code table
    // passes by it with object number 0.
    if (auto* table = qobject_cast<TvqBaseInputForm*>(form.get()); table && table->IsCodeTableForm()) {
        objectNo = std::max(dm.GetObjectNoOfBillKind(table->RightsKind()), 0);
        if (dm.LoginInfo.LoginID != SuperUser) {
            const QSet<QString> handles = operatorHandles(dm, objectNo);
            if (!handles.contains(QStringLiteral("101")) && !handles.contains(QStringLiteral("201"))) {
                // Reached only without 101 and 201. When the special right lets the operator in,
                // objectNo is now -2, and that is the number the form, its rule and RightsOn get
                // below.
                if (!HasSpecialObjectRight(dm, code, objectNo)) {
                    form.reset();
                    ShowMsg(GetPhraseText(1017, &dm.DBConn));
                    return nullptr;
                }
            }
        }
    }
    if (auto* root = qobject_cast<TvqRootForm*>(form.get())) {
        if (dm.Permission) {
            root->Permission = dm.Permission;
            root->TakeRights(dm.Permission->RightsOn(objectNo));
        }
        root->ObjectNo = objectNo;
        if (auto* input = qobject_cast<TvqBaseInputForm*>(root); input && input->GetRule()) input->GetRule()->ObjectNo = objectNo;
        // Runs once the rights and the object number are on the form and its rule, and before
        // anything is shown.
        root->SetPope();
        if (mode == OpenModal) {
            root->ShowModal();
        } else if (mode == OpenInDialogOnly) {
            if (auto* input = qobject_cast<TvqBaseInputForm*>(root)) input->UseInputDialogOnly();
            root->ShowForm();
        }
    }
    // Up to here an exception frees the form; from here the caller must.
    return form.release();
}

bool RunActionByName(const QString& code, const QString& caption)
{
    const auto* run = TVQMethodRegist::GetMethod<bool(const QString&, const QString&)>(RunActionRoutineName);
    return run && (*run)(code, caption);
}

bool OpenObjectFormInMainWindow(QWidget* owner, const QString& code, int objectNo, const QString& caption, const QString& parameter)
{
    const auto* open = TVQMethodRegist::GetMethod<bool(QWidget*, const QString&, int, const QString&, const QString&)>(OpenObjectFormRoutineName);
    return open && (*open)(owner, code, objectNo, caption, parameter);
}

bool RunActionByObjectNo(TvqDM& dm, int objectNo, const QString& caption)
{
    auto rows = bills::openRows(dm.DBConn, QStringLiteral("SELECT BlKindNo FROM VAS030_03 WHERE ObjectNo = :Obj AND BlKindNo IS NOT NULL"),
                                {{QStringLiteral("Obj"), Variant(objectNo)}});
    // The query sets no order, so for an object with several kinds the first row returned decides.
    if (rows->IsEmpty()) return false;
    return RunActionByName(rows->Fields(0).AsString(), caption);
}

Variant CopyBillByCode(QWidget* parent, const QString& code, const QString& billNo)
{
    std::unique_ptr<QObject> made(GetBillClass(code)->newInstance(Q_ARG(QWidget*, parent)));
    auto* input = qobject_cast<TvqBaseInputForm*>(made.get());
    if (!input) throw Exception(QStringLiteral("“%1”的窗体不能复制单据。").arg(code));
    if (TvqDM* dm = TvqDM::Instance()) {
        input->setDataModule(dm);
        input->ObjectNo = dm->GetObjectNoOfBillKind(code);
    }
    input->hide();
    input->Initialize();
    // The bill must be current before ActCopyAppend runs on it. With key field K and bill B1 the
    // condition reads K ='B1'.
    input->Query(QStringLiteral("%1 =%2").arg(input->GetKeyFieldName(), sql::quotedLiteral(billNo)));
    input->Action(QStringLiteral("ActCopyAppend"))->Execute();
    // The user sees and saves the copy in the input dialog.
    if (input->IsCodeTableForm() || input->inherits("orvia::TvqQueryInputForm")) {
        input->UseInputDialogOnly();
        input->ShowBillModal();
    }
    // The key is read while the form still exists, since leaving the function frees it. An
    // inactive master or a missing key field gives an empty Variant.
    const TField* key = input->datasetMaster.Active() ? input->datasetMaster.FindField(input->GetKeyFieldName()) : nullptr;
    return key ? key->Value() : Variant();
}

void LinkDeptEmpCombos(const QStringList& deptNames, const QStringList& empNames, QWidget* form)
{
    if (!form) return;
    // Names pair up by position and the shorter list ends the loop: three departments with two
    // employees link two pairs at most.
    for (qsizetype i = 0; i < deptNames.size() && i < empNames.size(); ++i) {
        auto* dept = form->findChild<TvqDBLookUpComboBox2*>(deptNames[i].trimmed());
        auto* emp = form->findChild<TvqDBLookUpComboBox2*>(empNames[i].trimmed());
        if (dept && emp) emp->DepNoCompent = dept;
    }
}

void LoadDeptEmpComponents(TvqDM& dm, QWidget* form)
{
    if (!form || !dm.DBConn.Connected()) return;
    QStringList depts, emps;
    // Rows name the form's class as written, without its namespace.
    const QString cls = QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
    GetFormDeptEmpComponents(dm.DBConn, cls, depts, emps);
    LinkDeptEmpCombos(depts, emps, form);
}

void SetDeptEmpFields(const Variant& deptValue, const Variant& empValue, const QString& deptField, const QString& empField,
                      QWidget* deptCombo, QWidget* empCombo, TDataSet& dataSet, const std::function<void()>& beforeEmployee)
{
    if (!dataSet.Active()) return;
    // Both lookups are unlocked first, so a lock set by an earlier call does not outlast a call
    // with empty values.
    if (deptCombo) deptCombo->setEnabled(true);
    if (empCombo) empCombo->setEnabled(true);
    dataSet.Edit();
    if (!deptValue.toString().isEmpty()) {
        dataSet.FieldByName(deptField).SetValue(deptValue);
        if (deptCombo) deptCombo->setEnabled(false);
    } else {
        dataSet.FieldByName(deptField).SetAsString(QString());
    }
    if (!empValue.toString().isEmpty()) {
        // The department is already written when the hook runs.
        if (beforeEmployee) beforeEmployee();
        dataSet.FieldByName(empField).SetValue(empValue);
        // A given department has just disabled its combo, and that state decides here: an employee
        // given without a department stays changeable.
        if (empCombo && deptCombo && !deptCombo->isEnabled()) empCombo->setEnabled(false);
    } else {
        dataSet.FieldByName(empField).SetAsString(QString());
    }
}

} // namespace orvia
