#pragma once
// "设置设备信息": the equipment numbers and configuration texts of a set of
// units, edited in a grid with the current unit's configuration beside it.
// A number another unit of the same equipment code (or another unit shown) already has is refused
// (and cleared) as it is posted, numbers given earlier in the same showing
// counted. The dialog writes nothing: its caller saves the units with
// SaveEquipmentPieceInfo.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/assets/equipment/TEquipmentNumbers.h"

#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::assets {

class TTCD003_1KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_1KForm(QWidget* parent = nullptr);

    // The units shown; without them, every unit of the registration row.
    QStringList SysNoList;
    QString RegBlNo;
    int RegRowMark = 0;
    // The equipment code whose units a new number is compared with, and its name.
    QString RegEquipmentNo, RegEquipmentName;

    // Reads the units and the numbers they are compared with (shown: on every showing).
    void Load();
    TADODataSet Pieces;
    TDBGrid* Grid = nullptr;
    QPlainTextEdit* CfgMessage = nullptr;
    QLineEdit *EquipmentNm = nullptr, *EquipmentNum = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCurrentCfg();
    TEquipmentNumbers m_numbers;
    bool m_loading = false;
};

// Writes the numbers and configuration texts of the units that changed in the
// list (from the view VCD009 or TCD009) into TCD009, in one transaction; a list
// without changes writes nothing. Database errors reach the caller.
void SaveEquipmentPieceInfo(TCustomADODataSet& pieces);

} // namespace orvia::modules::assets
