#pragma once
// "生产订单": the production orders in a list with their lines below and,
// beside them, the material list of the current order as its rule keeps it;
// an order is entered in the pop-up dialog: its type, company, department,
// order and completion dates, and a line per product with its quantity.
// The query panel finds orders by a typed number alone, or by company,
// department (with those below it), type, one of three date ranges, maker,
// approval, closing, scheduling and receipt state, product, remark and mark.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDatasetX;
class TDateEdit;
class TDBGrid;
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::production {

class TTEB001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB001Form(QWidget* parent = nullptr);
    ~TTEB001Form() override;
    static TBillFormDescriptor Describe();

    // The material list of the current order (VEB007), read again with each order shown.
    TADODataSet MaterialDataSet;
    TDBGrid* MaterialGrid() const { return m_materialGrid; }
    void LoadMaterials();
    // "物料处理": the material browse of the marked orders (or the current one); the browse runs through the seam when set.
    void ActQLMaterialExecute();
    std::function<int(class TTEB001_MForm&)> runBrowse;
    // "维护": the material list of the current order, a line at a time; the dialog runs through the seam when set.
    void ActMaintainExecute();
    std::function<int(class TTEB001_KForm&)> runMaintenance;
    // "查看": the materials of the current order's chosen lines with their stock; the dialog runs through the seam when set.
    void ActViewMaterialsExecute();
    std::function<int(class TTEB001MaterialForm&)> runMaterialQuery;

    // The query panel.
    QLineEdit *QBlNoEdit = nullptr, *QMemo = nullptr;
    TvqLookUpComboBox2 *QComNoCmb = nullptr, *QOrderTypeLU = nullptr, *QRecManNo = nullptr, *QPrdLU = nullptr;
    TvqLookUpTreeView* QDeptLU = nullptr;
    // "订单日期:", "计划日期:", "制单日期:": one range at a time.
    QRadioButton *RadioOrderDt = nullptr, *RadioComDt = nullptr, *RadioRecDt = nullptr;
    TDateEdit *QOrderDtSPicker = nullptr, *QOrderDtEPicker = nullptr, *QComDtSPicker = nullptr, *QComDtEPicker = nullptr,
              *QRecDtSPicker = nullptr, *QRecDtEPicker = nullptr;
    // The first choice of each group is "全部".
    QButtonGroup *QAuditState = nullptr, *OderCloseState = nullptr, *OrderPrdStaGroup = nullptr, *InDepotStaGroup = nullptr,
                 *CEMarkRadioGroup = nullptr;
    TSqlCondition GetStartCondition() const override;
    // "自制订单" / "委外订单" of the entered order, written into its mark when it is saved.
    QButtonGroup* CEMarkRadio = nullptr;
    // The list's own narrowing above it, on the rows read: "审批状态：" and "排产状态："; a query sets them to
    // the panel's choices. The approval choices hide where the kind has neither a check nor an audit step.
    QButtonGroup *ListAuditState = nullptr, *ListPrdState = nullptr;

protected:
    void FormShow() override;
    void InitNewRecord() override;
    void BeforePost() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    void DoAtBeforeQueryPost() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    Event<TDataSet&>::Connection m_lineNew, m_orderScroll;
    TDataSource m_materialSource;
    TDBGrid* m_materialGrid = nullptr;
    class TTEB001_MForm* m_browse = nullptr;
    class TTEB001_KForm* m_maintenance = nullptr;
    class TTEB001MaterialForm* m_materialQuery = nullptr;
    TTreeSqlSource* m_departments = nullptr;
    void buildQueryPanel();
    void buildListStates();
    QWidget* m_listAuditRow = nullptr;
    void showMark(TDataSet& rows);
};

} // namespace orvia::modules::production
