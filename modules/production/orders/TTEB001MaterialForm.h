#pragma once
// "查询材料清单": for the chosen lines of one production order, each
// material's total, issued and still to issue, and its stock in the chosen
// depots of the order's company (all of its depots when none is chosen); a
// material of several lines is listed once with its sums. "维护" opens the
// material-list maintenance of the one chosen line unless its goods came in.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::production {

class TTEB001_KForm;

class TTEB001MaterialForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB001MaterialForm(TvqDM& dataModule, QWidget* parent = nullptr);

    QString OrderBlNo;
    // What showing does: the order's lines read and all of them chosen.
    void Prepare();
    void RefreshMaterials();
    // The order's lines, checked when chosen (the item's data is the line's row mark).
    QListWidget* Lines = nullptr;
    QCheckBox* ChooseAll = nullptr;
    TvqLookUpComboBox2* FQDepotNo = nullptr;
    QLabel* RecordCount = nullptr;
    TDataSet DataSetMaterial;
    TActionList Actions;
    TAction* Action(const char* name) const { return Actions.findAction(QString::fromLatin1(name)); }
    // The maintenance dialog runs through the seam when set.
    std::function<int(TTEB001_KForm&)> runMaintenance;

private:
    QList<int> chosenLines() const;
    void maintain();

    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
    TTEB001_KForm* m_maintenance = nullptr;
    bool m_filling = false;
};

} // namespace orvia::modules::production
