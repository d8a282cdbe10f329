#pragma once
// "生产领料单": material issues, free ("新增"), for a scheduling bill's
// operation ("从排产单转入", the import dialog) or by scheduling ("按排产领料",
// the scheduling bill picked in the head, the lines typed). Before a save the
// lines the depot's stock does not cover are listed (the negative-stock list)
// for the user to lower, set to the stock or drop.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::production {

class TQueryPanelRows;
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

    // The query panel: a typed issue number alone decides, else a typed
    // scheduling number, else every control that has a value.
    QLineEdit *FQWithdrawalBN = nullptr, *FQShiftToBlNo = nullptr, *QMemo = nullptr;
    TvqLookUpComboBox2 *FQComNo = nullptr, *FQReceiveManNo = nullptr, *FQDepotNo = nullptr, *FQOperationTypeNo = nullptr,
                       *QPrdNo = nullptr, *QRecManNo = nullptr;
    TvqLookUpTreeView* FQDeptNo = nullptr;
    // "领料日期:" and "制单日期:" exclude each other.
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    TDateEdit *FQWithdrawalTimeFrom = nullptr, *FQWithdrawalTimeTo = nullptr, *QRecDtSPicker = nullptr, *QRecDtEPicker = nullptr;
    QButtonGroup *OutDepotStaGroup = nullptr, *QOutMaterialNo = nullptr, *QLossState = nullptr, *QAuditState = nullptr;
    // Entering "仓库:" offers the depots of the company chosen, all while none is.
    void FQDepotNoEnter();
    TSqlCondition GetStartCondition() const override;
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetReferBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    void FormShow() override;

private:
    // What stays open on a bill made from a scheduling bill.
    static QStringList ImportKept();
    void buildQueryPanel();
    TQueryPanelRows* m_queryRows = nullptr;
    bool m_drawByScheduling = false;
    bool m_importedRows = false;
    bool m_stockPending = false;
    TTEC001ImportDlg* m_import = nullptr;
    TMaterialLines m_lines;
    Event<TDataSet&>::Connection m_lineScroll;
};

} // namespace orvia::modules::production
