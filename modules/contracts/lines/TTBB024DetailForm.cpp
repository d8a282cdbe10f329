#include "modules/contracts/lines/TTBB024DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString Table = QStringLiteral("TBF008");

// A clause without its item or its text is no clause: the save drops it.
class TTBB024DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        rows.First();
        while (!rows.Eof()) {
            if (rows.FieldByName(field("ContractItemNo")).AsString().trimmed().isEmpty() || rows.FieldByName(field("ItemText")).AsString().trimmed().isEmpty())
                rows.Delete();
            else
                rows.Next();
        }
    }
};

} // namespace

const QStringList& TTBB024DetailForm::EditionFields()
{
    static const QStringList fields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,ContractItemNo,ContractItemName,ItemText").split(u',');
    return fields;
}

TTBB024DetailForm::TTBB024DetailForm(QWidget* parent)
    : TContractEditionTab({Table, QStringLiteral("条款"), EditionFields(), QStringLiteral("RowNo,RowMark,ContractItemNo,ItemText").split(u','), {},
                           QStringLiteral("BlKindNo,BlNo,RowMark,ContractItemNo").split(u','),
                           {QStringLiteral("VBF008"), {}, nullptr, nullptr, [](TDataSet&) { return QString(); }}},
                          parent)
{
    setObjectName(QStringLiteral("TBB024DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF008"));
    // The server numbers new clauses in the save's batch.
    RowMarkFieldName.clear();
    for (const char* name : {"ActNew", "ActEdit", "ActDelete", "ActSingleAppend", "ActSingleEdit", "ActSingleDel"})
        Action(field(name))->setVisible(false);
    TAction* set = Action(field("ActApportion"));
    set->setText(QStringLiteral("设置条款"));
    set->OnExecute = [this](TAction*) {
        try {
            SetClauses();
        } catch (const Exception& e) {
            say(e.message());
        }
    };
    TActionList& actions = *findChild<TActionList*>(QStringLiteral("ActionListLines"));
    ActAllItems = AddLineAction(actions, "ActAllItems", "全部条款", [this] { FillAllClauses(); });
    ActClearText = AddLineAction(actions, "ActClearText", "清除内容", [this] { ClearText(); });
    TAction* standard = Action(field("actAppendDetail"));
    standard->setText(QStringLiteral("加入标准项"));
    standard->OnExecute = [this](TAction*) { PutStandardText(); };
    Action(field("actDeleteDetail"))->setText(QStringLiteral("删除条款"));
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBF008"));
        for (const char* hidden : {"ID", "BlKindNo", "BlKindName", "BlNo", "RowMark", "ContractItemNo", "ListSn"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    // Setting the clauses of a contract that has none starts from every item of its class.
    datasetDetail.AfterOpen.add([this](TDataSet& ds) {
        if (!m_fillOnOpen) return;
        m_fillOnOpen = false;
        if (ds.IsEmpty()) FillAllClauses();
    });
}

TTBB024DetailForm::~TTBB024DetailForm() = default;

std::unique_ptr<TDetailRule> TTBB024DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBB024DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, Table, datasetResult, QStringLiteral("VBF008"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,ContractItemNo,ItemText");
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

void TTBB024DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2454"), Action(field("ActApportion")));
    RegisterTabAction(PageCode(), field("2403"), ActChange);
    RegisterTabAction(PageCode(), field("2404"), ActAudit);
}

void TTBB024DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    if (!ActChange || !ActAllItems) return;
    for (TAction* a : {ActChange, ActCancelChange, ActAudit, ActCancelAudit}) a->setEnabled(false);
    if (datasetResult.Active() && inForce() && onLatestEdition()) {
        if (editionCount() == 1 || m_latestAudited) {
            ActChange->setEnabled(true);
            ActCancelAudit->setEnabled(editionCount() > 1);
        } else {
            ActCancelChange->setEnabled(true);
            ActAudit->setEnabled(true);
        }
    }
    Action(field("ActApportion"))->setEnabled(datasetResult.Active() && !BillNo().isEmpty());
    ActCancelChange->setVisible(ActChange->isVisible());
    ActCancelAudit->setVisible(ActAudit->isVisible());
    ActViewHistoryState->setVisible(m_editionIndex > 0);
}

void TTBB024DetailForm::SetClauses()
{
    if (m_actState != u"Active") return say(QStringLiteral("合同已关闭，不能设置条款！"));
    // Where the contract passed an approval, its clauses in force change only through a change.
    if (m_hasApproval && m_procState == u"REA") return say(QStringLiteral("合同已生效，不能设置条款！"));
    if (m_procState != u"REA" && m_procState != u"STA" && m_procState != u"MAK") return say(QStringLiteral("合同处于审批中，不能设置条款！"));
    if (!onLatestEdition()) return say(QStringLiteral("只能设置最新版本的合同条件！"));
    if (m_procState == u"REA" && everChanged()) return say(QStringLiteral("合同已生效，不能设置条款！"));
    m_fillOnOpen = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_fillOnOpen};
    ActApportionExecute();
}

void TTBB024DetailForm::PutStandardText()
{
    TDataSet& rows = datasetDetail;
    if (m_classNo.isEmpty() || !rows.Active() || rows.IsEmpty()) return;
    auto item = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT StandardProj FROM TBF007 WHERE ContractClsNo = :Cls AND UPPER(ContractItemNo) = UPPER(:Item)"),
                                {{QStringLiteral("Cls"), Variant(m_classNo)},
                                 {QStringLiteral("Item"), Variant(rows.FieldByName(field("ContractItemNo")).AsString().trimmed())}});
    if (item->IsEmpty()) return;
    if (rows.State() == dsBrowse) rows.Edit();
    rows.FieldByName(field("ItemText")).SetValue(item->Fields(0).Value());
    rows.Post();
}

void TTBB024DetailForm::ClearText()
{
    TDataSet& rows = datasetDetail;
    if (!rows.Active() || rows.IsEmpty() || rows.FieldByName(field("ContractItemNo")).AsString().trimmed().isEmpty()) return;
    if (rows.State() == dsBrowse) rows.Edit();
    rows.FieldByName(field("ItemText")).SetValue(Variant::null());
    rows.Post();
}

void TTBB024DetailForm::FillAllClauses()
{
    auto items = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT ContractItemNo, StandardProj FROM TBF007 WHERE ContractClsNo = :Cls AND StopUseState = 1 ORDER BY ListSn"),
                                 {{QStringLiteral("Cls"), Variant(m_classNo)}});
    if (items->IsEmpty()) throw EDatabaseError(QStringLiteral("当前合同类别没有合同条款，请先设置合同条款！"));
    std::set<QString> ofClass;
    for (items->First(); !items->Eof(); items->Next()) ofClass.insert(items->Fields(0).AsString().trimmed().toUpper());
    std::set<QString> present;
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        const QString item = datasetDetail.FieldByName(field("ContractItemNo")).AsString().trimmed().toUpper();
        if (!ofClass.count(item)) {
            datasetDetail.Delete();
            continue;
        }
        present.insert(item);
        datasetDetail.Next();
    }
    for (items->First(); !items->Eof(); items->Next()) {
        if (present.count(items->Fields(0).AsString().trimmed().toUpper())) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(field("BlKindNo")).SetValue(BillKind());
        datasetDetail.FieldByName(field("BlNo")).SetValue(BillNo());
        datasetDetail.FieldByName(field("ContractItemNo")).SetValue(items->Fields(0).AsString().trimmed());
        datasetDetail.FieldByName(field("ItemText")).SetValue(items->Fields(1).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

} // namespace orvia::modules::contracts
