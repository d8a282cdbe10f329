#pragma once
// The HR code table of religions.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX013Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX013Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
