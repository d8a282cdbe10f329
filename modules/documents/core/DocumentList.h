#pragma once
// The documents an operator sees, with his marks: "B0" for those he keeps
// among his frequently used ones (ImportantKindNo), "A0" for those he still
// has to read (ReadKindNo). Every value is a parameter.
//
// He sees, of the kinds in use: what he published; published documents for
// everybody; published documents whose readers name him or a department on
// the path of his department; shared or published documents of the kinds he
// manages. Who manages every kind sees every shared or published document
// and his own.

#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/DocumentQuery.h"
#include "modules/documents/core/TDocumentRule.h"

namespace orvia::modules::documents {

struct DocListQuery {
    QString text;
    bills::SqlArgs args;
};

struct DocViewer {
    QString handlerNo;
    QStringList deptPath; // his department and those above it
    DocRights rights;
};

// The departments on the path of the employee's department (his first active one).
QStringList EmployeeDeptPath(TADOConnection& connection, const QString& empNo);

// An empty kind lists every kind; a query's condition narrows what he sees.
// The title a document is known by to the operator: the value of the
// information field his display-title setting names for the document's
// format, else its own title.
QString DocDisplayTitle(TADOConnection& connection, const QString& docId, const QString& empNo);

DocListQuery BuildDocListQuery(const DocViewer& viewer, const QString& kindNo, const DocCondition& query = {});

} // namespace orvia::modules::documents
