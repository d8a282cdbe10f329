#pragma once
// The employees' home addresses.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX018Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX018Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
