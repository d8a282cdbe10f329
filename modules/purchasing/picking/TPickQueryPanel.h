#pragma once
// The condition controls the bill-picking dialogs share: a bill number, a
// range of days, the company, a department (with those below it), an
// employee and a business type; the picking dialog names them and adds its own.

#include "framework/data/rights/TSqlCondition.h"

#include <functional>

class QFormLayout;
class QFrame;
class QLineEdit;

namespace orvia {
class TADOConnection;
class TvqImportDialog;
class TvqRootForm;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

struct TPickQueryNames {
    const char *number, *from, *to, *company, *dept, *emp, *operType;
    const char *numberCaption, *dayCaption, *deptCaption, *empCaption;
    const char* empDispatch;
};

class TPickQueryPanel {
public:
    TPickQueryPanel(QFrame& host, const TPickQueryNames& names);

    QLineEdit* number;
    TDateEdit *from, *to;
    TvqLookUpComboBox2 *company, *dept, *emp, *operType;
    // The two columns of rows, for a dialog's own controls.
    QFormLayout *left, *right;

    bool DaysReversed() const;
    // "结束日期不能小于起始日期，请您重选(输)日期。"
    static const QString& DaysReversedText();
    // The days from the first of the server's month to its day; the business types those of the filter.
    void StartThisMonth(TADOConnection* connection, const QString& operationTypeFilter) const;
    // Runs `ask` (the condition window) again while its days end before they start, saying so; its answer.
    int AskWithDaysInOrder(TvqRootForm& owner, const std::function<int()>& ask) const;
    // The company, department, employee and business type as the dialog's
    // query controls (limited to the operator's rights), the company on "ComNo".
    void RegisterWith(TvqImportDialog& dialog) const;
    // The company, business type, days, department and employee of the
    // choice, each on its list field; the days' "to" ends before the next day.
    void AddTerms(TSqlCondition& c, const QString& employeeField, TADOConnection& connection) const;
};

} // namespace orvia::modules::purchasing
