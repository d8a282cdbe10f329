#pragma once
// The employees' education history.

#include "modules/organisation/archive/TPersonRecordForm.h"

namespace orvia::modules::organisation {

class TTAX003Form : public TPersonRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX003Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
