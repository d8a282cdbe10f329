#pragma once
// "产品说明": the description of the account set's product (the product of
// its menu configuration "A.B.C.E菜单"), read-only. A configuration that
// names no product, or more than one, leaves the window empty.

#include "framework/forms/TvqDialog.h"

class QTextEdit;

namespace orvia {

class TvqDM;

class TVqViewPrdDescrDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVqViewPrdDescrDialog(QWidget* parent = nullptr);

    // Reads the description through the data module and the service's product list.
    void LoadDescription(TvqDM& dm);
    QString Description() const;

    QTextEdit* RichEditDecr;
};

} // namespace orvia
