#include "modules/contracts/lines/TTBC048DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLayout>
#include <QMenu>
#include <QTabBar>

#include <map>
#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString Table = QStringLiteral("TBC048");
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,MaterialMark");

// The goods lines' rule: each line names a product or a temporary name, has its amounts, a quantity above 0 and no negative price.
class TTBC048DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const auto text = [&](const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); };
            if (text("PrdWithinNo").isEmpty() && text("PrdName").isEmpty()) throw EDatabaseError(QStringLiteral("商品编码和商品临时名称不能同时为空！"));
            if (rows.FieldByName(field("Taxrate")).IsNull()) {
                rows.Edit();
                rows.FieldByName(field("Taxrate")).SetValue(Variant(0.0));
                rows.Post();
            }
            checks::CheckRequiredFields(rows, QStringLiteral("MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"));
            if (!(rows.FieldByName(field("Num")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("商品数量必须大于0！"));
            if (rows.FieldByName(field("Price")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("商品单价不能小于0！"));
        }
    }
};

// What the user still fills in a delivery made from the lines: its department, staff, depot, dates and
// memo, and the lines' quantities, brands, amounts and tax rates.
QString deliveryOpenControls(TvqBaseInputForm& form)
{
    QStringList open;
    for (const char* name : {"DeptNo", "EmpNo", "DepotNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"})
        if (QWidget* control = form.MasterControl(field(name))) open << control->objectName();
    if (TDBGrid* grid = form.DetailGrid())
        for (const char* column : {"Num", "BrdClsNo", "TxSum", "Taxrate"}) open << grid->objectName() + u'.' + field(column);
    return open.join(u',');
}

} // namespace

const QStringList& TTBC048DetailForm::EditionFields()
{
    static const QStringList fields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,PrdName,PrdNm,PrdCode,PrdTempNm,MainMeasUnitNo,"
                                                     "MainMeasUnitNm,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,UnShiftNum")
                                          .split(u',');
    return fields;
}

TTBC048DetailForm::TTBC048DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBC048DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBC048 WHERE COALESCE(TBC048.MaterialMark, 0) = 0"));
    // The server numbers new lines over the contract's goods and material lines together; ticks go by ID.
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("商品"));
    Action(field("ActNew"))->OnExecute = [this](TAction*) { NewLines(); };
    auto* actions = new TActionList(this, QStringLiteral("ActionListLines"));
    const auto add = [&](const char* name, const char* caption, void (TTBC048DetailForm::*work)()) {
        TAction* a = actions->addAction(field(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work](TAction*) {
            try {
                (this->*work)();
            } catch (const Exception& e) {
                say(e.message());
            }
        };
        PopupEdit()->addAction(a);
        return a;
    };
    ActChange = add("ActChange", "商品变更", &TTBC048DetailForm::ChangeLines);
    ActCancelChange = add("ActCancelChange", "取消商品变更", &TTBC048DetailForm::CancelChange);
    ActAudit = actions->addAction(field("ActAudit"), QStringLiteral("商品变更审定"));
    ActAudit->OnExecute = [this](TAction*) { AuditChange(true); };
    PopupEdit()->addAction(ActAudit);
    ActCancelAudit = actions->addAction(field("ActCancelAudit"), QStringLiteral("商品变更消审"));
    ActCancelAudit->OnExecute = [this](TAction*) { AuditChange(false); };
    PopupEdit()->addAction(ActCancelAudit);
    ActViewHistoryState = actions->addAction(field("ActViewHistoryState"), QStringLiteral("变更原因"));
    ActViewHistoryState->OnExecute = [this](TAction*) { say(ChangeInfo(m_editionIndex), QStringLiteral("变更信息")); };
    PopupEdit()->addAction(ActViewHistoryState);
    ActAppendTBF001 = add("ActAppendTBF001", "生成收款计划", &TTBC048DetailForm::AppendReceiptPlan);
    ActAppendTBC003 = add("ActAppendTBC003", "销货", &TTBC048DetailForm::AppendDelivery);
    ActViewHistoryState->setVisible(false);

    // The edition strip: one tab per edition and the last for the lines as they are.
    m_editions = new QTabBar(this);
    m_editions->setObjectName(QStringLiteral("TabTBC048"));
    m_editions->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, m_editions);
    connect(m_editions, &QTabBar::currentChanged, this, [this](int index) { ChooseEdition(index); });
    m_resultSource = GridResult()->DataSource();
    m_historySource = new TDataSource(this);
    m_historySource->setDataSet(&m_history);

    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBC048"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "PrdName", "MainMeasUnitNo", "MaterialMark", "ShiftState"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    datasetDetail.AfterOpen.add([this](TDataSet&) { bindLineHelpers(); });
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        if (TField* mark = ds.FindField(field("MaterialMark"))) mark->SetValue(Variant(0));
    });
}

TTBC048DetailForm::~TTBC048DetailForm() = default;

std::unique_ptr<TDetailRule> TTBC048DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBC048DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, Table, datasetResult, QStringLiteral("VBC048"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->SelectSQL = QStringLiteral("SELECT * FROM VBC048 WHERE COALESCE(MaterialMark, 0) = 0");
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

TContractTabRule* TTBC048DetailForm::contractRule() const { return static_cast<TContractTabRule*>(DetailRule()); }

bool TTBC048DetailForm::IsSales() const { return BillKind() == u"TBC046_3"; }

void TTBC048DetailForm::BeforeApplyTabPope()
{
    const struct {
        const char* handle;
        TAction* action;
    } handles[] = {{"2405", Action(field("ActNew"))}, {"2406", Action(field("ActEdit"))}, {"2407", Action(field("ActDelete"))},
                   {"2408", ActChange},           {"2409", ActAudit},                {"2338", ActAppendTBC003}};
    for (const auto& h : handles) RegisterTabAction(PageCode(), field(h.handle), h.action);
}

void TTBC048DetailForm::bindLineHelpers()
{
    m_lineHelpers.clear();
    m_calc.reset();
    if (!datasetDetail.FindField(field("TxSum"))) return;
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A/(1+B)"), field("TxSum"), field("Taxrate"),
                                                                     field("UnTxSum"), true));
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A-B"), field("TxSum"), field("UnTxSum"),
                                                                     field("Tax"), false));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, QStringLiteral("VAF068_3"), field("PrdWithinNo"),
                                                                       field("PrdWithinNo"), QStringLiteral("MainMeasUnitNo,Taxrate"),
                                                                       QStringLiteral("MainMeasUnitNo,Taxrate"), connection));
    m_calc = std::make_unique<TTxSumFieldCalc>(GridDetail(), QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
}

void TTBC048DetailForm::SetContractState(const QString& procState, const QString& actState, bool hasApproval)
{
    m_procState = procState.trimmed();
    m_actState = actState.trimmed();
    m_hasApproval = hasApproval;
    RefreshActions();
}

bool TTBC048DetailForm::sameState(const QString& state, const char* code) const { return state.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

bool TTBC048DetailForm::inForce() const { return m_procState == u"REA" && m_actState == u"Active"; }

void TTBC048DetailForm::say(const QString& text, const QString& caption) { messageBox(this, text, caption, MB_OK | MB_ICONINFORMATION); }

void TTBC048DetailForm::reload()
{
    ShowBillDetail(BillNo());
    refreshEditionTabs();
}

// ------------------------------------------------------------------ actions

void TTBC048DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    if (!ActChange) return;
    for (TAction* a : {Action(field("ActEdit")), Action(field("ActDelete")), ActChange, ActCancelChange, ActAppendTBC003, ActAudit, ActCancelAudit,
                       ActAppendTBF001})
        a->setEnabled(false);
    const bool open = datasetResult.Active();
    const bool last = m_editionIndex >= m_editions->count() - 1;
    const int tabs = std::max(1, m_editions->count());
    if (open && inForce() && last) {
        ActAppendTBF001->setEnabled(IsSales() && !datasetResult.IsEmpty());
        if (tabs == 1 || m_latestAudited) {
            ActAppendTBC003->setEnabled(IsSales() && !datasetResult.IsEmpty());
            ActChange->setEnabled(true);
            ActCancelAudit->setEnabled(tabs > 1);
        } else {
            ActCancelChange->setEnabled(true);
            ActAudit->setEnabled(true);
        }
    }
    const bool making = m_procState == u"MAK" || m_procState == u"STA";
    if (open && making && sameState(m_actState, "Active") && last && !datasetResult.IsEmpty()) {
        Action(field("ActEdit"))->setEnabled(true);
        Action(field("ActDelete"))->setEnabled(true);
    }
    ActCancelChange->setVisible(ActChange->isVisible());
    ActCancelAudit->setVisible(ActAudit->isVisible());
    ActAppendTBC003->setVisible(ActAppendTBC003->isVisible() && IsSales());
    ActAppendTBF001->setVisible(IsSales());
    ActViewHistoryState->setVisible(m_editionIndex > 0);
}

void TTBC048DetailForm::NewLines()
{
    // Lines are added while the contract is made, and to one in force that nobody approved and whose lines never changed;
    // otherwise only through a change.
    const bool changed = bills::GetNextEditionSn(BillKind(), BillNo(), Table, DataModule()->DBConn) > 1;
    if (m_procState == u"REA" && (m_hasApproval || changed)) return say(QStringLiteral("合同已生效，不能新增商品！"));
    if (m_procState != u"REA" && m_procState != u"MAK" && m_procState != u"STA") return say(QStringLiteral("合同处于审批中，不能新增商品！"));
    if (m_actState.toUpper() != u"ACTIVE") return say(QStringLiteral("合同已关闭，不能新增商品！"));
    if (m_editionIndex < m_editions->count() - 1) return say(QStringLiteral("选择历史分页时，不能新增商品！"));
    ActNewExecute();
}

void TTBC048DetailForm::ChangeLines()
{
    if (!inForce()) return;
    QStringList ids = Marks()->Keys();
    for (QString& id : ids) id.remove(u'\'');
    // The lines to change: the ticked ones, or all.
    TSqlCondition lines = DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows));
    if (!ids.isEmpty()) lines.sql(QStringLiteral(" AND ID IN ")).valueList(ids);
    DetailRule()->QueryDetail(lines);
    TTBC046_BGDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Setup(IsSales() ? QStringLiteral("销货明细变更窗") : QStringLiteral("进货明细变更窗"), BillKind(), BillNo(), ids, datasetDetail);
    if ((runChangeDialog ? runChangeDialog(dialog) : dialog.ShowModal()) != mrOk) {
        DetailRule()->QueryDetail(TSqlCondition().sql(QStringLiteral("1 = 2")));
        return;
    }
    // The lines as they are become the next edition in the batch that writes the new ones.
    TADODataSet before;
    before.SetConnection(&DataModule()->DBConn);
    OpenSqlCondition(before, DataModule()->DBConn,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT * FROM VBC048 WHERE COALESCE(MaterialMark, 0) = 0 AND BlKindNo = "))
                         .value(Variant(BillKind()))
                         .sql(QStringLiteral(" AND BlNo = "))
                         .value(Variant(BillNo()))
                         .sql(QStringLiteral(" ORDER BY RowNo")));
    contractRule()->Edition = TContractTabRule::TEdition{Table, EditionFields(), &before, dialog.GetReason(), DataModule()->LoginInfo.HandlerNo.trimmed()};
    struct Clear {
        TContractTabRule* rule;
        ~Clear() { rule->Edition.reset(); }
    } clear{contractRule()};
    try {
        DetailRule()->Save(1);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        say(QStringLiteral("商品变更失败：") + (own ? own->message() : QString::fromUtf8(e.what())));
        reload();
        return;
    }
    Marks()->ClearTicks();
    if (OnSaved) OnSaved(*this);
    reload();
}

void TTBC048DetailForm::CancelChange()
{
    const int newest = bills::GetNextEditionSn(BillKind(), BillNo(), Table, DataModule()->DBConn) - 1;
    if (newest < 1) return;
    if (messageBox(this, QStringLiteral("您确实要取消变更吗！"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    TADODataSet values;
    bills::OpenEditionRows(values, BillKind(), BillNo(), DataModule()->DBConn, newest, Table);
    // Every current line goes; the edition's lines come back whole, with their line numbers and IDs.
    DetailRule()->QueryDetail(DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows)));
    std::map<QString, std::map<QString, QString>> restored;
    std::vector<QString> order;
    for (values.First(); !values.Eof(); values.Next()) {
        const QString row = values.FieldByName(field("RowNo")).AsString();
        if (!restored.count(row)) order.push_back(row);
        restored[row][values.FieldByName(field("FieldName")).AsString()] = values.FieldByName(field("FieldValue")).AsString();
    }
    std::map<QString, const std::map<QString, QString>*> byMark;
    for (const QString& row : order) byMark[restored[row].count(field("RowMark")) ? restored[row].at(field("RowMark")) : QString()] = &restored[row];
    const QStringList kept = QStringLiteral("RowNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax").split(u',');
    const auto fill = [&](const std::map<QString, QString>& from) {
        for (const QString& name : kept) {
            const auto it = from.find(name);
            TField& f = datasetDetail.FieldByName(name);
            if (it == from.end()) f.SetValue(Variant::null());
            else f.SetAsString(it->second);
        }
    };
    // A line still there takes its old values in place; one the change removed comes back; one it added goes.
    std::set<QString> seen;
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        const QString mark = datasetDetail.FieldByName(field("RowMark")).AsString();
        if (auto it = byMark.find(mark); it != byMark.end() && !mark.isEmpty()) {
            datasetDetail.Edit();
            fill(*it->second);
            datasetDetail.Post();
            seen.insert(mark);
            datasetDetail.Next();
        } else {
            datasetDetail.Delete();
        }
    }
    for (const auto& [mark, from] : byMark) {
        if (seen.count(mark)) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(field("BlKindNo")).SetValue(BillKind());
        datasetDetail.FieldByName(field("BlNo")).SetValue(BillNo());
        datasetDetail.FieldByName(field("MaterialMark")).SetValue(Variant(0));
        fill(*from);
        datasetDetail.Post();
    }
    contractRule()->DropEdition = TContractTabRule::TDrop{Table, newest};
    struct Clear {
        TContractTabRule* rule;
        ~Clear() { rule->DropEdition.reset(); }
    } clear{contractRule()};
    try {
        DetailRule()->Save(1);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        say(own ? own->message() : QString::fromUtf8(e.what()));
        reload();
        return;
    }
    if (OnSaved) OnSaved(*this);
    reload();
}

void TTBC048DetailForm::AuditChange(bool audit)
{
    const int newest = bills::GetNextEditionSn(BillKind(), BillNo(), Table, DataModule()->DBConn) - 1;
    if (newest < 1) return;
    try {
        bills::AuditEdition(BillKind(), BillNo(), Table, DataModule()->DBConn, {}, {}, audit ? 1 : 0, newest);
    } catch (const Exception& e) {
        return say(e.message());
    }
    m_latestAudited = audit;
    RefreshActions();
    messageBox(this, audit ? QStringLiteral("审定成功！") : QStringLiteral("取消审定成功！"), QStringLiteral("消息"), MB_OK | MB_ICONINFORMATION);
}

QString TTBC048DetailForm::ChangeInfo(int editionSn)
{
    TADODataSet info;
    bills::OpenEditionList(info, BillKind(), BillNo(), DataModule()->DBConn, QString::number(editionSn), Table);
    if (info.IsEmpty()) return {};
    const auto text = [&](const char* name) { return info.FieldByName(field(name)).AsString().trimmed(); };
    const bool audited = info.FieldByName(field("AuditState")).AsInteger() == 1;
    return QStringLiteral("变更原因：%1\n提交人：%2\n提交时间：%3\n审定状态：%4")
        .arg(text("EditionExp"), text("EmpNm"), text("PutInTime"), audited ? QStringLiteral("已审定（%1）").arg(text("AuditManNm")) : QStringLiteral("未审定"));
}

// ------------------------------------------------------------------ editions

void TTBC048DetailForm::refreshEditionTabs()
{
    if (!DataModule() || BillNo().isEmpty()) return;
    const int next = bills::GetNextEditionSn(BillKind(), BillNo(), Table, DataModule()->DBConn);
    {
        const QSignalBlocker quiet(m_editions);
        while (m_editions->count() > 0) m_editions->removeTab(0);
        for (int i = 1; i <= next; ++i) m_editions->addTab(QString::number(i));
        m_editions->setCurrentIndex(next - 1);
    }
    m_latestAudited = false;
    if (next > 1) {
        TADODataSet info;
        bills::OpenEditionList(info, BillKind(), BillNo(), DataModule()->DBConn, QString::number(next - 1), Table);
        m_latestAudited = !info.IsEmpty() && info.FieldByName(field("AuditState")).AsInteger() == 1;
    }
    m_editions->setVisible(next > 1);
    ChooseEdition(next - 1);
}

void TTBC048DetailForm::ChooseEdition(int index)
{
    m_editionIndex = std::max(0, index);
    const bool current = m_editionIndex >= m_editions->count() - 1;
    if (current) {
        GridResult()->SetDataSource(m_resultSource);
    } else {
        // Edition k+1 holds the lines as they were after change k.
        TADODataSet values;
        bills::OpenEditionRows(values, BillKind(), BillNo(), DataModule()->DBConn, m_editionIndex + 1, Table);
        m_history.Close();
        m_history.FieldDefs().Clear();
        for (const QString& name : EditionFields()) {
            const bool number = name == u"RowNo" || name == u"RowMark";
            const bool amount = QStringList{QStringLiteral("Num"), QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("Taxrate"),
                                            QStringLiteral("UnTxSum"), QStringLiteral("Tax"), QStringLiteral("AddupTurnNum"),
                                            QStringLiteral("UnShiftNum")}
                                    .contains(name);
            if (number) m_history.FieldDefs().Add(name, ftInteger);
            else if (amount) m_history.FieldDefs().Add(name, ftFloat);
            else m_history.FieldDefs().Add(name, ftString, 500);
        }
        m_history.CreateDataSet();
        bills::EditionRowsToDataSet(values, m_history);
        SetDisplayLabels(m_history, QStringLiteral("VBC048"));
        for (const char* hidden : {"BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "PrdName", "MainMeasUnitNo"})
            if (TField* f = m_history.FindField(field(hidden))) f->SetVisible(false);
        GridResult()->SetDataSource(m_historySource);
    }
    RefreshActions();
}

// ------------------------------------------------------------------ bills made from the lines

void TTBC048DetailForm::AppendDelivery()
{
    if (!IsSales()) return;
    TDataSet shown;
    shown.Clone(datasetResult);
    if (shown.IsEmpty()) return say(QStringLiteral("当前合同没有销货明细，不能销货！"));
    bool open = false;
    for (shown.First(); !shown.Eof(); shown.Next()) {
        if (shown.FieldByName(field("PrdWithinNo")).AsString().trimmed().isEmpty())
            return say(QStringLiteral("当前合同存在商品名称为空的明细，不能销货！"));
        if (shown.FieldByName(field("UnShiftNum")).Value().toDoubleOr(0.0) > 1e-9) open = true;
    }
    if (!open) return say(QStringLiteral("当前合同已全部销货，不能再销货！"));
    const QMetaObject* deliveryClass = GetBillClass(QStringLiteral("TBC003"));
    if (!deliveryClass) return say(QStringLiteral("销货单模块未安装，不能销货！"));
    if (!m_delivery) {
        m_delivery.reset(qobject_cast<TvqBaseInputForm*>(CreateObjectForm(deliveryClass, QStringLiteral("TBC003"), ShowHidden)));
        if (!m_delivery) return;
        if (auto* owner = qobject_cast<TvqQueryInputForm*>(m_delivery.get())) owner->AddListenerForm(QStringLiteral("FTBC048DetailForm"), this);
    }
    if (prepareDeliveryForm) prepareDeliveryForm(*m_delivery);
    auto contract = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT BlKindNo, BlNo, ComNo, OperationDeptNo, OperationEmpNo, ExteriorUnitNo, ContractNo FROM "
                                                   "TBC046 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    auto lines = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT * FROM VBC048 WHERE BlKindNo = :Kind AND BlNo = :No AND COALESCE(MaterialMark, 0) = 0 "
                                               "AND UnShiftNum > 0 ORDER BY RowNo"),
                                {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    m_delivery->AppendFromDataSets(
        {contract.get(), lines.get()}, {&m_delivery->datasetMaster, &m_delivery->datasetDetail},
        {QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,CAUnitNo=ExteriorUnitNo,"
                        "ContractNo=ContractNo"),
         QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ShiftToBlRowMark=RowMark,PrdWithinNo=PrdWithinNo,MainMeasUnitNo=MainMeasUnitNo,"
                        "Num=UnShiftNum,Price=Price,Taxrate=Taxrate,TxSum=TxSum,UnTxSum=UnTxSum,Tax=Tax")},
        deliveryOpenControls(*m_delivery));
}

void TTBC048DetailForm::AppendReceiptPlan()
{
    if (!IsSales()) return;
    QStringList ids = Marks()->Keys();
    for (QString& id : ids) id.remove(u'\'');
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT * FROM VBC048 WHERE BlKindNo = ")).value(Variant(BillKind())).sql(QStringLiteral(" AND BlNo = ")).value(Variant(BillNo()));
    c.sql(QStringLiteral(" AND ShiftState = 0 AND ID IN ")).valueList(ids.isEmpty() ? QStringList{QStringLiteral("0")} : ids);
    TADODataSet lines;
    OpenSqlCondition(lines, DataModule()->DBConn, c);
    if (lines.IsEmpty()) return say(QStringLiteral("没有可生成收款计划的销货明细。"));
    // One plan row per line, of its amount, numbered by the server in the save's batch.
    TADOTransaction transaction(DataModule()->DBConn);
    OpenOperation(DataModule()->DBConn, TOperation::OfBill(BillKind(), 203, {BillNo()}));
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString name = lines.FieldByName(field("PrdNm")).AsString().trimmed();
        bills::execute(DataModule()->DBConn,
                       QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, GathPayFundType, Sum, AuditState, PlanState, OriginTableName, OriginRowMark) "
                                      "VALUES (:Kind, :No, :Name, :Sum, 0, 1, 'TBC048', :Mark)"),
                       {{QStringLiteral("Kind"), Variant(BillKind())},
                        {QStringLiteral("No"), Variant(BillNo())},
                        {QStringLiteral("Name"), Variant(name.isEmpty() ? lines.FieldByName(field("PrdTempNm")).AsString().trimmed() : name)},
                        {QStringLiteral("Sum"), lines.FieldByName(field("TxSum")).Value()},
                        {QStringLiteral("Mark"), lines.FieldByName(field("RowMark")).Value()}});
    }
    CheckContractSums(DataModule()->DBConn, BillKind(), BillNo());
    transaction.commit();
    reload();
    if (ReceiptPlan) ReceiptPlan->ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
