#pragma once
// The two workbooks laid out here rather than taken from a grid: the empty
// template of a data import (its column headings in row 1 of one or two
// sheets) and an accounting statement as it is printed (title, company and
// period, heads, the items in one or two parts with their amounts, the
// amount cells open to input on a protected sheet).
//
// A workbook is written beside its file and takes its place only when whole:
// a failed export keeps the old file.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;

// Row 1 of one sheet, or of two when both the second headings and name are
// given; font 12, framed, each column as wide as its heading.
void WriteImportTemplate(const QString& fileName, const QStringList& headings1, const QString& sheetName1,
                         const QStringList& headings2 = {}, const QString& sheetName2 = {});
// The template through the save window (one for the whole run); headings are
// comma texts ("a,b" or "a b"; "\"a b\"" keeps its blank). True when saved;
// an error is shown and gives false without the after-save window.
bool ExportToExcelApp(const QString& headings1, const QString& sheetName1, const QString& headings2, const QString& sheetName2,
                      const QString& defaultFileName, const QString& filter);

struct TStatementItem {
    QString No;
    QString Name;
    bool ColumnBreak = false; // the first item of the right-hand part
};

struct TStatementSheet {
    QString CompanyName;
    QString Year;  // "2024"
    QString Month; // "03"
    QString StatementNo;
    QString StatementName;
    std::vector<TStatementItem> Items;
    // An item's amount in a column, as text; "0.00" when the item has no row.
    std::function<QString(const QString& itemNo, const QString& column)> Value;
};

// The amount columns of the data: "2015" takes the year's beginning and the
// month, any other statement the month and the end.
QString StatementFirstColumn(const QString& statementNo, const QString& year, const QString& month);
QString StatementSecondColumn(const QString& statementNo, const QString& year, const QString& month);
// Raises Exception for a tree with more than one column break: its parts
// would be written over each other.
void WriteStatementWorkbook(const QString& fileName, const TStatementSheet& sheet);

// The value of the column in the data's row of the item ("ReportProjNo"), as
// text; "0.00" when there is none. Raises the field-not-found error of a
// missing column.
QString GetStatementValue(TDataSet& data, const QString& itemNo, const QString& column);
class TADOStoredProc;
// Opens "GetReportTreeEx;1" for a statement's number and its template's: the
// items of the statement in print order.
void OpenReportTree(TADOStoredProc& tree, TADOConnection& connection, const QString& statementNo, const QString& templateNo);
// The statement's items from "GetReportTreeEx;1" (statement and template
// number), its amounts from the data; errors leave to the caller. Shows
// "保存成功" and gives true once saved.
bool ExportStatementToExcel(TADOConnection& connection, const QString& companyName, const QString& year, const QString& month,
                            const QString& fileName, const QString& statementNo, const QString& templateNo,
                            const QString& statementName, TDataSet& data);

} // namespace orvia
