#pragma once
// The income statement's items ("TAC028", object 2013).

#include "modules/statements/items/TFinaceReportSetForm.h"

namespace orvia::modules::statements {

class TTAC028Form : public TFinaceReportSetForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC028Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::statements
