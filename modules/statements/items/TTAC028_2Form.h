#pragma once
// The balance sheet's items ("TAC028_2", object 2015).

#include "modules/statements/items/TFinaceReportSetForm.h"

namespace orvia::modules::statements {

class TTAC028_2Form : public TFinaceReportSetForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC028_2Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::statements
