#pragma once
// "设备编码设置": the equipment numbers of a set of pieces, each compared with
// the numbers of every registered piece (and of the pieces shown, as numbered
// so far); "确认" writes the changed numbers itself and closes.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/assets/equipment/TEquipmentNumbers.h"

#include <QStringList>

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::assets {

class TSetEquipmentNoFm : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetEquipmentNoFm(QWidget* parent = nullptr);

    // The pieces to number: a plain comma list of system numbers; read when the dialog is shown.
    void SetSysNoList(const QString& sysNos);
    void Load();
    TADODataSet Pieces;
    TDBGrid* Grid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    QStringList m_sysNos;
    TEquipmentNumbers m_numbers;
};

} // namespace orvia::modules::assets
