#pragma once
// "设备故障分析": which parts of a unit named on a service demand were damaged
// and why. The unit's analyses of every demand are listed by its serial
// number; those of earlier demands are read as they stand, the rows of the
// demand's own equipment row are added, changed and deleted here and written
// in one transaction by the demand's page operation (checked by the data
// server). A row without fault cause writes nothing; a failed write keeps
// the dialog open with its error.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QList>

class QLineEdit;

namespace orvia {
class TDBGrid;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TTAD022Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAD022Form(TvqDM& dm, QWidget* parent = nullptr);
    ~TTAD022Form() override;

    // Handed in by the opener before LoadAnalysis: the demand, its equipment row and the unit.
    QString ServiceDemandNo;
    int RowMark = 0;
    int EquipmentSn = 0;
    QString SerialNo;
    QString EquipmentNo;

    TADODataSet Rows;
    QLineEdit* Serial = nullptr;
    TvqLookUpComboBox2* Kind = nullptr;
    TAction *ActAdd = nullptr, *ActDelete = nullptr;

    void LoadAnalysis();
    // The current row is one of the demand's own (the others are read only).
    bool CurrentIsOwn() const;
    void AppendRow();
    void DeleteCurrent();
    // Writes the own rows and closes; false (the dialog open) when a row lacks its cause or the write failed.
    bool SaveAnalysis();

private:
    void fitCurrentRow();
    TvqDM& m_dm;
    TDBGrid* m_grid = nullptr;
    QList<int> m_loadedOwn;
};

} // namespace orvia::modules::projects
