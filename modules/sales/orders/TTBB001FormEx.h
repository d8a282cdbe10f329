#pragma once
// "销售订单(成套销售)": the sales orders, listed on top and entered in the
// pop-up dialog: the head, the goods lines, the order's service income lines,
// its contract clauses and its instalment receipt plan, saved together by the
// order's rule. The totals of the goods and service lines show in the foot.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::sales {

class TTaxSplitFields;
class TTBB001Dialog;
class TTBB001InputRuleEx;

class TTBB001FormEx : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001FormEx(QWidget* parent = nullptr);
    ~TTBB001FormEx() override;
    static TBillFormDescriptor Describe();

    // The order's further rows: clauses, product total rows, service lines, instalments.
    TADODataSet DataSetBargain, DataSetTotal, TBB025Dt, TBB026Dt;
    TDBGrid* ServiceGrid() const { return m_serviceGrid; }
    TDBGrid* ClauseGrid() const { return m_clauseGrid; }
    TDBGrid* PlanGrid() const { return m_planGrid; }

    // The order's totals of the goods and service lines, shown in the foot.
    void CalcOrderTotals();
    Currency TotalTxSum() const { return m_totals[0]; }
    // Every standard clause item the clauses lack, as a row without text.
    void AddStandardClauses();

    // "停止执行": the stop dialog of the current order (refused with 8061 when
    // it is executed whole); tests answer the dialog through the hook.
    void StopExecution();
    // "停止执行" only for an order past "STA".
    void RefreshActionStates() override;
    std::function<int(TTBB001Dialog&)> runStopDialog;

    // Query panel.
    QLineEdit *QedtBillNo = nullptr, *QContractNo = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetStartCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBB001'"); }
    void InitNewRecord() override;
    void OpenEmptyDetail() override;
    void LoadCurrentBill() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void ShowOperateError(const std::exception& e) override;
    QList<TDBGrid*> InputGrids() const override;

private:
    struct ExtraRows {
        TADODataSet* dataSet;
        TDataSetDecl decl;
    };
    std::vector<ExtraRows> extraRows();
    bool entering() const;
    void makePages();
    void makeQueryPanel();
    void makeTotals();
    void goodsOpened();
    void servicesOpened();
    void lineQuantityChanged(TField& quantity);
    void planRowInserted();
    void rechainPlan();
    bool linesBelowDelivered();
    bool contractNumberAccepted();

    TDBGrid *m_serviceGrid = nullptr, *m_clauseGrid = nullptr, *m_planGrid = nullptr;
    TDataSource *m_srcBargain, *m_srcServices, *m_srcPlan;
    QLineEdit *m_edtTxSum = nullptr, *m_edtUnTxSum = nullptr, *m_edtTax = nullptr;
    Currency m_totals[3];
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<TTaxSplitFields> m_goodsTax, m_serviceTax;
    std::vector<Event<TField&>::Connection> m_goodsLinks, m_serviceLinks;
    Event<TDataSet&>::Connection m_goodsBeforeEdit, m_planInsert;
    std::vector<Event<TField&>::Connection> m_planLinks;
    bool m_rechaining = false;
    TTBB001Dialog* m_stopDialog = nullptr;
    Variant m_quantityBeforeEdit;
    bool m_restoringQuantity = false;
};

} // namespace orvia::modules::sales
