#pragma once
// The employees' basic information: sex, birth, marriage, origins, nation,
// political status, education, religion and blood type.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTDB001Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDB001Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
