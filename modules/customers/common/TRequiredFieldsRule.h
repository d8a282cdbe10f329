#pragma once
// The rule of a small code table: the described form's saves, and an append
// or modify refused while one of the record's required fields is empty.

#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::customers {

class TRequiredFieldsRule : public TDescribedRule {
public:
    // `required`: the master's required fields as a comma list.
    TRequiredFieldsRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                        QString required)
        : TDescribedRule(connection, descriptor, master, nullptr, list), m_billNoField(descriptor.BillNoField), m_required(std::move(required))
    {
    }
    QString GetBillNoField() override { return m_billNoField; }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, m_required);
        TDescribedRule::BeforeSave();
    }

private:
    QString m_billNoField, m_required;
};

} // namespace orvia::modules::customers
