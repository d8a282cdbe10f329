#pragma once
// The tree of employee classes.

#include "modules/organisation/classes/TClassTreeForm.h"

namespace orvia::modules::organisation {

class TTAF026Form : public TClassTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF026Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
