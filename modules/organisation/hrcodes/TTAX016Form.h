#pragma once
// The HR code table of education types.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX016Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX016Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
