#pragma once
// The employees' duties held.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX005Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX005Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
