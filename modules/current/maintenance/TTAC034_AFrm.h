#pragma once
// "对账单": the statement of the current-account entries chosen in the
// maintenance list, entry by entry or with the goods lines of their bills
// ("显示商品明细"), exported to a file named after the day.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QCheckBox;

#include <functional>

namespace orvia {
class TDBGrid;
class TDialogFilterColumn;
}

namespace orvia::modules::current {

class TTAC034_AFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC034_AFrm(QWidget* parent = nullptr);

    // Reads both statements of the entries (their CANo).
    void LoadEntries(const QStringList& caNos);
    // "导出": the grid as shown, under the name proposed ("往来查询对账单" and the day as YYMMDD).
    void Export();
    QString ExportName() const;

    // The column chooser of "字段" shown in its place (tests work it); empty: modally.
    std::function<int(TDialogFilterColumn&)> runChooser;

    TADOStoredProc datasetResult, datasetResult2;
    QCheckBox* CheckBox1 = nullptr;
    TDBGrid* gridResult = nullptr;

private:
    void showRows();
};

} // namespace orvia::modules::current
