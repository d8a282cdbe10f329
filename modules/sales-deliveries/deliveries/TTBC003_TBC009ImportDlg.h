#pragma once
// "选择借出单": the approved, active lend-outs of the chosen kind (outside
// "TBC009" or internal "TBC009_3") whose lines still hold goods not sold or
// given back, several marked at once, all of one customer; each open line
// comes in with its open quantity and amount, its tax split and the part of
// its cost that falls on that quantity. The requisition pulls its lend-outs
// through the same dialog with its own target fields.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

class QComboBox;

namespace orvia::modules::sales_deliveries {

class TTBC003_TBC009ImportDlg : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBC003_TBC009ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);
    // The kind the lend-outs are picked from: "TBC009" or "TBC009_3".
    void ChooseSourceKind(const QString& kind);
    QString ChosenSourceKind() const;
    // The lend-return kind a bill made from the chosen lend-outs gives the goods back on paper with.
    static QString LendReturnKind(const QString& lendOutKind);

    purchasing::TPickQueryPanel Conditions;
    // ShiftToBlKindNo: the source kind; the customer, the depot and the project.
    QComboBox* ShiftToBlKindNo;
    TvqLookUpComboBox2 *QCAUnitNo, *QDepotNo;
    QLineEdit* Batch;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC009"); }

private:
    void chooseFirstCompany();
    bool m_companyOffered = false;
};

} // namespace orvia::modules::sales_deliveries
