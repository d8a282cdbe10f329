#pragma once
// "设备明细" of the registration: while a bill is entered, its equipment-class
// rows (the rows the rule also keeps as equipment rows), with their equipment
// model and remark to type and the claim's configuration; below the list, the
// equipment rows stored for the list's current bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <vector>

class QWidget;

namespace orvia {
class TDBGrid;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003FrmEx;

class TRegistrationEquipmentPages {
public:
    explicit TRegistrationEquipmentPages(TTCD003FrmEx& form);
    ~TRegistrationEquipmentPages();

    // The bill's own rows, of equipment-class codes only: the same rows as the bill's grid.
    TADODataSet datasetTCF002;
    QWidget* InputPage = nullptr;
    TDBGrid* InputGrid = nullptr;
    // The stored equipment rows of the list's current bill.
    TADODataSet datasetTCF002Result;
    TDBGrid* ResultGrid = nullptr;
    // The input page is built again from the bill's rows (entering it does so).
    void RebuildInput();
    void LoadResult();

private:
    TTCD003FrmEx& m_form;
    std::vector<Event<TDataSet&>::Connection> m_links;
};

} // namespace orvia::modules::assets
