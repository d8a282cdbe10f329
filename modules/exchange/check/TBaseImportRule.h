#pragma once
// The rule a base record taken over from outside is saved by: the base
// kind's table with its key drawn from the kind's counter and the columns an
// import fills. One rule per record created.

#include "framework/forms/TRule.h"

namespace orvia::modules::exchange {

class TBaseImportRule : public TRule {
public:
    // The base kinds records are created for: companies, departments,
    // employees, outside units, projects, fund types, products and depots.
    static bool Supports(const QString& kind);

    TBaseImportRule(TADOConnection& connection, const QString& kind);
    TADODataSet& Master() { return m_master; }
    const QString& KeyField() const { return m_key; }
    const QString& NameField() const { return m_name; }
    QString GetBillNoField() override { return m_key; }

private:
    TADODataSet m_master;
    QString m_key, m_name;
};

} // namespace orvia::modules::exchange
