#pragma once
// The query panel of the equipment ledger. A serial number typed alone
// decides; otherwise every set control narrows the registrations: the
// customer's classes and the customer, the registration days and registrar,
// the lines' equipment classes and products, one line within the warranty
// days given, in or out of warranty today, who installed it, whether its
// installation bill came back, and the remark. Typed text is matched as itself.

#include "framework/data/rights/TSqlCondition.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <array>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvia {
class TADOConnection;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TLedgerQuery {
public:
    TLedgerQuery(QWidget& panel, TADOConnection* connection);

    // The condition on VBD007; raises when a day range ends before it starts.
    TSqlCondition Condition(TADOConnection* connection) const;
    void FillTrees(TADOConnection* connection);

    QLineEdit *ListNo = nullptr, *Memo = nullptr;
    TSigleNaviTreeView *CustomerClasses = nullptr, *EquipmentClasses = nullptr;
    TvqLookUpComboBox2 *Customer = nullptr, *RegMan = nullptr, *Equipment = nullptr, *Installer = nullptr;
    purchasing::TDayRangeEdits RegDays, WarrantyStart, WarrantyEnd;
    // "全部" first: 保修期 (保修期内, 保修期外) and 调试单回否 (已回, 未回).
    std::array<QRadioButton*, 3> InWarranty{}, Returned{};
};

} // namespace orvia::modules::projects
