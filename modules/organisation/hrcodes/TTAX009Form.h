#pragma once
// The HR code table of duty types.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX009Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX009Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
