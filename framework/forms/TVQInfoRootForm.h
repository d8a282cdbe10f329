#pragma once
// The base of the message windows: a root form of their own, so that what
// they share has one place to go.

#include "framework/forms/TvqRootForm.h"

namespace orvia {

class TVQInfoRootForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQInfoRootForm(QWidget* parent = nullptr);
};

} // namespace orvia
