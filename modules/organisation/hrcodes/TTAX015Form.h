#pragma once
// The HR code table of levels.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX015Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX015Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
