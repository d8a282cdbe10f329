#pragma once
// The item list of a dynamic report in a workbook, one sheet both ways: A1
// "报表项目名称" and B1 "级次", then one item a row, its name preceded by two
// blanks per indent step, its level beside it (may be empty on import). The
// list ends at the first row whose name cell is empty. An import replaces
// the report's items and drops their formulas in one transaction on the
// server, refused while statement figures exist; a refused or failed import
// keeps the former items.

#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::dynamic {

struct TExchangedItem {
    QString Name; // plain
    int Level = 1;
    int Indent = 0;
};

// Writes the .xlsx; raises "没有可导出的报表项目。" for no items (a single item without a name counts as none).
void ExportReportItems(const QString& fileName, std::vector<TExchangedItem> items);
// Reads the first sheet of a workbook (.xlsx or .xls); raises "报表项目格式错误。" unless A1 and B1 are the heads.
std::vector<TExchangedItem> ReadReportItems(const QString& fileName);
// Replaces the report's items by the workbook's ("DynamicReportImport;1").
void ImportReportItems(TADOConnection& connection, const QString& reportNo, const QString& fileName);

} // namespace orvia::modules::dynamic
