#pragma once
// "从排产单转入": the scheduling bills that are ready and not completed, with
// what each may still draw per operation and material (auxiliary materials
// left out). The user picks the operation ("可领料工序:"); its materials come
// over, each with the quantity still issuable, and the issue draws for that
// scheduling bill and operation. "<全  部>" shows every operation's materials
// but cannot be imported.

#include "modules/production/materials/TSourceBillImportDlg.h"

class QComboBox;

namespace orvia::modules::production {

class TTEC001ImportDlg : public TSourceBillImportDlg {
    Q_OBJECT
public:
    explicit TTEC001ImportDlg(QWidget* parent = nullptr);
    QComboBox* DrawWorkingProNo = nullptr; // "可领料工序:" (必选)
    // The operation chosen, "-1" for all.
    QString ChosenOperation() const;
    void Import() override;
    void LoadSourceRows() override;

protected:
    void DoImportMaster() override;

private:
    void BuildOperationList();
    void DrawWorkingProNoChange();
};

} // namespace orvia::modules::production
