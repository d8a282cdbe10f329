#pragma once
// The HR code table of kinds of social relation.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX032Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX032Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
