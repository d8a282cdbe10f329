#pragma once
// The approval actions an operator may take on a bill, as the engine answers them.

#include <QString>
#include <vector>

namespace orvia::approval {

// One entry of an action list; handleType 2 the action itself, 3 its cancellation.
struct ExamineAction {
    QString HandleNo;
    QString HandleName;
    int HandleType = 0;
    bool operator==(const ExamineAction&) const = default;
};
using ExamineActionList = std::vector<ExamineAction>;

} // namespace orvia::approval
