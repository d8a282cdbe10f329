#pragma once
// "选择故障设备": the units of the equipment ledger a service demand or
// installation bill may name. It offers the units in use of the chosen
// customer (or those whose serial number holds the typed text) that no other
// open demand holds, and always the units the record names already, those
// checked. "确定" takes the checked units, all of one customer; "取消" leaves
// the record's rows as they were.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <vector>

class QLineEdit;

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
    TvqLookUpComboBox2* Customer = nullptr;
    QLineEdit* Serial = nullptr;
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

private:
    TADOConnection& m_connection;
    QString m_projNo;
    QStringList m_units;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::projects
