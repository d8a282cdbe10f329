#pragma once
// The rule of the dated change bills of asset units (原值调整 "TCD010",
// 累计折旧调整 "TCD012"): a company, a change day no later than the server's
// clock and one row per unit with its increase. The rows are only stored: a
// unit's figures at a day read them (database/procedures/assets). The server
// checks the saved bill in its batch: the day within the open months of the
// books, the units the company's and not disposed of, and the figures after
// the change within their limits; a bill of a closed month stays as it is.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::assets {

class TAssetChangeRule : public TDescribedRule {
public:
    TAssetChangeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueCheck(int mode);
};

} // namespace orvia::modules::assets
