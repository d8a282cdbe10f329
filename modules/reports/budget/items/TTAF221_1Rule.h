#pragma once
// The rule of a budget report's items (TAF221 rows): numbers "RN…" from the
// one "TAF221" sequence whichever window adds the item, so two windows never
// make the same number; a name of its own within the report; the place after
// the report's last item; the tree path through UpdateTreePath; the cell
// formulas of the budget layout (budget column COL1, execution column COL2)
// and the sub-report linked to an item. Every change of items or cells drops
// the report's calculation levels (TAF350) in the same transaction, so the
// next run orders its cells afresh.
//
// In structure-only mode (the set-up window of the report structure) a save
// writes the item alone: its row formula stays and no budget cell is written.

#include "framework/forms/TBillFormDescriptor.h"

#include <optional>

namespace orvia::modules::budget {

// Budget layout columns.
inline const QString BudgetColumn = QStringLiteral("COL1");
inline const QString ThirdColumn = QStringLiteral("COL3");
inline const QString ExecColumn = QStringLiteral("COL2");

struct ItemExpressions {
    QString exec, budget, row;
};

class TTAF221_1Rule : public TDescribedRule {
public:
    TTAF221_1Rule(TADOConnection& connection, TADODataSet* master, TADODataSet* list);
    static TBillFormDescriptor Describe();
    QString GetBillNoField() override { return QStringLiteral("ReportProjNo"); }

    QString ReportNo;
    bool IsRowFormulaItem = false;
    bool StructureOnly = false;
    QString SubReportNo;
    QString BudgetExpression;
    QString ExecExpression;

    int NextItemListSn(const QString& reportNo);
    void CheckItemNameUnique();
    ItemExpressions GetItemExpressions(const QString& reportNo, const QString& itemNo);
    QString GetSubReportOfItem(const QString& reportNo, const QString& itemNo);
    QString GetSubReports(const QString& reportNo);
    // The report's items under the root row "全部" ("-1"), by report, path and place.
    void OpenItemTree(const QString& reportNo, TADODataSet* dataSet);
    // Puts the item (with the items below it) under the new parent, none for the top, in one transaction;
    // a parent below the item itself is refused. Failures are raised.
    void MoveItem(const QString& itemNo, const std::optional<QString>& newParentNo);
    // The boxes of the batch entry grid (a boolean field per column number; SelAll ignored): true makes the cell
    // entered by hand ("DNP16", mark 3), false deletes its formula, no value leaves it. One transaction.
    void SetInputCells(TDataSet& grid);
    // The stored budget formula of a budget taken from another item: a bare item number means that item's budget cell.
    static QString BudgetCellFormula(const QString& expression);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TDataSet& master() const;
    QString rowReport() const;
    void afterPost();
    void writeBudgetCells(const QString& item);
};

} // namespace orvia::modules::budget
