#pragma once
// The HR code table of education degrees.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX014Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX014Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
