#include "modules/contracts/lines/TTBC003DetailForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::contracts {

namespace {
QString field(const char* name) { return QString::fromLatin1(name); }
} // namespace

TTBC003DetailForm::TTBC003DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBC003DetailForm"));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActNew", "ActEdit", "ActDelete", "ActApportion"})
        Action(field(name))->setVisible(false);
    datasetResult.AfterOpen.add([](TDataSet& ds) {
        const struct {
            const char *name, *label, *format;
        } shown[] = {{"BlNo", "单据编号", ""},         {"OperationDt", "业务日期", "yyyy-MM-dd"}, {"DepotName", "仓库", ""},
                     {"TxSum", "价税合计", "#,##0.00"}, {"EmpNm", "业务员", ""},               {"BlProcStateName", "状态", ""},
                     {"OutDepotStateName", "出库状态", ""}, {"GathStateName", "收款状态", ""},   {"Memo", "备注", ""}};
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const auto& c : shown)
            if (TField* f = ds.FindField(field(c.name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(c.label));
                if (*c.format) f->SetDisplayFormat(field(c.format));
            }
    });
    connect(GridResult(), &QAbstractItemView::doubleClicked, this, [this] {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        OpenBill(datasetResult.FieldByName(field("BlKindNo")).AsString().trimmed(), datasetResult.FieldByName(field("BlNo")).AsString().trimmed(),
                 field("BlNo"));
    });
}

TTBC003DetailForm::~TTBC003DetailForm() = default;

std::unique_ptr<TDetailRule> TTBC003DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("VBC003"), datasetResult, QStringLiteral("VBC003"), field("ShiftToBN"), field("ShiftToBlKindNo"));
    return rule;
}

} // namespace orvia::modules::contracts
