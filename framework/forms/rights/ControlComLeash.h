#pragma once
// The lookup controls of an open form narrowed to the operator's data range
// for the form's object and operation: the companies, departments, employees
// and business types of his restriction. The built-in pair lists
// (ComLeashPairLists) name, per form code, the component that takes each
// list; the handle number picks the entry, query, handle-0 or special lists.
// Any other handle number restricts no control.
//
// The lists are read once per operator, object and handle and kept for the
// process. The company list always replaces a control's limits; the other
// three only fill limits that are still empty.

#include <QString>

class QObject;
class QWidget;

namespace orvia {

class TADOConnection;
class TvqDM;
class TvqLookUpComboBox2;
class TvqRootForm;

// Applies the restriction lists to the form's controls. Raises with
// "你无编辑该单据的公司约束！" when an input form edits a bill whose company is
// outside the companies loaded for the form's object (LoadAllowedComList);
// the other controls are then left as they were. Errors of the procedures
// reach the caller.
void FillComValue(TvqRootForm& form, const QString& formCode, int handleNo);
// The forms' entry point: FillComValue.
void SetFormLeash(TvqRootForm& form, const QString& formCode, int handleNo);
// The lookup takes the first company in use (by code) that its permitted companies admit.
void ChooseFirstPermittedCompany(TvqLookUpComboBox2& companies, TADOConnection& connection);

// Loads the companies the operator may use on the object for the handle and
// answers a filter over the code table's key field "ID" that admits exactly
// them: "ID = 3 or ID = 5"; empty when he has no company restriction. A
// restriction that admits no company gives "1=0". The data module's main
// connection serves (none given: the program's data module).
QString LoadAllowedComList(int loginId, int objectNo, int handleNo, TvqDM* dataModule = nullptr);
// True when the last loaded list does not restrict or holds the company.
bool IsComInList(const QString& comNo);

// The item after the first item equal to the key (with case) in a comma
// text whose blanks also separate items; empty when the key is absent.
QString FindPairValue(const QString& key, const QString& pairList);
// The form's component of that name (with case; the last one when several
// match), or nullptr.
QObject* FindFormComponent(QWidget& form, const QString& name);
// The object number the form's restrictions are read for.
int GetFormObjectNo(const TvqRootForm& form);

// Forgets the lists read so far (a new login reads them again anyway).
void ForgetLeashLists();

} // namespace orvia
