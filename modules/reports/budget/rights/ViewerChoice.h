#pragma once
// The multiple choices of the rights windows, on the pick engine: operators
// ("TVQEmpMutiSel" over the operators with their codes and names) and
// reports ("TTAF220_SelectReportFrm"). The preset IDs go in, the chosen IDs
// come out, nothing when the choice is cancelled.

#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {
class TvqRootForm;
}

namespace orvia::modules::budget {

using ListChoice = std::function<std::optional<QStringList>(const QStringList& preset)>;

ListChoice ViewerChoice(TvqRootForm* owner, const QString& caption);
ListChoice ReportListChoice(TvqRootForm* owner, const QString& caption);

} // namespace orvia::modules::budget
