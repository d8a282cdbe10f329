#pragma once
// One-statement routines that module code shares, on the data module's DBConn
// unless a connection is given. Every value travels as a parameter (":name"
// marks in the text with their values beside it); there is no routine that
// takes a finished statement with values pasted in. Table and field names are
// checked as plain identifiers; condition texts come from program code.

#include "framework/data/bills/BillSql.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

class TADOConnection;
class TADODataSet;

using SqlArgs = bills::SqlArgs;

// The connection given, else DBConn; raises when there is neither.
TADOConnection& RoutineConnection(TADOConnection* connection = nullptr);

// Runs a statement (or a batch) with its parameters; true. Database errors reach
// the caller; the command is freed in every case.
bool ExecuteSQL(const QString& text, const SqlArgs& args = {}, TADOConnection* connection = nullptr);
inline bool ExecSQLText(const QString& text, const SqlArgs& args = {}) { return ExecuteSQL(text, args); }
// Binds the dataset to DBConn, closes it, sets the text and the parameters, opens it.
void OpenDataSetSQL(const QString& text, TADODataSet& dataSet, const SqlArgs& args = {});

// Whether a row exists in `source` (a table or view, or a select statement,
// which is then read as a derived table) where the condition holds.
bool ExistsRecord(const QString& source, const QString& condition, const SqlArgs& args = {},
                  const QString& field = QStringLiteral("*"));
bool ExistsRecordOn(TADOConnection& connection, const QString& source, const QString& condition,
                    const SqlArgs& args = {}, const QString& field = QStringLiteral("*"));
// Whether the table (or view) has the columns, all plain names: asked of the
// account set itself, so that names read from configuration reach SQL only
// when they are its own.
bool ColumnsExistOn(TADOConnection& connection, const QString& table, const QStringList& columns);
// Deletes the rows of the table where the condition holds; true.
bool DeleteWhere(const QString& table, const QString& condition, const SqlArgs& args = {});

// The program's product numbers as an SQL list of quoted texts, from the
// version value "VQPrdNo" ("R1,R2" gives 'R1','R2'; blank gives ' ').
QString GetProductNoList(const QString& vqPrdNo);
// The texts of an SQL list of quoted texts ('a','b''c' gives a and b'c).
QStringList QuotedListValues(const QString& list);
// The systems of the products (`SysNo` of TAF201) joined with ","; empty for an
// empty list or no row. The list is the program's own (GetProductNoList).
QString GetProductSysNoList(const QString& productList, TADOConnection* connection = nullptr);
// No object registers conditions; the bill forms rely on that answer.
inline bool HasRegisteredConditions(int /*objectNo*/) { return false; }
// The configuration text "ALLMIAN".
QString GetAllMainCfg();

// The employee's mobile number (the record of the short-message class); empty
// when he has none.
QString GetMobileMessageReg(const QString& manNo);
// Whether the configuration project is started; false when it is unknown.
bool IsCfgProjStarted(const QString& cfgProjNo);
// Takes back the current-account write-off of a bill ("CA_CancelVerify"):
// the kind goes to the procedure's first parameter, the number to its second.
void CancelExpenseVerify(const QString& blKindNo, const QString& blNo);
// The report items of user reports and statement templates whose formulas use
// the item (its number followed by an operator, ")" or a blank, or at the end
// of the formula), each as "report.item" in the order the formulas are read.
QStringList ReportItemFormulaUsers(const QString& reportProjNo, QStringList* itemNos = nullptr);
// Whether the report item may be deleted: true when no formula uses it;
// otherwise `confirm` is asked with the question and the list of the items
// whose formulas use it, and only on its yes those formulas are deleted.
bool DeleteReportItemFormulas(const QString& reportProjNo, const std::function<bool(const QString& question)>& confirm);

} // namespace orvia
