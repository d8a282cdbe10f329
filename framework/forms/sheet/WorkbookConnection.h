#pragma once
// Workbooks the user supplies, read through a connection as a local data
// source: OpenExcelConnection copies the workbook (.xlsx, .xls, or the SYLK
// files the grid exports save as .xls) into the temporary folder and connects
// the connection to the copy. The connection then names each sheet as a
// table ("Sheet1$") and opens "SELECT * FROM [Sheet1$]", the sheet's first
// row giving the column names (a column of numbers only is a number column,
// any other a text column). The copy is read in this process and never
// written; the caller removes it when done.
//
// ConvertToExcelWorkbook turns a file a spreadsheet program opens into a real
// .xlsx workbook of its first sheet under the same name, every cell in a
// 10-point font and every column as wide as its widest text, and shows it to
// the user in the desktop's program for workbooks.

#include <QString>

#include <functional>

namespace orvia {

class TADOConnection;

// True once connected; any failure raises "打开文件 <file> 出错！", a line
// break and the cause.
bool OpenExcelConnection(TADOConnection& connection, const QString& fileName, QString& copyName);
void ConvertToExcelWorkbook(const QString& fileName, bool deleteFirstColumn);
// What shows the converted workbook (the desktop's program by default; an
// empty one restores it). Tests put a recorder in.
using WorkbookOpener = std::function<void(const QString& fileName)>;
void SetWorkbookOpener(WorkbookOpener opener);

} // namespace orvia
