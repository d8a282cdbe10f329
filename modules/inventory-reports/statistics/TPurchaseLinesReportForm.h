#pragma once
// What the reports of the receipt and purchase-return lines have alike: the
// party type and party, the supplier class tree (enabled while the type is
// the supplier) with the supplier class levels as group items, the contract
// number typed, and the lines joined to their class, department, supplier
// class and project levels.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TPurchaseLinesReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    using TStockStatisticsForm::TStockStatisticsForm;

    TvqLookUpComboBox2* qCust = nullptr;
    TRadioGroup* SquareManTypeNo = nullptr;
    TvqLookUpTreeView* QProviderCls = nullptr;
    QLineEdit* QContractNo = nullptr;

protected:
    // The kinds of levels the lines' query joins.
    static constexpr int ProductClassLevels = 1;
    static constexpr int SupplierClassLevels = 2;
    static constexpr int DepartmentLevels = 3;
    static constexpr int ProjectLevels = 4;

    // "结算人:" and its type; `classesFollowType`: the supplier class items
    // are offered only while the type is the supplier and another type
    // clears the tree's checks.
    void AddPartyConditions(bool classesFollowType);
    void AddContractCondition();
    // The supplier class items (hidden while they follow another type).
    void AddSupplierClassLevels(TSelectItems& items);
    void AddPartyTerms(ReportTerms& terms);
    void AddContractTerm(ReportTerms& terms);
    QString LinesSql(TSelectItems& items);

private:
    bool suppliersChosen() const;
    void partyTypeChanged();
    bool m_classesFollowType = true;
};

} // namespace orvia::modules::inventory_reports
