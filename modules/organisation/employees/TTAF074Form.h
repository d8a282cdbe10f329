#pragma once
// The HR edition of the employee settings: the same list and entry with the
// job number, identity card number, post and photo besides, and every
// communication kind (the home telephone too) as a column.

#include "modules/organisation/employees/TTAF074_ERPForm.h"

namespace orvia::modules::organisation {

class TTAF074Form : public TTAF074_ERPForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
