#pragma once
// The save of a duty task: numbered from "TDF003", its person in charge,
// issuer and registration required, its required completion and planned
// times not before its registration and its planned end not before its
// start. Only the task's issuer or registrant changes, deletes or finishes
// it, and only while it is open: the stored row decides, not the shown one.

#include "framework/forms/TBillFormDescriptor.h"

#include <functional>

namespace orvia::modules::organisation {

class TTDD001Rule : public TDescribedRule {
public:
    TTDD001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("TaskNo"); }

    // Raises the first date rule the task breaks.
    static void CheckTaskDates(const TDataSet& task);
    // Whether the employee may change a task of this issuer, registrant and state.
    static bool MayChangeTask(const QString& empNo, const QString& orderManNo, const QString& regManNo, const QString& state);
    // The session's operator at each save (his employee number).
    std::function<QString()> SessionOperator;
    // Sets the data range a save of a task is checked against (after the form's own values).
    std::function<void(TRule&)> HolderCheckParams;

protected:
    void BeforeSave() override;
    void BeforeSaveBill() override
    {
        if (HolderCheckParams && SaveMode != SaveModes::Delete) HolderCheckParams(*this);
    }
};

} // namespace orvia::modules::organisation
