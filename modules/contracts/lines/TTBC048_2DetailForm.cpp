/*
 * Shows a contract's material lines from the view VBC048_2 and edits them in the table TBC048,
 * with both queries held to MaterialMark = 1. GetDetailRule ties the editable datasetDetail and
 * the list datasetResult to the bill, and the rule's BeforeSave checks the rows before they are
 * written. The contract's state comes in through SetContractState, and RefreshActions turns it
 * into enabled or disabled actions. SetFutureCost loads the chosen rows into datasetDetail first,
 * because the cost window edits that dataset directly, then saves and reloads the list.
 */
#include "modules/contracts/lines/TTBC048_2DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

namespace {

// The names passed here are plain ASCII, which Latin-1 covers; the Chinese texts use
// QStringLiteral instead.
QString field(const char* name) { return QString::fromLatin1(name); }

// MaterialMark has to stay in this list, since both queries of this tab find a line by that mark.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo,Num,FutureCostPrice,MaterialMark");

class TTBC048_2DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    // The throw leaves the loop at the first bad row, with the cursor still on it, so one problem
    // is reported at a time.
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Either the product number or a temporary name is enough. Both are trimmed, so a name
            // made of blanks counts as empty.
            if (rows.FieldByName(field("PrdWithinNo")).AsString().trimmed().isEmpty() && rows.FieldByName(field("PrdName")).AsString().trimmed().isEmpty())
                throw EDatabaseError(QStringLiteral("商品编码和商品临时名称不能同时为空！"));
            checks::CheckRequiredFields(rows, QStringLiteral("MainMeasUnitNo,Num"));
            // Zero is refused along with negative numbers: 0 fails, 0.5 passes.
            if (!(rows.FieldByName(field("Num")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("商品数量必须大于0！"));
        }
    }
};

} // namespace

TTBC048_2DetailForm::TTBC048_2DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBC048_2DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBC048 WHERE TBC048.MaterialMark = 1"));
    // With no row mark field the ticks go by ID, and chosenIds depends on that when it uses the
    // tick keys as IDs.
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("材料"));
    auto* actions = new TActionList(this, QStringLiteral("ActionListMaterial"));
    ActSetFutureCost = actions->addAction(field("ActSetFutureCost"), QStringLiteral("设置预估成本单价"));
    ActSetFutureCost->OnExecute = [this](TAction*) { SetFutureCost(); };
    PopupEdit()->addAction(ActSetFutureCost);
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBC048_2"));
        // Everything is hidden first and a short list shown afterwards, so a column added to the
        // view later stays hidden until it is named here.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const char* shown : {"RowNo", "PrdNm", "PrdCode", "MainMeasUnitNm", "Num", "AddupTurnNum", "UnShiftNum", "FutureCostPrice", "AvgPrice"})
            if (TField* f = ds.FindField(field(shown))) f->SetVisible(true);
    });
    // A new row is marked at once; stored without the mark it would not come back in either query
    // of this tab.
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        if (TField* mark = ds.FindField(field("MaterialMark"))) mark->SetValue(Variant(1));
    });
    // Runs at each open and drops the old helper before making a new one, so two helpers never
    // work on the same dataset. An opened result without PrdWithinNo gets none.
    datasetDetail.AfterOpen.add([this](TDataSet& ds) {
        m_lineHelpers.clear();
        if (!ds.FindField(field("PrdWithinNo"))) return;
        // A product brings its unit; materials have no amounts.
        m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, QStringLiteral("TAF068"), field("PrdWithinNo"),
                                                                           field("PrdWithinNo"), field("MainMeasUnitNo"), field("MainMeasUnitNo"),
                                                                           DataModule() ? &DataModule()->DBConn : nullptr));
    });
}

// Defined here and not in the header, where TDatasetX is only declared: destroying the vector of
// unique_ptr needs the complete type.
TTBC048_2DetailForm::~TTBC048_2DetailForm() = default;

std::unique_ptr<TDetailRule> TTBC048_2DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBC048_2DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBC048"), datasetResult, QStringLiteral("VBC048_2"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    // The list needs its own filter because the view also holds lines with other marks. It must
    // agree with the filter in datasetDetail's command text, or the list and the editable rows
    // would differ.
    rule->GetDatasetInfo(DetailRuleKind::List)->SelectSQL = QStringLiteral("SELECT * FROM VBC048_2 WHERE MaterialMark = 1");
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

// Setting the cost price has a handle of its own, so it is registered apart from ordinary editing.
void TTBC048_2DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2425"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("2426"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("2427"), Action(field("ActDelete")));
    RegisterTabAction(PageCode(), field("2428"), ActSetFutureCost);
}

void TTBC048_2DetailForm::SetContractState(const QString& actState)
{
    // RefreshActions compares the state exactly, so padding has to go: "Active " with a trailing
    // blank would otherwise disable all four actions.
    m_actState = actState.trimmed();
    RefreshActions();
}

void TTBC048_2DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    // The pointer is still null if a refresh arrives before the constructor has made this action.
    if (!ActSetFutureCost) return;
    const bool open = datasetResult.Active() && m_actState == u"Active";
    // Adding needs just an active contract with its list open, while the other three need a row to
    // work on. An active contract with an empty list therefore enables ActNew alone.
    const bool rows = open && !datasetResult.IsEmpty();
    Action(field("ActNew"))->setEnabled(open);
    for (TAction* a : {Action(field("ActEdit")), Action(field("ActDelete")), ActSetFutureCost}) a->setEnabled(rows);
}

// Looks at the current row of the list, not at the ticked ones. A closed or empty list gives
// false, and a value that yields no number counts as 0.0, so 0 leaves the line free and 0.5 locks
// it.
bool TTBC048_2DetailForm::currentRequisitioned() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("AddupTurnNum")).Value().toDoubleOr(0.0) > 0.0;
}

// The user is told the reason here, so a caller that gets false needs no message of its own.
bool TTBC048_2DetailForm::CanEdit()
{
    if (!currentRequisitioned()) return true;
    messageBox(this, QStringLiteral("已领用的记录不能修改!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBC048_2DetailForm::CanDelete()
{
    if (!currentRequisitioned()) return true;
    messageBox(this, QStringLiteral("已领用的记录不能删除!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Ticked rows take precedence, and the current row stands in when nothing is ticked. The keys may
// carry quotes, which are removed: '7' and '9' become 7 and 9. With no ticks and no current row
// the result is empty, which SetFutureCost takes as nothing to do.
QStringList TTBC048_2DetailForm::chosenIds() const
{
    QStringList ids = Marks()->Keys();
    for (QString& id : ids) id.remove(u'\'');
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    return ids;
}

void TTBC048_2DetailForm::SetFutureCost()
{
    const QStringList ids = chosenIds();
    if (ids.isEmpty()) return;
    // BillCondition keeps the query within this contract and the ID list narrows it to the chosen
    // lines. This must come before the window is built, since its constructor walks the fields of
    // the opened dataset. The list is not empty here, thanks to the return above.
    DetailRule()->QueryDetail(DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows)).sql(QStringLiteral(" AND ID IN ")).valueList(ids));
    TTBC048DetailForm_SetCost dialog(datasetDetail, this);
    // When runCostDialog is set it takes the place of ShowModal. Any result but mrOk leaves before
    // anything is saved.
    if ((runCostDialog ? runCostDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    try {
        // The last price typed may still sit in an unposted edit; posting it first lets Save
        // include it.
        if (datasetDetail.State() == dsEdit) datasetDetail.Post();
        DetailRule()->Save(1);
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    // Reached after a failed save too, so the list goes back to what is stored.
    ShowBillDetail(BillNo());
}

// Works on the caller's dataset, not on a copy, so typed prices land straight in its rows and the
// dataset must outlive the window. The window saves nothing itself; it just reports mrOk or
// mrCancel.
TTBC048DetailForm_SetCost::TTBC048DetailForm_SetCost(TDataSet& lines, QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TBC048DetailForm_SetCost"));
    setWindowTitle(QStringLiteral("设置预估成本单价"));
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* source = new TDataSource(this);
    source->setDataSet(&lines);
    auto* grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    for (int i = 0; i < lines.FieldCount(); ++i) {
        TField& f = lines.Fields(i);
        const QString name = f.FieldName();
        f.SetVisible(name == u"RowNo" || name == u"PrdWithinNo" || name == u"PrdName" || name == u"MainMeasUnitNo" || name == u"FutureCostPrice");
        // The flags are set on the dataset's own fields, and the price is left as the one column
        // open for typing.
        f.SetReadOnly(name != u"FutureCostPrice");
    }
    if (TField* cost = lines.FindField(QStringLiteral("FutureCostPrice"))) cost->SetDisplayLabel(QStringLiteral("预估成本单价"));
    grid->SetDataSource(source);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    ActPost = actions->addAction(QStringLiteral("ActPost"), QStringLiteral("确定"));
    // A modal result is set only while a modal loop runs; hide() closes the window in either case,
    // so it can also be shown without one.
    ActPost->OnExecute = [this](TAction*) {
        if (isModalRunning()) setModalResult(mrOk);
        hide();
    };
    ActCancel = actions->addAction(QStringLiteral("ActCancel"), QStringLiteral("取消"));
    ActCancel->OnExecute = [this](TAction*) {
        if (isModalRunning()) setModalResult(mrCancel);
        hide();
    };
    for (TAction* a : {ActPost, ActCancel}) {
        auto* b = new QPushButton(a->text(), this);
        // The action is the connection's context object, so Qt drops the connection when the
        // action is destroyed and the captured pointer is not used after that.
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(600, 360);
}

} // namespace orvia::modules::contracts
