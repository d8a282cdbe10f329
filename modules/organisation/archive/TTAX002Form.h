#pragma once
// The employees' work history.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX002Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX002Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
