#pragma once
// "资产详细信息" below the registration list: the units made for the list's
// current asset row, with a check column, "相片维护" for the current unit's
// photos, "设置设备配置" for the equipment numbers and configuration of the
// ticked (or current) units of an equipment-class asset, and a double click
// for its asset card.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>

class QPushButton;

namespace orvia {
class TDBGrid;
class TResultMarks;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003FrmEx;
class TTCD003_1KForm;
class TTCD003_CardForm;
class TTCD021Form;

class TRegistrationUnitsPage {
public:
    explicit TRegistrationUnitsPage(TTCD003FrmEx& form);
    ~TRegistrationUnitsPage();

    TADODataSet Units;
    TDBGrid* Grid = nullptr;
    QPushButton *PhotosButton = nullptr, *EquipmentInfoButton = nullptr;
    // The units of the list's current asset row.
    void Load();
    // The system numbers of the ticked units, else the current one's.
    QStringList ChosenSysNos() const;
    void OpenPhotos();
    void OpenCard();
    void SetEquipmentInfo();
    std::function<int(TTCD003_1KForm&)> RunEquipmentInfo;
    // Run the windows (tests answer them); empty: shown modally.
    std::function<void(TTCD021Form&)> RunPhotos;
    std::function<void(TTCD003_CardForm&)> RunCard;
    TResultMarks& Marks() const { return *m_marks; }

private:
    TTCD003FrmEx& m_form;
    std::unique_ptr<TResultMarks> m_marks;
    TTCD021Form* m_photos = nullptr;
    TTCD003_1KForm* m_equipmentInfo = nullptr;
    Event<TDataSet&>::Connection m_scroll, m_opened;
};

} // namespace orvia::modules::assets
