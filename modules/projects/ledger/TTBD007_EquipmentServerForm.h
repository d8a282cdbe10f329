#pragma once
// "服务记录": the service history of ledger units, read only. Above, every
// service demand or installation bill that named one of the units, with the
// fault it had there, who took on its tasks and the grades its customer
// gave; below, the work records of the demand chosen above. The opener names
// the units by a system number or a customer (never by typed text).

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QComboBox;
class QTimer;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::projects {

class TTBD007_EquipmentServerForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBD007_EquipmentServerForm(TADOConnection& connection, QWidget* parent = nullptr);
    // The units of the customer (when given) and of the system number (when
    // given); the header shows the equipment type and the customer handed in,
    // which need not narrow the units.
    struct Units {
        QString customer, systemNo;
    };
    void ShowEquipment(const QString& equipmentType, const QString& customer, const Units& units);
    TADODataSet Services, Works;
    // "客户:" and "设备名称:", shown, not chosen.
    TvqLookUpComboBox2* Customer = nullptr;
    TvqLookUpComboBox2* EquipmentType = nullptr;
    // "设备系统号:": "全部" (-1) and each unit of the opening condition that a demand named.
    QComboBox* SystemNumbers = nullptr;
    // Reads the work records of the current service row.
    void LoadWorks();

private:
    void loadServices(const QString& customer, const QString& systemNo);
    TADOConnection& m_connection;
    QString m_customer, m_systemNo, m_worksDemand;
    bool m_filling = false;
    // Scrolling reads the work records once it pauses.
    QTimer* m_worksPause = nullptr;
};

} // namespace orvia::modules::projects
