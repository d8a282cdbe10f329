#pragma once
// The items of a dynamic report as its editor holds them between saves: the
// rows in grid order (RowNo 1..n), each with its plain name, level, indent,
// marks and stored formula, and the numbers of the saved items removed since
// the last save. The checks a save runs first and the lines the server's
// save reads come from here.
//
//     TDefinitionItems items;
//     items.Insert(3);             // rows 3.. move down, the new row is 3
//     items.CheckItems();          // the refusal, nullopt when the rows may be saved
//     items.SaveLines();           // what "DynamicReportSave;1" reads

#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::dynamic {

struct TDefinitionItem {
    int RowNo = 0;
    int ListSn = 0;
    QString ReportProjNo; // empty until the server numbers a new item
    QString Name;         // plain (ReportProjName1)
    int Level = 1;
    int Indent = 0; // ProjEnterQuan
    bool TextMark = false;
    bool FoldRowMark = false;
    bool NOPrintMark = false;
    QString Expressions;
    // The name as the grid shows it: two blanks per indent step.
    QString Indented() const { return QString(Indent * 2, u' ') + Name; }
};

class TDefinitionItems {
public:
    std::vector<TDefinitionItem> Rows;
    // Quoted item numbers removed since the last save ('RN1','RN2').
    QString PendingDeletions;
    int HighestListSn = 0;

    // A new row at the end.
    TDefinitionItem& Append();
    // A new row at position `at` (1..n); the rows from there move down one.
    TDefinitionItem& Insert(int at);
    // Removes the row at `at` and remembers its saved item; with no rows left an empty one is appended.
    void Delete(int at);
    // RowNo 1..n in order.
    void Renumber();

    // The refusal of the report's name by its text alone (nullopt: acceptable).
    static std::optional<QString> CheckReportName(const QString& name);
    // A named duplicate or a formula without a name; nullopt when the rows may be saved.
    std::optional<QString> CheckItems() const;
    // The rows without a name are dropped (their saved items deleted with the save); the rest numbered 1..n.
    void DropUnnamed();
    // One line per row: number, name, level, indent, the three marks and the formula, tab-separated.
    QString SaveLines() const;

private:
    void remember(const QString& itemNo);
};

} // namespace orvia::modules::dynamic
