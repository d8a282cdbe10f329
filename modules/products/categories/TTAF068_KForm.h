#pragma once
// "品类设置": one category, or none, for many products at once. A chosen
// brand narrows the categories offered; 确定 asks before the product form
// writes the choice.

#include "framework/forms/TvqDialog.h"

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::products {

class TTAF068_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF068_KForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* ComboBoxPrd = nullptr;
    TvqLookUpComboBox2* cmbCategory = nullptr;
    // The chosen category's number (empty: none), valid after OK.
    QString Result;

    // The categories offered: those of the chosen brand, or all.
    void NarrowCategories();
    // 确定: the question, then OK with the result; No keeps the dialog.
    void Confirm();
};

} // namespace orvia::modules::products
