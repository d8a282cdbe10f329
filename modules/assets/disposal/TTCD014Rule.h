#pragma once
// The rule of the asset disposal bill (kind "TCD014"): a company disposes of
// units of its register on a day no later than the server's clock, each for an
// amount not below zero. The server takes the units for the bill in the
// save's batch (and gives them back before a change or with the delete): a
// unit registered after the day, issued, on the bill twice or held by another
// disposal is refused there, as is a day outside the open fixed-asset months.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::assets {

class TTCD014Rule : public TDescribedRule {
public:
    TTCD014Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& Master() const;
    TADODataSet& Rows() const;
    void claim(bool release);
};

using TTCD014_1Rule = TTCD014Rule;

} // namespace orvia::modules::assets
