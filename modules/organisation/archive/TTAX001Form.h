#pragma once
// The employees' grade history.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX001Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX001Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
