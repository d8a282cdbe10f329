#pragma once
// "按供应商补货": the products a supplier offers (its catalogue, TAF090) with
// the price, the economic batch and how much of each all plans hold of it
// from that supplier, most planned first; a quantity to plan per product
// (1 to start with) can be typed before it is ticked into the new plan.

#include "modules/purchasing/picking/TReplenishDialog.h"

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::purchasing {

class TTBA013_SplQueryForm : public TReplenishDialog {
    Q_OBJECT
public:
    TTBA013_SplQueryForm(TADOConnection& connection, QWidget* parent);

    TvqLookUpComboBox2* SplNo;

protected:
    void FormCreate() override;
    TSqlCondition Statement(bool empty) override;
    void RowsRead() override;
};

} // namespace orvia::modules::purchasing
