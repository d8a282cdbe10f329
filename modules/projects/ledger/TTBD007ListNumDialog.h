#pragma once
// "序列号编辑界面": the serial numbers of a saved line's units changed without
// editing the registration. A number another unit carries (of this ledger,
// also one given in this dialog) is refused naming the customer using it and
// emptied; 确定 closes only when the last number typed could stand. The
// ledger form writes the numbers once the dialog closes with OK.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QHash>

class QLineEdit;
class QPlainTextEdit;

namespace orvia {
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::projects {

class TTBD007ListNumDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBD007ListNumDialog(QWidget* parent = nullptr);
    ~TTBD007ListNumDialog() override;

    // What the ledger hands in before showing it.
    QString EquipmentRegNo, EquipmentName, UserName;
    int RowMark = 0;
    // Reads the line's units and who else holds which number.
    void Prepare(TADOConnection& connection);
    // The units as changed, for the save (a JSON list); empty when nothing changed.
    QString Typed();
    // 确定: the pending number is checked; true when the dialog may close.
    bool Confirm();

    TADODataSet Units;
    TDBGrid* Grid = nullptr;
    QLineEdit* EquipmentBox = nullptr;
    QLineEdit* CountBox = nullptr;
    QPlainTextEdit* ConfigBox = nullptr;

private:
    // Before a unit posts: its old number is free again; a number another holds is refused and emptied.
    void checkUnit(TDataSet& units);
    struct Holder {
        QString sysNo, customer;
    };
    QHash<QString, Holder> m_holders; // serial number → the unit holding it
    QHash<QString, QString> m_opened;  // system number → its values when read
    bool m_mayClose = true;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::projects
