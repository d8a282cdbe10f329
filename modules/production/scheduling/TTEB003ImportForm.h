#pragma once
// "选择生产订单": the production orders in force, active and open that still
// have a line not fully scheduled, and below the current order those lines;
// one line is ticked at a time, and it becomes the new scheduling bill's
// order line with what of it is not yet scheduled. A typed number alone
// decides the query; otherwise the company, the department (with those below
// it) and the order dates narrow it, within the operator's rights.

#include "modules/production/materials/TSourceBillImportDlg.h"

#include <functional>

namespace orvia {
class TDateEdit;
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::production {

class TTEB003ImportForm : public TSourceBillImportDlg {
    Q_OBJECT
public:
    explicit TTEB003ImportForm(QWidget* parent = nullptr);

    TDateEdit *OrderDtFrom = nullptr, *OrderDtTo = nullptr;
    TvqLookUpComboBox2* ComNo = nullptr;
    TvqLookUpTreeView* DeptNo = nullptr;
    void PrepareImport() override;
    // What a click in the tick column of the current line does: it alone is ticked, or it is unticked.
    void ClickTick();
    // The chosen line into the bill (order number, the line's row mark); false when refused (the reason shown).
    std::function<bool(const QString& orderNo, int rowMark)> CopyOrderLine;

protected:
    TSqlCondition GetWhereParams() override;
    int ShowConditionDialog() override;
    void DoImportMaster() override;

private:
    TTreeSqlSource* m_departments = nullptr;
};

} // namespace orvia::modules::production
