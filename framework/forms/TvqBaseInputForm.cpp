#include "framework/forms/TvqBaseInputForm.h"

#include "framework/controls/TGridStyle.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/core/Exceptions.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

struct ActionDecl {
    const char* name;
    const char* caption;
    int tag;
    const char* shortcut;
};

// The standard actions of every input form: name, caption, handle, key.
const ActionDecl StandardActions[] = {
    {"actAppendButton", "新增", 1, ""},   {"actAppend", "手工新增", 1, "F2"}, {"actQuery", "查询", 4, "F3"},
    {"actDelete", "删除", 3, "F4"},       {"actEdit", "修改", 2, "F5"},      {"actPost", "确定", -1, "F8"},
    {"actCancel", "取消", -1, "F9"},      {"actPrinter", "打印", 16, ""},    {"actClose", "退出", -1, ""},
    {"actExamineYes", "同意", -1, ""},    {"actExamineNo", "不同意", -1, ""}, {"actExamineCancel", "取消审批", -1, ""},
    {"actExamineView", "审批查看", -1, ""}, {"actBillRemark", "批注", -1, ""}, {"ActBillAttach", "附件", -1, ""},
    {"actViewBackForm", "关联单据", -1, ""},
};


} // namespace

TvqBaseInputForm::TvqBaseInputForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqStandardForm(parent), m_descriptor(descriptor)
{
    setWindowTitle(QStringLiteral("录入"));
    datasetResult.SetName(QStringLiteral("datasetResult"));
    datasetMaster.SetName(QStringLiteral("datasetMaster"));
    datasetDetail.SetName(QStringLiteral("datasetDetail"));
    for (TADODataSet* ds : {&datasetResult, &datasetMaster, &datasetDetail}) {
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    m_srcResult = new TDataSource(this);
    m_srcResult->setDataSet(&datasetResult);
    m_srcMaster = new TDataSource(this);
    m_srcMaster->setDataSet(&datasetMaster);
    m_srcDetail = new TDataSource(this);
    m_srcDetail->setDataSet(&datasetDetail);

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    m_newMenuActions = new TActionList(this, QStringLiteral("NewMenuActionList"));
    makeActions();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(CoolBar());
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CoolBar()->layout()->addWidget(m_toolBar);
    for (const char* name : {"actAppendButton", "actQuery", "actDelete", "actEdit", "actPost", "actCancel", "actPrinter",
                             "actClose"})
        m_toolBar->addAction(Action(QString::fromLatin1(name)));
    auto* split = new QSplitter(Qt::Vertical, ClientArea());
    split->setObjectName(QStringLiteral("splitMain"));
    m_resultGrid = new TDBGrid(split);
    m_resultGrid->setObjectName(QStringLiteral("gridResult"));
    m_resultGrid->SetDataSource(m_srcResult);
    m_panSingleTable = new QFrame(split);
    m_panSingleTable->setObjectName(QStringLiteral("panSingleTable"));
    new QFormLayout(m_panSingleTable);
    if (m_descriptor.Detail.declared()) {
        m_detailGrid = new TDBGrid(split);
        m_detailGrid->setObjectName(QStringLiteral("gridDetail"));
        m_detailGrid->SetDataSource(m_srcDetail);
    }
    layout->addWidget(split);
    m_control = std::make_unique<TvqInputUIControl>(*this);
    datasetResult.AfterScroll.connect([this](TDataSet&) {
        if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly) LoadCurrentBill();
    });
}

TvqBaseInputForm::~TvqBaseInputForm() = default;

void TvqBaseInputForm::FormShow()
{
    TvqStandardForm::FormShow();
    GetGridStyleList().SetFieldsHandlers(this, [this](TDBGrid* grid) { ShowColumnChooser(grid); });
}

void TvqBaseInputForm::ShowColumnChooser(TDBGrid* grid)
{
    if (!grid) return;
    if (!m_columnChooser) {
        m_columnChooser = new TDialogFilterColumn(this);
        m_columnChooser->setWindowFlags(Qt::Dialog);
    }
    m_columnChooser->LoadFromGridEh(*grid);
    const int result = runColumnChooser ? runColumnChooser(*m_columnChooser) : m_columnChooser->ShowModal();
    if (result != mrOk) return;
    m_columnChooser->ApplyToGridEh(*grid);
    SaveGridIndividuation(grid);
    if (TGridStyle* box = GetGridStyleList().FindByGrid(grid)) box->ShowRecord();
}

void TvqBaseInputForm::makeActions()
{
    for (const ActionDecl& d : StandardActions) {
        TActionList* list = QByteArray(d.name) == "actAppend" ? m_newMenuActions : m_actions;
        TAction* a = list->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), d.tag,
                                     QKeySequence(QString::fromLatin1(d.shortcut)));
        Q_UNUSED(a);
    }
    auto bind = [this](const char* name, void (TvqBaseInputForm::*work)()) {
        Action(QString::fromLatin1(name))->OnExecute = [this, work](TAction*) { (this->*work)(); };
    };
    bind("actAppendButton", &TvqBaseInputForm::Append);
    bind("actAppend", &TvqBaseInputForm::Append);
    bind("actEdit", &TvqBaseInputForm::Edit);
    bind("actPost", &TvqBaseInputForm::Post);
    bind("actCancel", &TvqBaseInputForm::Cancel);
    bind("actDelete", &TvqBaseInputForm::Delete);
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { Query(); };
    Action(QStringLiteral("actClose"))->OnExecute = [this](TAction*) { close(); };
    Action(QStringLiteral("actAppendButton"))->setMenu(nullptr);
}

TDBEdit* TvqBaseInputForm::MasterEdit(const QString& field, const QString& caption)
{
    auto* edit = new TDBEdit(m_panSingleTable);
    edit->setObjectName(QStringLiteral("edt") + field);
    edit->setDataSource(m_srcMaster);
    edit->setDataField(field);
    auto* label = new QLabel(caption, m_panSingleTable);
    label->setObjectName(QStringLiteral("lab") + field);
    static_cast<QFormLayout*>(m_panSingleTable->layout())->addRow(label, edit);
    m_captions.emplace_back(field, caption);
    return edit;
}

TAction* TvqBaseInputForm::Action(const QString& name) const
{
    if (TAction* a = m_actions->findAction(name)) return a;
    return m_newMenuActions->findAction(name);
}

std::unique_ptr<TRule> TvqBaseInputForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TDescribedRule>(dm->DBConn, m_descriptor, &datasetMaster,
                                            m_descriptor.Detail.declared() ? &datasetDetail : nullptr, &datasetResult);
}

void TvqBaseInputForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    setKeyPreview(true);
    if (!m_rule && DataModule()) {
        for (TADODataSet* ds : {&datasetResult, &datasetMaster, &datasetDetail}) ds->SetConnection(&DataModule()->DBConn);
        m_rule = CreateRule();
        m_rule->OwnerForm = this;
        m_rule->ObjectNo = ObjectNo;
    }
    m_control->SetState(FormStates::NoBill);
    FormState = FormStates::NoBill;
}

void TvqBaseInputForm::HandOverToRule(const QString& handlerNo)
{
    if (!m_rule) return;
    m_rule->ObjectNo = ObjectNo;
    m_rule->OperatorNo = handlerNo;
}

void TvqBaseInputForm::SetState(uint8_t state)
{
    FormState = state;
    m_control->SetState(state);
}

void TvqBaseInputForm::SetFormState(uint8_t state)
{
    auto on = [this](const char* name, bool enabled) {
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
    };
    switch (state) {
    case FormStates::NoBill:
        m_panSingleTable->setEnabled(false);
        on("actDelete", false);
        on("actEdit", false);
        on("actBillRemark", false);
        on("ActBillAttach", false);
        on("actViewBackForm", false);
        on("actPrinter", true);
        break;
    case FormStates::Append:
    case FormStates::Edit:
        m_panSingleTable->setEnabled(true);
        on("actPrinter", false);
        break;
    case FormStates::Browse:
    case FormStates::BrowseOnly:
        m_panSingleTable->setEnabled(false);
        on("actPrinter", true);
        on("actDelete", state == FormStates::Browse);
        on("actEdit", state == FormStates::Browse);
        break;
    case FormStates::QueryInput:
        on("actPrinter", false);
        break;
    default:
        break;
    }
    if (m_detailGrid) m_detailGrid->setEnabled(state == FormStates::Append || state == FormStates::Edit || state == 3);
    // Nothing to act on in an empty list.
    if (datasetResult.Active() && datasetResult.IsEmpty() && state != FormStates::Append && state != FormStates::Edit)
        for (const char* name : {"actEdit", "actDelete", "actBillRemark", "ActBillAttach", "actViewBackForm", "actPrinter"})
            on(name, false);
}

void TvqBaseInputForm::openEmpty(TADODataSet& ds, const TDataSetDecl& decl)
{
    ds.Close();
    // The keys a loaded bill listed would read as rows deleted from the new one.
    ds.SetFilter(QString());
    ds.SetConnection(&DataModule()->DBConn);
    ds.SetCommandText(QStringLiteral("select * from (%1) as tmp where 1=2")
                          .arg(decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL));
    ds.Open();
    applyCaptions();
}

void TvqBaseInputForm::applyCaptions()
{
    for (const auto& [field, caption] : m_captions)
        if (TField* f = datasetMaster.FindField(field)) f->SetDisplayLabel(caption);
}

void TvqBaseInputForm::storeRowIdsInFilter(TDataSet& ds)
{
    const TField* key = ds.FindField(m_descriptor.KeyField);
    if (!key) return;
    QString ids;
    TDataSet view;
    view.Clone(ds);
    for (view.First(); !view.Eof(); view.Next()) ids += view.FieldByName(m_descriptor.KeyField).AsString() + u',';
    ds.SetFilter(ids);
}

void TvqBaseInputForm::LoadCurrentBill()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return;
    const TField* number = datasetResult.FindField(m_descriptor.BillNoField);
    const TField* key = datasetResult.FindField(m_descriptor.KeyField);
    const QString masterCondition = number ? QStringLiteral("%1 = %2").arg(m_descriptor.BillNoField, sql::quotedLiteral(number->AsString()))
                                           : QStringLiteral("%1 = %2").arg(m_descriptor.KeyField, key ? key->AsString() : QStringLiteral("0"));
    auto openOn = [this](TADODataSet& ds, const TDataSetDecl& decl, const QString& condition) {
        ds.Close();
        ds.SetConnection(&DataModule()->DBConn);
        const QString inner = decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL;
        QString text = QStringLiteral("SELECT * FROM (%1) AS VI WHERE %2").arg(inner, condition);
        if (!decl.OrderBy.isEmpty()) text += QStringLiteral(" order by ") + decl.OrderBy;
        ds.SetCommandText(text);
        ds.Open();
        storeRowIdsInFilter(ds);
    };
    openOn(datasetMaster, m_descriptor.Master, masterCondition);
    applyCaptions();
    if (m_descriptor.Detail.declared() && number)
        openOn(datasetDetail, m_descriptor.Detail,
               QStringLiteral("%1 = %2").arg(m_descriptor.BillNoField, sql::quotedLiteral(number->AsString())));
}

void TvqBaseInputForm::Query(const QString& condition)
{
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        m_rule->Query(condition.isEmpty() ? GetDefaultCondition() : condition, false, true);
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
        LoadCurrentBill();
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TvqBaseInputForm::OpenBillForView(const QString& condition)
{
    Query(condition);
    SetState(FormStates::ViewOnly);
}

void TvqBaseInputForm::Append()
{
    PreviousState = FormState;
    openEmpty(datasetMaster, m_descriptor.Master);
    if (m_descriptor.Detail.declared()) openEmpty(datasetDetail, m_descriptor.Detail);
    datasetMaster.Append();
    if (TField* f = datasetMaster.FindField(QStringLiteral("BlProcStateNo"))) f->SetValue(QStringLiteral("REA"));
    if (TField* f = datasetMaster.FindField(m_descriptor.BillNoField); f && m_rule)
        if (const Variant shown = m_rule->GetNewBillNo(); !shown.isEmpty()) f->SetValue(shown);
    InitNewRecord();
    SetState(FormStates::Append);
}

void TvqBaseInputForm::Edit()
{
    if (FormState != FormStates::Browse) return;
    PreviousState = FormStates::Browse;
    SetState(FormStates::Edit);
}

void TvqBaseInputForm::Post()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    try {
        datasetMaster.CheckBrowseMode();
        if (m_descriptor.Detail.declared()) datasetDetail.CheckBrowseMode();
        BeforePost();
        if (TvqDM* dm = DataModule(); dm && dm->LoginInfo.LoginID == 1) m_rule->CheckConstrainFlag = false;
        const bool appending = FormState == FormStates::Append;
        m_rule->SaveBill(appending ? SaveModes::Append : SaveModes::Modify);
        const Variant saved = m_rule->GetBillNo();
        const QString number = saved.isEmpty() || saved.isNull() ? QString() : saved.toString();
        if (!number.isEmpty()) {
            // The saved bill joins the list as it is stored now.
            m_rule->Query(QStringLiteral("%1 = %2").arg(m_descriptor.BillNoField, sql::quotedLiteral(number)), appending, true);
            datasetResult.Locate(m_descriptor.BillNoField, Variant(number));
        } else {
            // A record keyed by the database: the list is read again, the new one last.
            m_rule->Query(m_rule->GetCondition().trimmed().isEmpty() ? GetDefaultCondition() : m_rule->GetCondition(),
                          false, false);
            if (appending) datasetResult.Last();
        }
        LoadCurrentBill();
        SetState(FormStates::Browse);
        AfterPost();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TvqBaseInputForm::Cancel()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    if (MessageBox(this, QStringLiteral("确定要取消当前操作吗？"), captionHint(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    datasetMaster.Cancel();
    datasetMaster.CancelBatch();
    if (m_descriptor.Detail.declared()) datasetDetail.CancelBatch();
    SetState(PreviousState);
    LoadCurrentBill();
}

void TvqBaseInputForm::Delete()
{
    if (FormState != FormStates::Browse) return;
    if (MessageBox(this, GetDeleteConfirmText(), captionHint(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    try {
        LoadCurrentBill();
        m_rule->SaveBill(SaveModes::Delete);
        m_rule->Query(m_rule->GetCondition(), false, false);
        LoadCurrentBill();
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TvqBaseInputForm::FormCloseQuery(bool& canClose)
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit) {
        MessageBox(this, GetPhrase(1004), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
        canClose = false;
    }
}

void TvqBaseInputForm::showError(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    QString text = own ? own->message() : QString::fromUtf8(e.what());
    // A database error is shown in the user's words (a duplicate bill number, a record still in use).
    if (own) {
        try {
            text = checks::TranslateDBError(*own, &DataModule()->DBConn);
        } catch (const std::exception&) {
        }
    }
    MessageBox(this, text, captionError(), MB_OK | MB_ICONERROR);
}

} // namespace orvia
