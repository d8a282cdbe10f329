#pragma once
// Amounts, quantities and costs an operator may not see: the built-in tables
// (MonNumCostTables) name, per form code, the data sets of the form with
// their money, number and cost fields and the labels and edits that show such
// values outside a grid. When "GetMonNumCostState;1" says a kind is not
// visible to the operator on the form's object, the fields of that kind are
// hidden and marked (Tag -1), their grid columns go and the named labels and
// edits disappear. A field hidden once stays hidden for the life of its data
// set's fields.

#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace orvia {

class TDataSet;
class TvqRootForm;

struct TMonNumCostEntry {
    QString DataSetName;
    TDataSet* DataSet = nullptr;
    QString MoneyFields, NumFields, CostFields;
    // The handle the flags were applied for; -1 once a field list is set.
    int AppliedHandleNo = -1;
    bool MoneyVisible = true, NumVisible = true, CostVisible = true;
};
using TMonNumCostList = std::vector<TMonNumCostEntry>;

// A new list for the form code (the one given is freed first): the entries of
// money, then number, then cost.
void CreatLeashList(TvqRootForm& form, const QString& formCode, std::unique_ptr<TMonNumCostList>& list);
void FreeMonNumCostList(std::unique_ptr<TMonNumCostList>& list);
// The entries of one kind (1 money, 2 number, 3 cost) of the form code's
// first row; data sets the form lacks are skipped.
void AddMonNumCostEntries(TvqRootForm& form, const QString& formCode, int kind, TMonNumCostList& list);
// The form's data set of that name (any case), or nullptr.
TDataSet* FindFormDataSet(TvqRootForm& form, const QString& name);
// The entry of the data set name (same case), or -1.
int IndexOfMonNumCostEntry(const QString& name, const TMonNumCostList& list);

// Applies the operator's visibility on the form's object for the handle.
// The account set is asked once per operator and object in a row of calls;
// asked again for the handle applied last, the entries' flags serve.
// Errors of the procedure reach the caller.
void SetFieldLeash(TvqRootForm& form, int handleNo, const QString& formCode, TMonNumCostList* list);
// Only `visible` false acts: the listed fields the data set has are hidden
// with Tag -1.
void SetFieldsVisible(TDataSet& dataSet, const QString& fieldList, bool visible);
// Only `visible` false acts: the labels and edits the kind's label row names
// for the form code are hidden.
void HideLeashControls(QWidget& form, const QString& formCode, int kind, bool visible, int handleNo);

} // namespace orvia
