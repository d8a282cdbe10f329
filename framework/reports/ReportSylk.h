#pragma once
// The export of a report page as SYLK text (saved under an ".xls" name):
// every visible row of the page's tree in display order, group rows as
// sub-totals and the root as the grand total, cells formatted by type.
// Failing to write raises ESheetError and leaves an older file as it was.

#include <QString>
#include <vector>

namespace orvia {

class TRecordNode;
class TReportData;
enum TFieldType : uint8_t;

struct TSylkColumn {
    QString FieldName;
    QString Caption;
    int Width = 10; // the display width of the column's field
};

// '0' text and integers, '1' float and money, '2' dates and date-times, '3' times.
char SylkTypeClass(TFieldType type);
QString SylkIndent(int count);
// Trimmed, line breaks as two blanks, ";" doubled, a blank for an empty text.
QString SylkText(const QString& text);

// The columns are the grid's visible ones in grid order; "Mark" is left out.
void ExportReportSylk(TReportData& data, const std::vector<TRecordNode*>& nodes, const std::vector<TSylkColumn>& columns,
                      const QString& fileName);

} // namespace orvia
