#pragma once
// "生产领料单": material issues, free ("新增"), for a scheduling bill's
// operation ("从排产单转入", the import dialog) or by scheduling ("按排产领料",
// the scheduling bill picked in the head, the lines typed). Before a save the
// lines the depot's stock does not cover are listed (the negative-stock list)
// for the user to lower, set to the stock or drop.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace orvia::modules::production {

class TTEC001ImportDlg;
class TVqPrdStockNumForm;

class TTEC001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001Form(QWidget* parent = nullptr);
    ~TTEC001Form() override;
    static TBillFormDescriptor Describe();

    // "从排产单转入": true when the dialog's lines came over.
    bool ActFromTEC003Execute();
    // "按排产领料": a new bill that draws for a scheduling bill chosen in its head.
    bool ActNewByTEB003Execute();
    // How the dialogs are run (a test answers them); none: modally.
    std::function<int(TTEC001ImportDlg&)> runImportDialog;
    std::function<int(TVqPrdStockNumForm&)> runStockList;
    // The stock of the current line's material in the bill's company and depot.
    double CurrentStock();
    // "领料套数:": the product sets to issue for; typed, the lines of the materials the scheduling bill draws at
    // the bill's operation take that many sets at their ration.
    QLineEdit* RationSETNUM = nullptr;
    // "结存数量:": the current line's stock.
    QLabel* DepotStNum = nullptr;
    void RationSETNUMChange();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    bool m_drawByScheduling = false;
    bool m_importedRows = false;
    TTEC001ImportDlg* m_import = nullptr;
    TMaterialLines m_lines;
    Event<TDataSet&>::Connection m_lineScroll;
};

} // namespace orvia::modules::production
