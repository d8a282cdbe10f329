#pragma once
// The HR code table of posts.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX007Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX007Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
