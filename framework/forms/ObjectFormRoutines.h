#pragma once
// Opening an object's form by its code with the operator's rights applied,
// the rights that special objects take from another object, running a main
// window's action by code, copying a bill through its own form, and linking
// a form's department and employee lookups.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvia {

class TDataSet;
class TvqDM;

// Show modes of OpenObjectFormByCode.
inline constexpr int OpenModal = 0;
inline constexpr int OpenInDialogOnly = 1; // a list-first form or code table: only its input dialog is seen
// Any other mode leaves the form made and hidden.

// Makes the form registered for the code (raising the registry's error when
// none is) with the data module, the rights interface and the object number
// applied. A code table opens only for the super user or an operator whose
// operations of its kind's object hold 101 or 201, or a special right
// (HasSpecialObjectRight); otherwise phrase 1017 is shown and null returned.
// The caller owns the form (mode 0: shown modally, free it afterwards).
QWidget* OpenObjectFormByCode(TvqDM& dm, const QString& code, int mode);
// Whether one of the special codes is allowed through another object's
// operation (TAX007 through 137 on 1503 ...); the object number becomes -2 in
// every case.
bool HasSpecialObjectRight(TvqDM& dm, const QString& code, int& objectNo);

// bool(const QString& code, const QString& caption): registered by the main
// window; runs its action for the code, or tells the user why it cannot.
inline constexpr char16_t RunActionRoutineName[] = u"TvqMainForm.RunActionByName";
// Runs the main window's action for the code; false when there is no main
// window, or no usable action (the user has been told why).
bool RunActionByName(const QString& code, const QString& caption);
// The same for the bill kind of the object (view VAS030_03); false when it has none.
bool RunActionByObjectNo(TvqDM& dm, int objectNo, const QString& caption);

// bool(QWidget* owner, const QString& code, int objectNo, const QString& caption,
// const QString& parameter): registered by the main window; opens the object's
// form (or brings forward the one open with that parameter) with the parameter
// as its custom object number.
inline constexpr char16_t OpenObjectFormRoutineName[] = u"TvqMainForm.OpenObjectForm";
// Opens it through the main window holding the owner; false when there is none.
bool OpenObjectFormInMainWindow(QWidget* owner, const QString& code, int objectNo, const QString& caption, const QString& parameter);

// Copies the bill through the form registered for the code, made hidden under
// the parent: the bill is read, 复制新增 runs, a list-first form or code table
// shows its input dialog for the copy. Answers the new key (the master's key
// field); the form is freed.
Variant CopyBillByCode(QWidget* parent, const QString& code, const QString& billNo);

// Links the employee lookups to their department lookups, pair by pair, among
// the form's components: the employee list then follows the department. A
// pair whose department or employee lookup is missing links nothing.
void LinkDeptEmpCombos(const QStringList& deptNames, const QStringList& empNames, QWidget* form);
// The pairs of the form's class (TAS183, by the class name without its
// namespace) linked on the form; nothing before the connection is open.
void LoadDeptEmpComponents(TvqDM& dm, QWidget* form);

// Fills department and employee of an open dataset (callers pass
// "OperationDeptNo" and "OperationEmpNo"): a value given is written and locks
// its lookup (the employee's only while the department's is locked); an empty
// one clears the field. `beforeEmployee` runs before a given employee is written.
void SetDeptEmpFields(const Variant& deptValue, const Variant& empValue, const QString& deptField,
                      const QString& empField, QWidget* deptCombo, QWidget* empCombo, TDataSet& dataSet,
                      const std::function<void()>& beforeEmployee = {});

} // namespace orvia
