#pragma once
// "选择对象" for exactly one object: the candidates of the chosen system
// without ticks; a double click on one, or OK on the current one, chooses it.

#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"

namespace orvia::modules::system {

class TTAQ001_SelectHandlerObjectSingleForm : public TTAQ001_SelectHandlerObjectForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_SelectHandlerObjectSingleForm(QWidget* parent = nullptr);

    // The current candidate becomes the choice; none: nothing is chosen.
    bool Confirm() override;
};

} // namespace orvia::modules::system
