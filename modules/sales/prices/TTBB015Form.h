#pragma once
// "核算单价调整单": chosen lines of one sales delivery get an internal
// accounting unit price, and each shows its gross profit at that price; the
// profit or loss belongs to the department and person named. The bill keeps
// only the delivery line it adjusts and the two prices: product, quantity,
// sales amounts, costs and tax rate are the delivery's, read through VBB016.
// A new bill starts from a delivery and its lines picked in "销货单查询";
// lines are neither added nor removed afterwards.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/forms/query/TvqMasterDetailQueryDialog.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TDatasetX;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

// "销货单查询": the deliveries of the condition above, the lines of the
// current one below, each ticked ("mark") when read.
class TtoTBB015QueryDlg : public TvqMasterDetailQueryDialog {
    Q_OBJECT
public:
    TtoTBB015QueryDlg(TADOConnection& connection, QWidget* parent);
    TADODataSet Deliveries;
    TDataSet Lines;
    QLineEdit* edtBillNO = nullptr;
    TDateEdit *dtFrom = nullptr, *dtTo = nullptr;
    TvqLookUpComboBox2 *QComNo = nullptr, *qDeptNo = nullptr, *qEmpNo = nullptr, *vqLookUpComboBox25 = nullptr, *vqLookUpComboBox26 = nullptr;
    // A typed number alone; else the days and every chosen party.
    TSqlCondition GetWhereParams() override;
    void Query() override;
    // The lines of the current delivery, every one ticked.
    void ReadLines();
    void TickAll(bool on);

private:
    void accept();
    TADOConnection& m_connection;
    Event<TDataSet&>::Connection m_scroll;
};

class TTBB015Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB015Form(QWidget* parent = nullptr);
    ~TTBB015Form() override;
    static TBillFormDescriptor Describe();

    // The dialog a new bill is made from; made once, kept.
    TtoTBB015QueryDlg& SourceDialog();
    // "新增": the dialog, then a bill of the chosen delivery with a row per ticked line.
    void AppendFromDelivery();
    // The rows of the ticked lines of the dialog's current delivery (after the dialog said OK).
    void TakeDelivery(TtoTBB015QueryDlg& dialog);
    // "毛利合计:".
    QLineEdit* GrossprofitSum() const { return m_total; }

    // The query panel.
    QLineEdit *qBlNo = nullptr, *qSellBN = nullptr, *QMemo = nullptr;
    TvqLookUpComboBox2 *qComNo = nullptr, *qDeptNo = nullptr, *qEmpNo = nullptr, *qCAUnitNo = nullptr, *qOperationTypeNo = nullptr,
                       *qvqLookUpComboBox23 = nullptr, *qPALEmpNo = nullptr, *vqLookUpComboBox21 = nullptr;
    TDateEdit *OperationDtfrom = nullptr, *OperationDtto = nullptr;
    TSigleNaviTreeView* qPALDeptNo = nullptr;
    TSqlCondition GetStartCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("SellBN"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBB016"); }
    QString GetDetailNoSumFieldNames() const override { return QStringLiteral("Price,Taxrate,TxCalcPrice,UnTxCalcPrice,SaleCostPrice"); }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBB015'"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    bool entering() const;
    bool openToChange(const TDataSet& bill);
    void refreshTotal();

    std::unique_ptr<TtoTBB015QueryDlg> m_dialog;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    std::vector<Event<TDataSet&>::Connection> m_totalLinks;
    QLineEdit* m_total = nullptr;
};

} // namespace orvia::modules::sales
