#pragma once
// "选择采购计划": the open lines of approved plans for one supplier, picked
// into a purchase order. A plan is listed once per supplier of its priced
// lines with something left to order, and plans of one supplier only can be
// marked together; each line comes in with what is left of it (quantity,
// amount, and the unit price of the two). What the order takes from the
// plans is the order rule's to write.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::purchasing {

class TTBA014ImportDlg : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBA014ImportDlg(QWidget* parent = nullptr);

    // The order the plan lines go into, with its rule.
    void SetTarget(TDataSet& master, TDataSet& lines, TRule* rule);

    // edtBillNO, dtFrom/dtTo, QComNo, cbbdpt, cbbemp, vqLookUpComboBox21.
    TPickQueryPanel Conditions;
    TvqLookUpComboBox2* cbbcust;
    QString MarkedSupplier() { return MarkedSameValue(); }

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    void Query() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBA013"); }
};

} // namespace orvia::modules::purchasing
