#pragma once
// The rules of the equipment issue ("TCD007") and return ("TCD007_2") bills:
// one employee of a company and the pieces handed to or back from them.
// The server tests each save in its batch: every piece exists and is not
// disposed, is free when issued and held by the bill's employee when
// returned, and a bill whose pieces moved on later stays as it is; the
// pieces' use state follows their latest movement in the same transaction.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::assets {

class TTCD007Rule : public TDescribedRule {
public:
    TTCD007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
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

using TTCD007_2Rule = TTCD007Rule;

} // namespace orvia::modules::assets
