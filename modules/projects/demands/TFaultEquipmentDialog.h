#pragma once
// "选择故障设备": the units of the equipment ledger a service demand or
// installation bill may name. It offers the units in use of the chosen
// customer, products or serial text that no other open demand holds, and
// always the units the record names already, those checked. The class tree
// holds the candidates' classes; a class chosen shows its units alone, and
// only those shown are taken. "确定" takes the checked units, all of one
// customer; "取消" leaves the record's rows as they were. "设备登记"
// registers new equipment for the customer; a unit with services shows its
// history on a double click.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <vector>

#include <functional>

class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TFaultEquipmentDialog : public TvqDialog {
    Q_OBJECT
public:
    // The record's number (its own rows are not held "by another demand"), customer and units.
    TFaultEquipmentDialog(TADOConnection& connection, const QString& projNo, const QString& customer, const QStringList& units,
                          QWidget* parent = nullptr);
    TvqLookUpComboBox2 *Customer = nullptr, *Products = nullptr;
    QLineEdit* Serial = nullptr;
    // "全部" and the classes on the candidates' class paths.
    QTreeWidget* Classes = nullptr;
    // "当前分类所属客户:" with the current candidate's customer.
    QLabel* UnitCustomer = nullptr;
    // Shows the candidates of the class (all for "-1").
    void ChooseClass(const QString& classNo);
    // "设备登记": a new registration for the chosen customer, then the candidates again.
    void RegisterEquipment();
    std::function<int(class TTBD007Form&)> RunLedgerForm;
    // The current candidate's service history, when it has one.
    void ShowServices();
    std::function<int(class TTBD007_EquipmentServerForm&)> RunServices;
    // The candidates, each with its Checked mark (1 checked); only the mark is typed.
    TADODataSet Candidates;
    void LoadCandidates();
    // Checks or unchecks the candidate of a system number.
    bool Check(const QString& systemNo, bool checked = true);

    struct Unit {
        QString systemNo, kind, product, serial, customer, usedDept, usedMan;
    };
    // After "确定": the checked units, in the list's order.
    std::vector<Unit> Selected;
    void Confirm();

    TDBGrid* Grid() const { return m_grid; }

private:
    void fillClasses();
    void showUnitCustomer();
    TADOConnection& m_connection;
    QString m_projNo;
    QStringList m_units;
    QString m_class;
    TDBGrid* m_grid = nullptr;
    QTimer* m_customerPause = nullptr;
};

} // namespace orvia::modules::projects
