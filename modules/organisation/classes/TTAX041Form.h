#pragma once
// The tree of duty classes.

#include "modules/organisation/classes/TClassTreeForm.h"

namespace orvia::modules::organisation {

class TTAX041Form : public TClassTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX041Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
