#pragma once
// The save of one employee-unit link: employee, department and start are
// required. Links made outside the form (the information window, the
// assignment dialog) are written here as well, so every row carries its
// number, the employee's department, its start and who entered it.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/DateTime.h"

#include <QStringList>

namespace orvia::modules::customers {

class TTAD006Rule : public TDescribedRule {
public:
    // The links are numbered by whole numbers of the counter "TAD006", as every writer of links numbers them.
    TTAD006Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }

    // Links the employee to each unit that has no link to him yet, in one
    // operation (append on the link table); answers how many were added.
    static int LinkUnits(TADOConnection& connection, const QString& empNo, const QStringList& units, const QString& handlerNo);
    // Removes the employee's links to the units, in one operation (delete).
    static void UnlinkUnits(TADOConnection& connection, const QString& empNo, const QStringList& units);
    // Removes the links to `unlinked` and adds those to `linked` in one transaction, each part under its own
    // operation (delete, append); answers how many were added.
    static int AssignUnits(TADOConnection& connection, const QString& empNo, const QStringList& linked, const QStringList& unlinked,
                           const QString& handlerNo);
    // "从销货单中自动生成": links each salesman to the external units he
    // delivered to on the days from..to that he has no link to yet, on the
    // server in one transaction; answers how many were made.
    static int ImportFromSalesDeliveries(TADOConnection& connection, const DateTime& from, const DateTime& to);
    // The employee's current department (empty when he has none).
    static QString DepartmentOf(TADOConnection& connection, const QString& empNo);

protected:
    void AppendSave() override;
    void EditSave() override;
};

} // namespace orvia::modules::customers
