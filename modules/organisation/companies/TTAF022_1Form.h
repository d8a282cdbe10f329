#pragma once
// The opening-date form of one business area (or the tax rates) of the companies.

#include "modules/organisation/companies/TOpeningDateForm.h"

namespace orvia::modules::organisation {

class TTAF022_1Form : public TOpeningDateForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF022_1Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
