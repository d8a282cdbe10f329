#pragma once
// The rule of the storage-place move (kind TBA015): company, department,
// store keeper, depot and business type, and lines each with a product, its
// unit, the place it leaves, the place it enters (another one) and a
// quantity. A new or changed line makes its move-in place the product's place
// in the depot, in the save's transaction; a delete leaves the places alone.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA015Rule : public TPurchaseBillRule {
public:
    TTBA015Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override { saveProductPlaces(); }
    void BeforeEditPost() override { saveProductPlaces(); }

private:
    // Refuses a line whose goods would enter the place they leave.
    void checkSamePlace();
    void saveProductPlaces();
};

} // namespace orvia::modules::purchasing
