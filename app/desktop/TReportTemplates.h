#pragma once
// The users' report layouts offered to the operator as menu entries: each
// report's layouts follow it in their list order.

#include "framework/controls/TMenuModule.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orvia {

class TADOConnection;

class TReportTemplates {
public:
    void Load(TADOConnection& connection, const QString& employeeNo);
    // The entries with every report's templates after it (kind 5, the report's right).
    std::vector<TMenuEntry> WithTemplates(const std::vector<TMenuEntry>& entries) const;
    bool Loaded() const { return m_loaded; }

private:
    struct Template {
        QString No, Name;
    };
    QHash<int, std::vector<Template>> m_byReport;
    bool m_loaded = false;
};

} // namespace orvia
