#pragma once
// The HR code table of political status.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX012Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX012Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
