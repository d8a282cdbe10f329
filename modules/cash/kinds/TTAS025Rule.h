#pragma once
// The save of a receipt and payment kind: name and short name required; the
// current-account mark of kind "4" refused here and again by the server inside
// the save ("CheckGathPayKind;1"), whatever the form let through.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

class TTAS025Rule : public TDescribedRule {
public:
    TTAS025Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TDescribedRule(connection, descriptor, master, detail, list)
    {
        SetBlKindNo(QStringLiteral("TAS025"));
    }
    QString GetBillNoField() override { return QStringLiteral("GathPayKindNo"); }
    // Why the kind may not carry its mark, empty when it may.
    static QString MarkRefusal(const QString& kindNo, const QString& kindName, bool caMark);

protected:
    void BeforeSave() override;
    void AfterEditPost() override;
};

} // namespace orvia::modules::cash
