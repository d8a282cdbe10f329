/*
 * Shows the bills made from a contract as a tab of its form, with opening and deleting as the
 * actions on them. The shared class does the work, and each tab at the end only supplies a TBills
 * record of names, captions and columns. GetDetailRule uses that record to build the query, a
 * handler run after opening picks the visible columns, and a double click or the delete action
 * goes to the bill's own form.
 */
#include "modules/contracts/lines/TContractBillsTab.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::contracts {

namespace {
QString field(const char* name) { return QString::fromLatin1(name); }
} // namespace

TContractBillsTab::TContractBillsTab(const TBills& bills, QWidget* parent) : TVQDetailForm(parent), m_bills(bills)
{
    setObjectName(field(bills.objectName));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActNew", "ActEdit", "ActApportion"})
        Action(field(name))->setVisible(false);
    TAction* del = Action(field("ActDelete"));
    del->setText(QString::fromUtf8(bills.deleteCaption));
    // The inherited delete action gets a new caption and handler, so it removes a whole bill
    // through DeleteBillThroughForm.
    del->OnExecute = [this](TAction*) { DeleteBill(); };
    std::vector<std::pair<QString, QString>> shown;
    // Converted to strings and captured by value, because the handler runs long after the
    // constructor has returned.
    for (const auto& [name, label] : bills.shown) shown.emplace_back(field(name), QString::fromUtf8(label));
    datasetResult.AfterOpen.add([shown](TDataSet& ds) {
        // Runs at each opening: every field is hidden first, then the listed ones are shown. A
        // listed name that the view lacks is skipped.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(name)) {
                f->SetVisible(true);
                f->SetDisplayLabel(label);
                if (f->DataType() == ftDateTime) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            }
    });
    connect(GridResult(), &QAbstractItemView::doubleClicked, this, [this] {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        // The kind comes from the row and not from m_bills, so the bill opens under the kind it
        // was stored with.
        OpenBill(datasetResult.FieldByName(field("BlKindNo")).AsString().trimmed(), datasetResult.FieldByName(field("BlNo")).AsString().trimmed(),
                 field("BlNo"));
    });
}

TContractBillsTab::~TContractBillsTab() = default;

std::unique_ptr<TDetailRule> TContractBillsTab::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    const QString view = field(m_bills.view);
    // Rows and list read the same view, tied to the contract by numberField and ShiftToBlKindNo.
    // The list's SQL can be replaced only after this call has added its entry. For
    // TTBC027DetailForm it becomes SELECT * FROM VBC003 WHERE BlKindNo = 'TBC003_4'.
    rule->AddRowsAndList(datasetDetail, view, datasetResult, view, field(m_bills.numberField), field("ShiftToBlKindNo"));
    // The view holds other kinds of bills too; the kind is fixed text of ours.
    rule->GetDatasetInfo(DetailRuleKind::List)->SelectSQL =
        QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = '%2'").arg(view, field(m_bills.kind));
    return rule;
}

// Ties the delete action to the handle given in the tab's TBills record, such as 2435 for
// TTBC027DetailForm.
void TContractBillsTab::BeforeApplyTabPope() { RegisterTabAction(PageCode(), field(m_bills.deleteHandle), Action(field("ActDelete"))); }

void TContractBillsTab::RefreshActions()
{
    // The base class goes first, so that the state set below for the delete action is the one that
    // stays.
    TVQDetailForm::RefreshActions();
    Action(field("ActDelete"))->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty());
}

void TContractBillsTab::DeleteBill()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // A requisition is deleted by the form of its own kind (the kinds of requisition share the view).
    const QString kind = m_bills.kind == QLatin1String("TBC028") ? datasetResult.FieldByName(field("BlKindNo")).AsString().trimmed() : field(m_bills.kind);
    // If the form reports no deletion, the list stays as it is and nobody is told.
    if (!DeleteBillThroughForm(kind, field("BlNo"), datasetResult.FieldByName(field("BlNo")).AsString(), this, prepareBillForm)) return;
    // The list is reloaded for the contract before OnSaved runs, so its handler meets a tab that
    // no longer relies on the old rows.
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

// The values stand in the order of object name, view, bill kind, number field, shown columns,
// delete caption and delete handle. The order is positional, so a swapped pair of strings would
// still compile.
TTBC001DetailForm::TTBC001DetailForm(QWidget* parent)
    : TContractBillsTab({"TBC001DetailForm", "VBC001", "TBC001", "ShiftToBN",
                         {{"BlNo", "单据编号"}, {"DepotName", "仓库"}, {"TxSum", "价税合计"}, {"PayedMoney", "已付金额"},
                          {"OperationDt", "业务日期"}, {"Memo", "备注"}, {"BlProcStateName", "状态"}},
                         "删除进货单", "2410"},
                        parent)
{
}

TTBC003DetailForm::TTBC003DetailForm(QWidget* parent)
    : TContractBillsTab({"TBC003DetailForm", "VBC003", "TBC003", "ShiftToBN",
                         {{"BlNo", "单据编号"}, {"DepotName", "仓库"}, {"TxSum", "价税合计"}, {"OperationDt", "业务日期"},
                          {"BlProcStateName", "状态"}, {"OutDepotStateName", "出库状态"}, {"GathStateName", "收款状态"}, {"Memo", "备注"}},
                         "取消销货", "2429"},
                        parent)
{
}

// Reads the same view as TTBC003DetailForm; the kind TBC003_4 alone keeps the two lists apart.
TTBC027DetailForm::TTBC027DetailForm(QWidget* parent)
    : TContractBillsTab({"TBC027DetailForm", "VBC003", "TBC003_4", "ShiftToBN",
                         {{"BlNo", "单据编号"}, {"TxSum", "价税合计"}, {"OperationDt", "业务日期"}, {"BlProcStateName", "状态"},
                          {"RecManName", "制单人"}, {"Memo", "备注"}},
                         "删除服务收入单", "2435"},
                        parent)
{
}

// Linked to the contract through ShiftToBlNo, where the other tabs use ShiftToBN. Its kind,
// TBC028, is the one for which DeleteBill takes the kind from the row.
TTBC028Detailform::TTBC028Detailform(QWidget* parent)
    : TContractBillsTab({"TBC028Detailform", "VBC028", "TBC028", "ShiftToBlNo",
                         {{"BlNo", "单据编号"}, {"DepotName", "仓库"}, {"BlProcStateName", "状态"}, {"CostSum", "成本金额"},
                          {"OperationDt", "业务日期"}, {"RecDt", "制单日期"}, {"Memo", "备注"}},
                         "取消领用", "2430"},
                        parent)
{
}

} // namespace orvia::modules::contracts
