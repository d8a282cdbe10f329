#pragma once
// "会计科目关联费用科目": the first-level expense subjects in use that an
// accounting subject is linked to, moved between the two lists and written
// on "确定" under the chart's modify operation.

#include "modules/expenses/settings/TRelevancyForm.h"

namespace orvia::modules::ledger {

class TTAF134RelevancyForm : public expenses::settings::TRelevancyForm {
    Q_OBJECT
public:
    TTAF134RelevancyForm(TADOConnection& connection, int objectNo, const QString& subjectNo, QWidget* parent = nullptr);
};

} // namespace orvia::modules::ledger
