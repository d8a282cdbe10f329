#pragma once
// The attributes of a dynamic report's items as the attributes dialog edits
// them: their order (an item moved from one position to another shifts the
// items between), level and indent, label item (文本), the first row of a
// column-split print (折行, one item at most) and whether it is printed.
// Refused changes name their reason and leave the rows as they were.
//
//     TReportItemAttributes items;
//     items.Rows = ...;            // positions 1..n
//     items.Move(5, 2);            // 2, 3, 4 become 3, 4, 5
//     items.Lines();               // what "DynamicReportAttributes;1" writes

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::dynamic {

class TReportItemAttributes {
public:
    struct Row {
        QString ReportProjNo;
        QString Name; // plain
        int Level = 1;
        int Indent = 0; // ProjEnterQuan
        bool TextMark = false;
        bool FoldRowMark = false;
        bool Printed = true; // the inverse of NOPrintMark
        bool HasExpression = false;
        int ListSn = 0; // 1..n in the grid
    };
    std::vector<Row> Rows;

    // The row at grid position `at` (1..n); null outside.
    Row* At(int at);
    // The item at position `from` takes position `to`; the others between shift by one. Sorted by position after.
    void Move(int from, int to);
    // A level for the ticked items (or, with none ticked, the item at `current`): the indent follows.
    // The message refusing the entry, nullopt when applied.
    std::optional<QString> ApplyLevel(const QString& entry, const QSet<QString>& ticked, int current);
    // The changes of the three marks; each answers the refusal, nullopt when done.
    std::optional<QString> SetTextMark(int at, bool on);
    std::optional<QString> SetFoldRowMark(int at, bool on);
    std::optional<QString> SetPrinted(int at, bool on);
    // The name as the grid shows it: two blanks per indent step.
    static QString Indented(const Row& row) { return QString(row.Indent * 2, u' ') + row.Name.trimmed(); }
    // One line per item in grid order, positions from 0: number, position, level, indent, 文本, 折行, 不打印.
    QString Lines() const;

private:
    void sort();
};

} // namespace orvia::modules::dynamic
