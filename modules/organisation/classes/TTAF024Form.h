#pragma once
// The tree of company classes.

#include "modules/organisation/classes/TClassTreeForm.h"

namespace orvia::modules::organisation {

class TTAF024Form : public TClassTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF024Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::organisation
