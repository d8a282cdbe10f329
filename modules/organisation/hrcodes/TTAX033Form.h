#pragma once
// The HR code table of kinds of reward and punishment.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX033Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX033Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
