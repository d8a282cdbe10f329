#pragma once
// "服务销售订单": sales orders of service items only. Besides the order's
// clauses and instalments, a service order spreads each line's quantity over
// the months of its execution period ("执行方案"), which the window rebuilds
// from the lines and the period and its rule writes with the order.

#include "framework/data/datamodules/DatasetX.h"
#include "modules/sales/orders/TSalesOrderForm.h"

#include <QSet>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace orvia {
class TDBRadioGroup;
class TDateEdit;
class TRadioGroup;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::sales {

class TTaxSplitFields;

class TTBB001_1Form : public TSalesOrderForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_1Form(QWidget* parent = nullptr);
    ~TTBB001_1Form() override;
    static TBillFormDescriptor Describe();

    // The execution plan being entered (TAF300), and the stored plan of the
    // listed order with what service income bills executed of it each month.
    TADODataSet TAF300Dataset, VAF300Dataset;
    TDBGrid* ExecutionPlanGrid() const { return m_executionGrid; }
    // "自动分摊执行计划": the plan follows the lines and the period.
    QCheckBox* CheckAuto() const { return m_checkAuto; }
    // The plan rebuilt from the lines over the period's months; nothing
    // without a valid period.
    void RebuildPlan();
    // "设置执行方案": the plan window "执行方案编辑窗"; tests answer it through the hook.
    void SetProportion();
    std::function<void(TvqDialog&)> runPlanWindow;
    // "查看执行方案": the listed order's stored plan, read-only; tests answer it through the hook.
    void ShowPlanView();
    std::function<void(TvqDialog&)> runPlanView;
    TDBGrid* PlanViewGrid() const { return m_viewGrid; }
    QPushButton* BitBtn1() const { return m_viewButton; }
    // "服务费:" of each window: the plan's rows of one item of the lines, or all.
    QComboBox* PlanServiceChooser() const { return m_editChooser; }
    QComboBox* PlanViewServiceChooser() const { return m_viewChooser; }
    // The service order's own rows of the query panel.
    QLineEdit* QBatch = nullptr;
    // "全部" first: settling kind (客户, 公司) and sales state.
    TRadioGroup *QSquareMan = nullptr, *QSaleState = nullptr;

    // "结算方:": the order is settled by a customer ("客户", WLDW) or a company ("公司", GS).
    TDBRadioGroup* SquareMan() const { return m_squareMan; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    std::vector<ExtraRows> OrderRows() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    TSqlCondition GetStartCondition() const override;

private:
    void linesChanged();
    void periodChanged(TField& changed);
    void makeQueryPanel();
    void settlingTypeChanged();
    void settlingPartyChanged();
    // The parties of the order's settling kind are offered, companies
    // without the order's own.
    void offerSettlingParties();
    // The line's tax rate column is typed only for an item carrying the value-added-tax mark.
    void lockTaxRate();
    bool carriesTaxMark(const QString& item);
    // A line with an item gets quantity 1 and zero amounts where they are empty.
    void fillLineDefaults(TDataSet& line);
    // AddupTurnInNum of each plan row: the quantity of the item the order's
    // service income bills dated in that month executed; a row without year
    // or month ends the filling.
    void FillExecutedQuantities(TDataSet& plan, const QString& order);
    void loadStoredPlan();
    void followBrowseLine();
    void followInputLine();
    // The plan shows only the item's rows (all when empty); the list of the
    // loaded row IDs kept in the filter text is left as it is.
    static void showPlanItem(TDataSet& plan, const QString& item);
    void fillChooser(QComboBox* chooser, TDataSet& lines, const QString& current);
    QString serviceName(const QString& item);
    QComboBox* makeChooser(QWidget* parent, TDataSet& plan);

    TDBGrid* m_executionGrid = nullptr;
    QCheckBox* m_checkAuto = nullptr;
    TvqDialog* m_planWindow = nullptr;
    TvqDialog* m_viewWindow = nullptr;
    TDBGrid* m_viewGrid = nullptr;
    QPushButton* m_viewButton = nullptr;
    QComboBox *m_editChooser = nullptr, *m_viewChooser = nullptr;
    TADODataSet ServiceNameDataSet;
    QString m_viewOrder;
    TDBRadioGroup* m_squareMan = nullptr;
    QString m_settlingType; // the kind of party the order had before the radio changed
    QSet<QString> m_taxMarked, m_untaxed;
    Event<TDataSet&>::Connection m_lineBeforePost;
    std::unique_ptr<TTaxSplitFields> m_tax;
    std::unique_ptr<TDataSetBringFieldsValue> m_itemValues;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks, m_periodLinks;
    std::vector<Event<TDataSet&>::Connection> m_browseLinks;
    bool m_rebuilding = false;
};

} // namespace orvia::modules::sales
