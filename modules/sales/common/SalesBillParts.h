#pragma once
// What the sales price bills share: a rule saved under the append, modify and
// delete operations of its object that has the data server keep a bill of a
// closed month as it is, inside the save's batch; the check of a bill's date
// against the account set's closing, with the rule's data-range check for its
// parties; and the terms of their list conditions.

#include "framework/forms/TBillFormDescriptor.h"

class QFormLayout;
class QString;
class QWidget;

namespace orvia {
class TDataSet;
class TDateEdit;
class TSigleNaviTreeView;
class TSqlCondition;
class TvqBaseInputForm;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TSalesDatedRule : public TDescribedRule {
public:
    TSalesDatedRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                    TADODataSet* list);

protected:
    void AfterAppendPost() override { QueueClosedMonth(); }
    void AfterEditPost() override { QueueClosedMonth(); }
    void BeforeDeleteBill() override;
    // "CheckClosedMonth;1" for the bill being saved, queued in the batch.
    void QueueClosedMonth();
    QString SavedBillNo() const;
};

// The parties and date of a bill (field names) for the rule's constraint check.
struct TBillParties {
    const char* date;
    const char* company;
    const char* department;
    const char* employee;
};

// False (the closing told of) when the bill's date lies in a closed period;
// otherwise the form's rule checks the bill's parties and date in the save.
bool OpenToChange(TvqBaseInputForm& form, const TDataSet& bill, const TBillParties& parties);

// The list terms: a day range whose "to" day counts whole (a from-day after it
// is refused), a contained text (as typed, wildcards included) and the keys
// chosen in a lookup.
void AddDayRange(TSqlCondition& c, const char* column, const TDateEdit* from, const TDateEdit* to);
void AddContains(TSqlCondition& c, const char* column, const QString& typed);
void AddChosen(TSqlCondition& c, const char* column, const TvqLookUpComboBox2* combo);
QStringList ChosenKeys(const TvqLookUpComboBox2* combo);
// A department tree of the query panel whose ticked nodes take their whole branch; filled on FillDepartmentTree.
TSigleNaviTreeView* AddDepartmentTree(QFormLayout& rows, QWidget* parent, const char* name, const char* caption);
void FillDepartmentTree(TSigleNaviTreeView& tree, TvqBaseInputForm& form);
void AddDepartmentTerm(TSqlCondition& c, const char* column, TSigleNaviTreeView& tree);

} // namespace orvia::modules::sales
