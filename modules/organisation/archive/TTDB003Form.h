#pragma once
// The employees' social relations.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTDB003Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDB003Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
