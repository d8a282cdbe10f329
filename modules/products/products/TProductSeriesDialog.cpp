/*
 * A small modal dialog holds one series lookup and leaves the writing to a callback that its
 * caller sets before running it.
 */
#include "modules/products/products/TProductSeriesDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::products {

TProductSeriesDialog::TProductSeriesDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PrdCatenaDialog"));
    setWindowTitle(QStringLiteral("商品系列设置"));
    resize(320, 200);
    auto* layout = new QFormLayout(ClientArea());
    cmbSeries = new TvqLookUpComboBox2(ClientArea());
    cmbSeries->setObjectName(QStringLiteral("cmbPrdCatena"));
    cmbSeries->setDispatchCode(QStringLiteral("TAF065_NoPath"));
    layout->addRow(QStringLiteral("商品系列："), cmbSeries);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The dialog accepts once Apply is set and returns true; a write that fails leaves it open
        // for another try or a cancel.
        if (Apply && Apply(cmbSeries->Value())) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

} // namespace orvia::modules::products
