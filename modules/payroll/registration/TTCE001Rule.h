#pragma once
// The income registration bill's rule: a bill of one income kind and business
// month with one income row per employee. Required fields, rows and amounts are
// checked, the income name is the bill's own, no employee is paid twice in it;
// every row gets its IncomeID once (a copied bill gets new ones). The server
// refuses in the same batch to change or delete a bill whose income is granted
// or paid, and a row whose grant month is closed; the bill's split pieces go
// with it when it is deleted. A bill made from measured values of assessment
// registrations claims those rows in its save (a row another bill holds
// refuses it) and frees them when it is deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::payroll {

class TTCE001Rule : public TDescribedRule {
public:
    TTCE001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);

    // Give every income row a new IncomeID on the next save (a copied bill).
    bool RenumberIncomeIDs = false;
    // The IDs (by commas) of the measured values a new bill is made from; emptied by a save.
    QString AssessmentRowIDs;
    // The number of the bill last appended or edited.
    QString SavedBlNo;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void numberRows();
    void queueCheck(const char* mode);
    void linkAssessment(const char* mode, const QString& rows);
    // The split marks in step with the pieces; pieces that no longer add up refuse the save.
    void splitMarks();
    // The bill's apportionment rows (TCE009) made again from its rows, as its kind and basis say.
    void apportion();
    // The kind's cost mark when apportionment is in use (function 85), else 0.
    int costMark(const QString& incomeKind);
};

} // namespace orvia::modules::payroll
