#pragma once
// The title kinds the employees' title records name.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX008Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX008Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
