#pragma once
// A lookup of a form's record limited to the rows of one major kind (those
// whose NoPath lies under the kind's root); no kind: every row.

#include <QString>

class QWidget;

namespace orvia::modules::contracts {

void LimitChoiceToMajorKind(QWidget* lookup, const QString& kind);

} // namespace orvia::modules::contracts
