#pragma once
// The save of a data source of a statement item: the item, a subject and a
// formula given; a pair of item and subject linked once (the database keeps
// it so too); the item a leaf and no label, the subject a leaf. Its number
// is a running number of "TAC029".

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::statements {

class TTAC029Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("DataOriginNo"); }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::statements
