#pragma once
// "库存调整单": the stock of one depot corrected. The decrease lines
// ("调减明细") take goods out at the depot's cost price, the increase lines
// ("调增明细") put goods in at the cost typed; with "调增成本等于调减核算成本"
// the increase side carries exactly the accounting cost (plan price) of what
// goes out, the last increase line taking what is left. Beside the bill
// stand both sides' cost totals, their difference and the depot's stock of
// the current line's product. A bill held back for a shortage waits for
// "提交出货" (and is taken back with "取消提交出货").

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QHash>
#include <QPair>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TDBGrid;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::lending {

class TListStateFilters;
class TPlanPriceColumn;
class TTBC011ImportDlg;
class TTBC011InputRule;

class TTBC011Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC011Form(QWidget* parent = nullptr);
    ~TTBC011Form() override;
    static TBillFormDescriptor Describe();

    // The increase lines ("调增明细") of the bill entered or shown.
    TADODataSet datasetDetail2;
    // The listed bill's increase lines, on the result page "调增明细" with its footer.
    TADODataSet dataSetResultDetail2;
    TDBGrid* IncreaseGrid() const { return m_increaseGrid; }
    TDBGrid* IncreaseResultGrid() const { return m_increaseResultGrid; }
    QCheckBox* CostEqualBox() const { return m_equal; }
    // The increase side made to carry the decrease side's plan cost (with the box ticked, both pages with lines).
    void EqualizeIncreaseCost();
    // "新增" of the increase page: a line at the end, unless the last line has no product yet.
    void AppendIncreaseLine();
    // Whether the increase side's cost equals the decrease side's plan cost.
    bool IsCostEqual();
    // "提交出货" / "取消提交出货" of the listed bill; false when nothing changed.
    bool ReferListedBill(bool refer);
    // "调增成本合计:", "调减成本合计:", "成本金额合计:" and "结存数量:".
    QString Figure(int which) const;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDept; }
    TvqLookUpComboBox2* QuerySalesman() const { return m_qEmp; }
    TvqLookUpComboBox2* QueryProject() const { return m_qProject; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    QComboBox* QueryExamineState() const { return m_qExamine; }
    QComboBox* QueryInState() const { return m_qInState; }
    QComboBox* QueryOutState() const { return m_qOutState; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    // The list's quick filter of the approval state ("QSPRGroup").
    QComboBox* ListExamineFilter() const;
    // "数据导入", made with the form; nothing of the form opens it.
    TTBC011ImportDlg* ImportDialog() const { return m_importDlg; }
    TSqlCondition GetStartCondition() const override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormCreate() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void RefreshActionStates() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC011'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC012 WHERE AdjTypeNo = 'TJ'"); }
    QString GetDetailNoSumFieldNames() const override { return QStringLiteral("Price,Taxrate,TxPlanPrice,CostPrice"); }
    void FormShow() override;
    void DoAtBeforeQueryPost() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool entering() const;
    void openIncrease(const Variant& billNo);
    void linkLines(TADODataSet& rows, bool decrease);
    void productChanged(TADODataSet& rows, bool decrease);
    void quantityChanged(TADODataSet& rows, bool decrease);
    void costChanged(TADODataSet& rows);
    void depotChanged();
    void recost(TADODataSet& rows);
    void refreshTotals();
    // The decrease lines at the plan price of their products in the depot on the business day.
    Currency decreasePlanCost();
    double stockOf(const QString& product, Currency* price = nullptr) const;
    // "核算成本单价" of the entry pages (from the bill) and of the result pages (from the listed bill).
    void refreshPlanPrices(bool listed);
    void increaseResultOpened();
    // The framework's stock-in and stock-out actions as far as the listed bill has lines for them.
    void applyDepotActions();
    // The factory code and the short code of the increase lines' products, read once per product.
    void knowProductCodes(TDataSet& rows);

    TTBC011InputRule* m_rule = nullptr;
    TTBC011ImportDlg* m_importDlg = nullptr;
    bool m_busy = false;
    TDBGrid* m_increaseGrid = nullptr;
    TDBGrid* m_increaseResultGrid = nullptr;
    // Decrease entry, increase entry, decrease result, increase result.
    std::unique_ptr<TPlanPriceColumn> m_planPrices[4];
    std::unique_ptr<TListStateFilters> m_listExamine;
    QHash<QString, QPair<QString, QString>> m_productCodes;
    Event<TDataSet&>::Connection m_codesCalc;
    QCheckBox* m_equal = nullptr;
    QLabel *m_tzTotal = nullptr, *m_tjTotal = nullptr, *m_netTotal = nullptr, *m_stock = nullptr;
    QLineEdit* m_qBlNo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr, *m_qType = nullptr, *m_qEmp = nullptr,
                       *m_qProject = nullptr, *m_qMaker = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
    QComboBox *m_qExamine = nullptr, *m_qInState = nullptr, *m_qOutState = nullptr;
    bool m_deptFilled = false;
    std::vector<std::unique_ptr<TDatasetX>> m_helpers[2];
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks[2];
    std::vector<Event<TDataSet&>::Connection> m_rowLinks[2];
};

} // namespace orvia::modules::lending
