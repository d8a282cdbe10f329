#pragma once
// The employees' titles held.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX004Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX004Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
