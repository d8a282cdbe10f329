#pragma once
// The tree of department classes.

#include "modules/organisation/classes/TClassTreeForm.h"

namespace orvia::modules::organisation {

class TTAF028Form : public TClassTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF028Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
