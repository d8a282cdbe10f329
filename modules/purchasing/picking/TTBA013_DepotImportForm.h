#pragma once
// "按库存量补货": the bought (not home-made) products of a company whose
// stock, with what is on its way and, when ticked, what requisitions and
// plans still wait for, falls short of the product's minimum; the shortfall,
// rounded to whole, is what the new plan buys of each ticked product.

#include "modules/purchasing/picking/TReplenishDialog.h"

class QCheckBox;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::purchasing {

class TTBA013_DepotImportForm : public TReplenishDialog {
    Q_OBJECT
public:
    TTBA013_DepotImportForm(TADOConnection& connection, QWidget* parent);

    TvqLookUpComboBox2 *ComBox, *StockClsNoCombox;
    QCheckBox *JHCheckbox, *CGCheckBox;
    // The company chosen, empty for all.
    QString ChosenCompany() const;

protected:
    void FormCreate() override;
    TSqlCondition Statement(bool empty) override;
    void RowsRead() override;
    void TicksChanged() override;
};

} // namespace orvia::modules::purchasing
