#pragma once
// The employees' rewards and punishments.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTDB005Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDB005Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
