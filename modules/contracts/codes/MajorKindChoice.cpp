#include "modules/contracts/codes/MajorKindChoice.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/contracts/codes/ContractMajorKind.h"

namespace orvia::modules::contracts {

void LimitChoiceToMajorKind(QWidget* lookup, const QString& kind)
{
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(lookup);
    if (!combo) return;
    // The pattern is made from a checked kind only: it holds no typed text.
    const QString pattern = MajorKindPathPattern(kind);
    combo->SetFilter(pattern.isEmpty() ? QString() : QStringLiteral("NoPath LIKE '%1'").arg(pattern));
    combo->SetFiltered(!pattern.isEmpty());
}

} // namespace orvia::modules::contracts
