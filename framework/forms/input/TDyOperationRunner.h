#pragma once
// Runs one dynamic operation of a bill input form over a list of bills. Each
// bill is judged on its own: the operator's right on the handle and on the
// record, the form's pre-check, and for a check or audit whether the bill's
// current step is this very one. A step is logged, moved and the bill's state
// written in one transaction per bill through the approval engine's
// procedures; a failing bill leaves the others alone. The run reports once,
// then reloads the result rows of the bills of the list.

#include "framework/forms/input/TDyOperation.h"

#include <QStringList>

namespace orvia {

class TAction;
class TvqBaseInputForm;
namespace bills {
class TBillFlow;
}

class TDyOperationRunner {
public:
    explicit TDyOperationRunner(TvqBaseInputForm& form) : m_form(form) {}

    // The operation of the action over the comma list of bill numbers.
    void Run(const TDyOperation& op, TAction* action, const QString& billNos);

    // The check and audit levels of the kind as TAS033 holds them now.
    static TDyLevels ReadLevels(TvqBaseInputForm& form);
    // The record-rights check of one bill of the result: the operator must
    // hold the handle and the row must lie in his data range. Empty when allowed.
    static QString RecordRefusal(TvqBaseInputForm& form, int handle, const QString& billNo);

private:
    void runOne(const TDyOperation& op, TAction* action, const QString& billNo, bills::TBillFlow& flow,
                const TDyLevels& levels);
    void preCheck(const TDyOperation& op, const QString& billNo);
    TvqBaseInputForm& m_form;
};

} // namespace orvia
