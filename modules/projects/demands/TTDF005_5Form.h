#pragma once
// "无报修客户查询": the customers of the equipment ledger not heard of for a
// while — whose last service demand and last return visit both lie more than
// so many days (or years) back, or who have neither — with the number of
// their serial-numbered units, and below the units of the chosen customer
// with how often each was serviced. It reads only.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace orvia {
class TDialogFilterColumn;
class TDBGrid;
class TSigleNaviTreeView;
class TSqlCondition;
class TvqBaseCustDialog;
class TVQDataSetView;
} // namespace orvia

namespace orvia::modules::projects {

class TTBD007_EquipmentServerForm;

class TTDF005_5Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_5Form(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTDF005_5Form() override;
    // "客户分类:": only customers of the ticked classes (none ticked: all).
    TSigleNaviTreeView* CustomerClasses = nullptr;
    // "无报修记录:" so many "天" or "年" "以上" (0: every customer of the ledger).
    QSpinBox* Quiet = nullptr;
    QComboBox* QuietUnit = nullptr;
    QLabel* CustomerCount = nullptr;
    QPushButton *BtnCustomerInfo = nullptr, *BtnExport = nullptr;
    // The listed customers; the units of all of them, showing the current one's.
    TADODataSet Customers, Units;
    TDBGrid* UnitGrid() const { return m_unitGrid; }
    // "查询": the customers, then the units of the current one.
    void Query();
    // Shows the current customer's units.
    void LoadUnits();
    // The current unit's service history, when it was serviced at all.
    void ShowServices();
    // "客户信息": the addresses, departments and persons of the current unit's customer.
    void ShowCustomerInfo();
    // The units of every listed customer into a sheet; the list then shows the current one's again.
    void ExportUnits(const QString& fileName);
    TvqBaseCustDialog* CustomerInfo() const { return m_info; }
    TADODataSet Addresses, Departments, Persons;
    // Tests run the service history here instead of showing it modally.
    std::function<void(TTBD007_EquipmentServerForm&)> RunServices;
    // "显示列": the unit grid's columns chosen; confirmed, the operator's layout of the grid is kept.
    void ChooseUnitColumns();
    // Tests answer the chooser here; none: shown modally.
    std::function<int(TDialogFilterColumn&)> RunColumns;

private:
    // The customers asked for, as a query of their own (each use binds its own values).
    void quietCustomers(TSqlCondition& c) const;
    void refilterUnits();
    // Runs with the list showing every listed customer's units, then the current one's again.
    void everyListedUnit(const std::function<void()>& run);
    TADOConnection& m_connection;
    TDBGrid* m_unitGrid = nullptr;
    QString m_unitsOf;
    bool m_querying = false;
    TTBD007_EquipmentServerForm* m_services = nullptr;
    TvqBaseCustDialog* m_info = nullptr;
    TVQDataSetView* m_infoView = nullptr;
};

} // namespace orvia::modules::projects
