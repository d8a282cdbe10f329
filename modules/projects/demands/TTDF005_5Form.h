#pragma once
// "无报修客户查询": the customers of the equipment ledger not heard of for a
// while — whose last service demand and last return visit both lie more than
// so many days (or years) back, or who have neither — with the number of
// their serial-numbered units, and below the units of the chosen customer
// with how often each was serviced. It reads only.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QComboBox;
class QSpinBox;

namespace orvia::modules::projects {

class TTDF005_5Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_5Form(TADOConnection& connection, QWidget* parent = nullptr);
    // "无报修记录:" so many "天" or "年" "以上" (0: every customer of the ledger).
    QSpinBox* Quiet = nullptr;
    QComboBox* QuietUnit = nullptr;
    TADODataSet Customers, Units;
    // "查询": the customers, then the units of the current one.
    void Query();
    void LoadUnits();

private:
    TADOConnection& m_connection;
    QString m_unitsOf;
    bool m_querying = false;
};

} // namespace orvia::modules::projects
