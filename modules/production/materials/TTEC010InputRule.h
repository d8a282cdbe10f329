#pragma once
// The rule of the production scrap bill (kind TEC010): lines taken from an
// issue's or a return's lines scrap at most what of each is left (counted on
// the source line by increments inside the save and checked there), valued
// by the server; no stock moves.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEC010InputRule : public TProductionRule {
public:
    TTEC010InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void writeBackSource();
    void queueChecks();
};

} // namespace orvia::modules::production
