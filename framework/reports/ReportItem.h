#pragma once
// The item tree of an item report (a statement of numbered, named items such
// as balance-sheet lines): each item is fed by a data origin or is the signed
// sum of its child items, and writes one row with its values per period
// column into the report's row dataset. An item with children is a group of
// the pager; an item without is a detail row (level 100).

#include "framework/reports/DateColumns.h"
#include "framework/reports/RecordNode.h"

namespace orvia {

class TReportItem : public TGroupNode {
public:
    TReportItem();

    // 1: the balance layout (four values per period); else the plain one.
    int Mode = 0;
    QString ReportItemNo;
    QString ReportItemName;
    // Indentation of the caption, two blanks a step.
    int SpaceLevel = 0;
    // How the item's values enter its parent's (1 or -1).
    int Direction = 1;
    TDataOrigin* Origin = nullptr;
    TDataOrigins* Origins = nullptr;

    bool IsGroup() const override { return HasChildren(); }
    // 100 without children, else the number of ancestors (the root 0).
    int GetLevel() const override;
    // An item numbered by an integer (or not numbered) adds its children up and keeps running totals.
    bool IsNumeric() const;
    TReportItem* ChildItem(int i) const { return static_cast<TReportItem*>(Child(i)); }
    // Frees the subtree (before it is loaded again).
    void ClearChildren() { takeChildren(); }

    // The subtree from the item query (columns: number, name, parent number
    // (null or empty: a top item), direction, indentation); rows of one parent
    // become its children in reverse order. The number of children.
    int LoadChildren(TDataSet& items);
    // Links the subtree to the origins by the origin query (columns: item
    // number, origin number, ...): an item's first row names its origin.
    int MatchOrigins(TDataSet& origins);
    Variant GetValue(int i) const;
    // Value i whole (part 0), only where positive (1) or only where negative (2);
    // the sign is taken at the origins, before the directions.
    Variant GetPartValue(int i, int part) const;
    // Writes the item's row (not the root's) and then its subtree's:
    // mark, number, parent number, level, caption, then the values.
    void CalcItem(TDataSet& rows);
    void CalcItemBalance(TDataSet& rows);

private:
    void appendFixedColumns(TDataSet& rows);
    void loadChildren(const std::vector<std::vector<Variant>>& rows);
    void matchOrigins(const QHash<QString, int>& firstOrigin);
};

} // namespace orvia
