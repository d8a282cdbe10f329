#pragma once
// "信誉金": the credit standings a delivery's customer may buy on, or those a
// saved delivery uses, each with the departments it is limited to, and the
// customer's credit position beside them; "确定" takes the current one (only
// when offered for a choice). "查看销货单" lists the deliveries charged to the
// current standing.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

#include <functional>

namespace orvia {
class TADOConnection;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::sales_deliveries {

class TCustomerCreditPanel;

class TCreditStandingDialog : public TvqDialog {
    Q_OBJECT
public:
    TCreditStandingDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // The standings of these numbers of the customer; `choosing` offers "确定".
    void ShowStandings(const QStringList& standingNos, const QString& customer, bool choosing);
    // The standing of the current row ("" none).
    QString CurrentStanding() const;
    // The deliveries charged to the current standing, in their own window (tests answer it; none: modal).
    void ShowDeliveries();
    std::function<int(TvqDialog&)> runDeliveries;

    TADODataSet Standings, Deliveries;
    TDBGrid* Grid() const { return m_grid; }
    TCustomerCreditPanel* Panel() const { return m_panel; }

private:
    void fillDepartmentNames();
    void showCurrentTerms();

    TADOConnection& m_connection;
    TDBGrid* m_grid = nullptr;
    TCustomerCreditPanel* m_panel = nullptr;
    QPushButton* m_ok = nullptr;
    TvqDialog* m_deliveriesWindow = nullptr;
    Event<TDataSet&>::Connection m_scrollLink;
};

} // namespace orvia::modules::sales_deliveries
