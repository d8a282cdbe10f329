#pragma once
// "设备明细": what stands behind a count of the equipment ledger for a set of
// equipment codes: the registered pieces (登记设备明细, the disposed ones
// shown while "含已处置" is ticked), the issued or free pieces, or the issue
// or return records of the pieces. The data server reads it within the
// operator's companies of the ledger and knows only those kinds.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

#include <QStringList>

class QCheckBox;
class QLabel;

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_2DetailFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_2DetailFrm(QWidget* parent = nullptr);

    // "Num", "GetNum", "UnReTurnNum", "GetCount" or "ReturnCount", in any letter case.
    QString DetailKind;
    QStringList EquipmentNoList, ComNoList;
    // Reads the rows of the kind; a kind the server does not know is raised.
    void LoadDetail();
    TADODataSet Rows;
    TDBGrid* Grid = nullptr;
    QCheckBox* chkDisposed = nullptr; // 含已处置, in 登记设备明细 only
    QLabel* LabCount = nullptr;

private:
    void applyDisposedFilter();
    TDataSource* m_source = nullptr;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::assets
