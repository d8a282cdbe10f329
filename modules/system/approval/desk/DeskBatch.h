#pragma once
// The desk's batch answers: each bill of the list approved (or taken back) at
// the operator's own step, one engine transaction per bill, the bills the
// engine would not let him act on collected by number. A step of a check or
// audit level is never acted on here.

#include "domain/approval/ExamineChangeRow.h"
#include "modules/system/approval/desk/DeskLists.h"

#include <functional>

namespace orvia::modules::system::desk {

struct BatchAnswer {
    bool takeBack = false;
    bool agree = true;
    QString opinion;
    // With "修改且同意": the change type and the rows entered (for one bill).
    QString changeTypeNo;
    approval::ExamineChangeList changes;
};

struct BatchOutcome {
    QStringList done;
    QStringList notDone;  // refused: not his step, not active, or the engine said no
    QStringList failures; // "bill：error" for the bills the engine failed on (also in notDone)
};

// `progress` is told the position (from 1) before each bill.
BatchOutcome AnswerBills(TADOConnection& connection, const QString& productCode, const QString& kind,
                         const DeskRegistration& reg, const QStringList& bills, const QString& operatorNo,
                         const BatchAnswer& answer, const std::function<void(int)>& progress = {});

} // namespace orvia::modules::system::desk
