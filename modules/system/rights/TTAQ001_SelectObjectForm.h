#pragma once
// "选择对象" of the rights setting form: objects chosen by system, the tree
// limited to the branch of the system the form started on.

#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"

namespace orvia::modules::system {

class TTAQ001_SelectObjectForm : public TTAQ001_SelectHandlerObjectForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_SelectObjectForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::system
