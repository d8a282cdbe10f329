#pragma once
// Editions of a bill's detail rows: before a change to the rows is applied the
// current rows are stored as a numbered edition (head in TAS097, one record per
// row and field in TAS098), so that earlier states can be listed, shown,
// audited and withdrawn. Also the marks (TAF342) of bills whose follow-up save
// steps have not completed. Values always travel as parameters.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/DateTime.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>

namespace orvia::bills {

int GetNextEditionSn(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection);
// Stores the rows (a dataset of "RowNo", "FieldName", "FieldValue") as the next
// edition; the number is taken in the insert itself. Rows with a null value are
// not stored. The caller runs it inside its own transaction.
void SaveEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                 TDataSet& rows, const DateTime& putInTime, const QString& putInManNo, const QString& editionExp);
bool DeleteEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                   int editionSn);
// editionSn empty: every edition of the bill and table.
void OpenEditionList(TADODataSet& dataSet, const QString& blKindNo, const QString& blNo, TADOConnection& connection,
                     const QString& editionSn, const QString& tableMark);
void OpenEditionRows(TADODataSet& dataSet, const QString& blKindNo, const QString& blNo, TADOConnection& connection,
                     int editionSn, const QString& tableMark);
// Audits (auditState 1) or cancels the audit of the newest edition through
// the server ("AuditBillEdition;1"): the auditor and time are the request's
// operator and the server's clock, whatever is passed; raises when the
// edition is not the newest or not in the state the call expects.
bool AuditEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                  const QString& auditTime, const QString& auditManNo, int auditState, int editionSn);

// One record per source row and field of fieldList; "RowNo" is the source's
// rowNoField, or the row's position from 1 when rowNoField is empty.
void DataSetToEditionRows(const QStringList& fieldList, TDataSet& source, TClientDataSet& target,
                          const QString& rowNoField = QString());
// Back into rows: one target row per "RowNo" (as text), each named field set from its text.
void EditionRowsToDataSet(TDataSet& source, TClientDataSet& target);

void InsertBillMark(const QString& blKindNo, const QString& blNo, TADOConnection& connection);
void DeleteBillMark(const QString& blKindNo, const QString& blNo, TADOConnection& connection);
void OpenBillMarks(TADOConnection& connection, TADODataSet& dataSet);

} // namespace orvia::bills
