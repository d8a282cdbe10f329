#pragma once
// The HR code table of nations.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX011Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX011Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
