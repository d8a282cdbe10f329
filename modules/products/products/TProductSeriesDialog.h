#pragma once
// "商品系列设置": the series the product form gives its chosen products; 确定
// hands it to the form, which writes it and closes the dialog when that worked.

#include "framework/forms/TvqDialog.h"

#include <functional>

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::products {

class TProductSeriesDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TProductSeriesDialog(QWidget* parent = nullptr);

    TvqLookUpComboBox2* cmbSeries = nullptr;
    // Writes the series; true when the dialog may close.
    std::function<bool(const QString& series)> Apply;
};

} // namespace orvia::modules::products
