#pragma once
// "选择合同进货商品明细": the purchase contracts a goods receipt is made from,
// approved, active, not wholly received and with goods lines or receipts
// allowed by their class; below the current one its goods lines with what is
// still to receive of each, unticked. A contract of a class with goods lines
// needs a ticked line; one without may be taken with no line. On OK the chosen
// contract and its ticked lines are left as filtered lists for the receipt.

#include "framework/forms/import/TvqImportDialogEx.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::purchasing {

class TTBC046ImportDialog : public TvqImportDialogEx {
    Q_OBJECT
public:
    explicit TTBC046ImportDialog(QWidget* parent = nullptr);

    // Lines were ticked for the last import.
    bool LinesChosen() const { return m_linesChosen; }
    // "结束日期不能小于起始日期，请您重选(输)日期。" while the signing days end before they start, else empty.
    QString ConditionRefusal() const;

    TPickQueryPanel Conditions;
    QLineEdit* QContractName;
    TvqLookUpComboBox2 *QContractTypeNo, *QExteriorUnitNo;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckImport() override;
    void FilterChosenRows() override;
    // A contract may come over without lines; the check says when it may not.
    bool ImportAllowed() const override { return !ImportMaster.IsEmpty(); }
    void RegisterQueryControls() override;
    void RegisterQueryFields() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC046_1"); }

private:
    bool m_linesChosen = false;
};

} // namespace orvia::modules::purchasing
