/*
 * Builds the window that lists bill kinds with their check, audit, close and approval flow flags,
 * and switches these steps for the marked kinds or, with none marked, for the current one.
 * loadKinds copies the server's rows into the in-memory dataset m_kinds; the system tree and the
 * check box narrow that copy through one filter, and the commands read a kind's flags from it.
 * Commands that changed settings reload the copy through RefreshExecute, which restores marks and
 * position. Prepare has to run once a data module is set, since it reads the rights before the
 * rows and their actions are shown.
 */
#include "modules/system/approval/audit/TTAS030_AuditExamForm.h"

#include "modules/system/approval/TPopeExamineForm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/system/config/BillKindSettingsCall.h"
#include "modules/system/config/ProductSystemTree.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Trimmed, so that kind numbers compare equal whatever padding the column carries.
QString text(const TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// The steps in ladder order, with their operations, as the rights tables and the messages name them.
struct Step {
    const char* field;
    const char* name;
    int handle, cancel;
    const char* cancelName;
};
const Step CloseStep{"IfNeedClose", "关闭", 241, 242, "取消关闭"};

// These two lists fix the column order twice: the constructor defines the fields from them and
// loadKinds appends its values in the same order. A column added to either list therefore reaches
// both places, provided that the procedure returns it.
const char* const ListColumns[] = {"BlKindNo", "BlKindName", "ObjectNo", "NoPath"};
const char* const FlagColumns[] = {"IfNeedCustomProc", "IfNeedExamineFlow", "IfNeedCheck", "IfNeedAudit",
                                   "IfNeedAudit2",     "IfNeedAudit3",      "IfNeedClose", "ExamineFlowIfStart"};

} // namespace

TTAS030_AuditExamForm::TTAS030_AuditExamForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAS030_AuditExamForm"));
    setCaption(QStringLiteral("审核审批设置"));
    resize(900, 540);
    auto* layout = new QVBoxLayout(this);
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    // Wraps each command so that an exception ends in a message box instead of leaving the slot.
    // Commands that catch their own errors, such as SetCloseStep around its transaction, do so to
    // undo work first.
    const auto add = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work](TAction*) {
            try {
                work();
            } catch (const std::exception& e) {
                MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            }
        };
        return a;
    };
    TAction* modify = add("actModifyBill", "审核设置", [this] { ModifyBillExecute(); });
    modify->setToolTip(QStringLiteral("单据复核审核功能设置"));
    TAction* exam = add("actSetBillExam", "审批启用设置", [this] { SetBillExamExecute(); });
    exam->setToolTip(QStringLiteral("单据审批流启用/停用设置"));
    TAction* close = add("actSetCloseDlg", "关闭", [this] { CloseSettingsExecute(); });
    close->setToolTip(QStringLiteral("单据关闭功能启用/停用设置"));
    add("ActSetClose", "关闭启用", [this] { SetCloseStep(true); });
    add("actSetOpen", "关闭停用", [this] { SetCloseStep(false); });
    add("ActSetExamine", "审批流启用", [this] { SetExamineFlow(true); });
    // Starts hidden; rowChanged shows either this action or its counterpart, depending on the
    // current row.
    add("ActCancelExamine", "审批流停用", [this] { SetExamineFlow(false); })->setVisible(false);
    TAction* setUp = add("ActSetBillExamine", "审批设置", [this] { SetBillExamineExecute(); });
    TAction* refresh = add("ActRefreshByBlKindNo", "刷新审批流程", [this] { RefreshByBlKindNoExecute(); });
    TAction* reload = add("ActRefresh", "刷新", [this] { RefreshExecute(); });

    // The tool bar: "启用/停用", "其他", "刷新".
    auto* bar = new QHBoxLayout;
    const auto dropDown = [this, bar](const char* caption, std::initializer_list<std::pair<const char*, TAction*>> items) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(caption));
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        for (const auto& entry : items) {
            // The menu entries are separate QActions that only start the shared action; they do
            // not follow its visibility or enabled state, unlike the buttons at the bottom.
            QAction* item = menu->addAction(QString::fromUtf8(entry.first));
            if (TAction* action = entry.second) connect(item, &QAction::triggered, action, [action] { action->Execute(); });
        }
        button->setMenu(menu);
        bar->addWidget(button);
    };
    dropDown("启用/停用", {{"审核", modify}, {"审批", exam}, {"关闭", close}, {"附件", nullptr}, {"打印许可", nullptr}});
    dropDown("其他", {{"审批启用设置", exam}, {"审批流设置", setUp}, {"刷新审批流程", refresh}});
    auto* reloadButton = new QPushButton(reload->text(), this);
    connect(reloadButton, &QPushButton::clicked, reload, [reload] { reload->Execute(); });
    bar->addWidget(reloadButton);
    bar->addStretch(1);
    layout->addLayout(bar);

    auto* splitter = new QSplitter(this);
    pnlSystem = new QWidget(splitter);
    pnlSystem->setObjectName(QStringLiteral("pnlSystem"));
    auto* systemLayout = new QVBoxLayout(pnlSystem);
    systemLayout->setContentsMargins(0, 0, 0, 0);
    systemLayout->addWidget(new QLabel(QStringLiteral(" 系统"), pnlSystem));
    SystemFrame = new TSystemFoldingFrame(pnlSystem);
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    systemLayout->addWidget(SystemFrame);
    auto* listPanel = new QWidget(splitter);
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    SeleAllBox = new QCheckBox(listPanel);
    SeleAllBox->setObjectName(QStringLiteral("SeleAllBox"));
    listLayout->addWidget(SeleAllBox);
    DBGridEh3 = new TDBGrid(listPanel);
    DBGridEh3->setObjectName(QStringLiteral("DBGridEh3"));
    listLayout->addWidget(DBGridEh3, 1);
    splitter->setSizes({180, 700});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    ChBoxShowExam = new QCheckBox(QStringLiteral("显示有审批的单据"), this);
    ChBoxShowExam->setObjectName(QStringLiteral("ChBoxShowExam"));
    bottom->addWidget(ChBoxShowExam);
    bottom->addStretch(1);
    for (const auto& [name, caption, action] :
         {std::tuple{"BtnModifyBill", "复核审核启用设置", modify}, std::tuple{"BtnSetBillExam", "审批启用设置", exam},
          std::tuple{"BtnSetBillExamine", "审批流设置", setUp}, std::tuple{"BtnRefreshByBlKindNo", "刷新审批流程", refresh}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // The init-capture `a = action` is needed because C++17 does not allow a lambda to capture
        // a structured binding by its name.
        connect(b, &QPushButton::clicked, action, [a = action] { a->Execute(); });
        // Mirrors the action's state on the button, so rights and row changes need to touch the
        // action alone. Connected before Prepare runs, so what applyRights hides there disappears
        // here too. The caption is not copied, as some buttons are worded differently from their
        // action.
        connect(action, &QAction::changed, b, [b, a = action] {
            b->setVisible(a->isVisible());
            b->setEnabled(a->isEnabled());
        });
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);

    for (const char* f : ListColumns) m_kinds.FieldDefs().Add(QString::fromLatin1(f), ftString, 500);
    for (const char* f : FlagColumns) m_kinds.FieldDefs().Add(QString::fromLatin1(f), ftBoolean);
    m_kinds.CreateDataSet();
    // Being calculated, the mark is not part of the stored record: the values loadKinds appends
    // match the twelve stored columns, four texts and eight flags.
    m_kinds.CreateField(QStringLiteral("SelectMark"), ftBoolean, 0, fkCalculated);
    DBGridEh3->SetDataSet(&m_kinds);
    const std::pair<const char*, const char*> shown[] = {
        {"SelectMark", " "},       {"BlKindName", "单据种类"}, {"IfNeedCheck", "复核"}, {"IfNeedAudit", "审核"},
        {"IfNeedAudit2", "审核2"}, {"IfNeedAudit3", "审核3"},  {"ExamineFlowIfStart", "审批流"}};
    // Every column is hidden first and only the listed ones come back. The others, such as NoPath
    // and IfNeedCustomProc, stay in the dataset because the filter and the commands read them.
    for (int i = 0; i < DBGridEh3->Columns().Count(); ++i) {
        TColumn& c = DBGridEh3->Columns()[i];
        c.SetVisible(false);
        c.SetReadOnly(true);
        for (const auto& [name, title] : shown)
            if (c.FieldName() == QString::fromLatin1(name)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
            }
    }
    if (TColumn* c = DBGridEh3->Columns().FindColumnByField(QStringLiteral("SelectMark"))) c->SetIndex(0);
    // Marks are keyed by the kind's number, not by row position, which lets RefreshExecute set
    // them again after the rows were replaced.
    m_select = std::make_unique<TGridSelect>(DBGridEh3, QStringLiteral("SelectMark"), QStringLiteral("BlKindNo"));
    m_select->Checkable = true;
    // `clicked` does not fire on setChecked, so loadKinds can clear the box without clearing the
    // marks. The box below uses `toggled` and reacts to both.
    connect(SeleAllBox, &QCheckBox::clicked, this, [this](bool on) { on ? m_select->SelectAll() : m_select->UnselectAll(); });
    connect(ChBoxShowExam, &QCheckBox::toggled, this, [this](bool on) { ShowExaminedOnly(on); });
    // Both conditions must hold. The path is searched with its slashes, so "/12/" matches "/3/12/"
    // but not "/3/112/"; an empty path lets each system through.
    m_filter = m_kinds.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        accept = (m_path.isEmpty() || text(ds, "NoPath").contains(m_path)) &&
                 (!m_examinedOnly || ds.FieldByName(QStringLiteral("IfNeedExamineFlow")).AsBoolean());
    });
    m_scroll = m_kinds.AfterScroll.connect([this](TDataSet&) { rowChanged(); });
    // While Prepare fills the tree its selection moves by itself; m_loading keeps those moves from
    // filtering a list that is not loaded yet. A negative node means that nothing is selected.
    connect(SystemFrame->TreeView_System->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_loading && SystemFrame->TreeView_System->SelectedNode() >= 0)
            SelectSystem(SystemFrame->TreeView_System->GetNodeValue(SystemFrame->TreeView_System->SelectedNode()));
    });

    // The command handlers reach the dialogs through these members. They pass the kinds as quoted
    // literals joined by commas and reload the list when the answer is true.
    ShowAuditDlg = [this](const QString& kinds, bool editable) { return ShowBlKindAuditDlg(this, kinds, editable); };
    ShowCloseDlg = [this](const QString& kinds, bool editable) { return ShowBlKindCloseDlg(this, kinds, editable); };
    ShowExamDlg = [this](const QString& kinds, bool editable) { return ShowBlKindExamDlg(this, kinds, editable); };
    // The window lives on the stack, which works because ShowModal returns only after it is
    // closed. It gets the data module before it is asked to locate or open anything.
    OpenSetUp = [this](const QString& kind) {
        TPopeExamineForm window;
        window.setDataModule(DataModule());
        window.LocateBillKind(kind);
        window.OpenBillKinds();
        window.ShowModal();
    };
    Initialize();
}

// Defined here because deleting the object held by m_select needs the complete type of
// TGridSelect.
TTAS030_AuditExamForm::~TTAS030_AuditExamForm() = default;

TAction* TTAS030_AuditExamForm::Action(const QString& name) const { return m_actions->findAction(name); }

void TTAS030_AuditExamForm::FormShow()
{
    TvqRootForm::FormShow();
    if (FirstShow()) Prepare();
}

// Runs at the first show: rights, then the tree of systems, then the kinds, and last the choice of
// a system, which filters the loaded rows. It does nothing without a data module.
void TTAS030_AuditExamForm::Prepare()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    applyRights();
    m_loading = true;
    // Covers the early ways out: if loading throws, the tree must not stay deaf to the user's
    // choices.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // A repeated call keeps the connection already given to the frame.
    if (!m_connected) {
        SystemFrame->SetConnection(&dm->DBConn);
        m_connected = true;
    }
    LoadProductSystems(*SystemFrame, dm->ProductNoList, TSystemFoldingFrame::BillObjects);
    const QStringList nodes = ProductSystemNodes(*SystemFrame);
    // With fewer than two systems there is nothing to choose: the panel goes and "0" below shows
    // the kinds of them all.
    pnlSystem->setVisible(nodes.size() >= 2);
    const QString chosen = ChooseSystemNode(*SystemFrame, QString());
    loadKinds();
    m_loading = false;
    SelectSystem(nodes.size() >= 2 ? chosen : QStringLiteral("0"));
}

void TTAS030_AuditExamForm::applyRights()
{
    TvqDM* dm = DataModule();
    // Any value but "0" counts as switched on. The result is kept because rowChanged would
    // otherwise make the hidden approval actions visible again at the next row.
    m_approvalShown = GetSysSwitchDef(QStringLiteral("IFSTARTExamine"), &dm->DBConn) != u"0";
    for (const char* name : {"ActSetExamine", "ActCancelExamine", "ActSetBillExamine", "actSetBillExam"})
        if (!m_approvalShown) Action(QString::fromLatin1(name))->setVisible(false);
    if (TColumn* c = DBGridEh3->Columns().FindColumnByField(QStringLiteral("ExamineFlowIfStart"))) c->SetVisible(m_approvalShown);
    // An operator other than the super user needs the settings operation of the kinds' window.
    if (dm->LoginInfo.LoginID == 1) return;
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAS030_02"));
    TADODataSet right;
    right.SetConnection(&dm->DBConn);
    right.SetCommandText(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = :Login AND ObjectNo = :Object AND HandleNo = '136'"));
    right.Parameters().ParamByName(QStringLiteral("Login")).SetValue(Variant(dm->LoginInfo.LoginID));
    right.Parameters().ParamByName(QStringLiteral("Object")).SetValue(Variant(object));
    right.Open();
    // The mere presence of a row grants the right. Hiding the actions is enough for the bottom
    // buttons, which follow them.
    if (right.IsEmpty())
        for (const char* name : {"actModifyBill", "actSetBillExam"}) Action(QString::fromLatin1(name))->setVisible(false);
}

void TTAS030_AuditExamForm::loadKinds()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TADOStoredProc rows;
    rows.Prepare(dm->DBConn, QStringLiteral("RAS030_01;1"));
    rows.Parameters().ParamByName(QStringLiteral("@BlKindNoStr")).SetValue(Variant::null());
    rows.Parameters().ParamByName(QStringLiteral("@IfNeedExamine")).SetValue(Variant(0));
    rows.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(Variant(PlainProductNo(dm->ProductNoList)));
    rows.Open();
    // Kinds of objects the product has stopped are left out.
    const QStringList stopped = SystemFrame->GetStoppedObjectNos().split(u',', Qt::SkipEmptyParts);
    // The grid is held still and the filter is off while the rows are replaced; the filter is put
    // back once the copy is complete.
    m_kinds.DisableControls();
    m_kinds.SetFiltered(false);
    m_kinds.EmptyDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString object = text(rows, "ObjectNo");
        // The list of stopped objects is matched both ways, as the bare number and as a quoted
        // literal, so either form leaves the kind out.
        if (stopped.contains(object) || stopped.contains(sql::quotedLiteral(object))) continue;
        std::vector<Variant> values;
        for (const char* f : ListColumns) values.emplace_back(text(rows, f));
        // The flags arrive as numbers; any value other than 0 becomes true.
        for (const char* f : FlagColumns) values.emplace_back(rows.FieldByName(QString::fromLatin1(f)).AsInteger() != 0);
        m_kinds.AppendRecord(values);
    }
    m_kinds.SetFiltered(true);
    m_kinds.EnableControls();
    m_kinds.First();
    SeleAllBox->setChecked(false);
    // Called directly as well, because an emptied list may have no row to scroll to and the
    // actions must still be switched off.
    rowChanged();
}

void TTAS030_AuditExamForm::SelectSystem(const QString& id)
{
    m_path.clear();
    // An id that is "0" or not in the tree leaves the path empty and so shows every system.
    // Otherwise 12 becomes "/12/", the form the filter looks for in NoPath.
    if (id != u"0" && ProductSystemNodes(*SystemFrame).contains(id)) m_path = u'/' + id + u'/';
    // Marks of the previous system are dropped, since a command would otherwise work on kinds the
    // user no longer sees.
    m_select->UnselectAll();
    // Switching the filter off and on makes it run again over all rows with the new path.
    m_kinds.SetFiltered(false);
    m_kinds.SetFiltered(true);
    m_kinds.First();
    rowChanged();
}

void TTAS030_AuditExamForm::ShowExaminedOnly(bool on)
{
    m_examinedOnly = on;
    m_kinds.SetFiltered(false);
    m_kinds.SetFiltered(true);
    m_kinds.First();
    DBGridEh3->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    rowChanged();
}

void TTAS030_AuditExamForm::RefreshExecute()
{
    // Position and marks are taken before loadKinds empties the dataset, as neither can be read
    // afterwards.
    const QString current = m_kinds.IsEmpty() ? QString() : text(m_kinds, "BlKindNo");
    QStringList marked;
    m_select->GetSelectedList(marked);
    loadKinds();
    for (const QString& k : marked) m_select->Select(Variant(k));
    // A kind that is gone or filtered out is not found; the list then stays on the row loadKinds
    // left current.
    if (!current.isEmpty()) m_kinds.Locate(QStringLiteral("BlKindNo"), Variant(current));
}

// Sets the actions from the current row alone; marks on other rows play no part. It runs after
// each scroll and after each reload or change of filter.
void TTAS030_AuditExamForm::rowChanged()
{
    // The field reads below depend on this test coming first: with no row all states are false.
    const bool any = !m_kinds.IsEmpty();
    const bool flowOn = any && m_kinds.FieldByName(QStringLiteral("ExamineFlowIfStart")).AsBoolean();
    const bool custom = any && m_kinds.FieldByName(QStringLiteral("IfNeedCustomProc")).AsBoolean();
    const bool capable = any && m_kinds.FieldByName(QStringLiteral("IfNeedExamineFlow")).AsBoolean();
    Action(QStringLiteral("ActSetExamine"))->setEnabled(any);
    // With approval switched off for the system these actions stay as applyRights left them.
    // Otherwise one of the two switches shows, and the set-up only for a kind whose flow is on.
    if (m_approvalShown) {
        TAction* setUp = Action(QStringLiteral("ActSetBillExamine"));
        setUp->setVisible(flowOn);
        setUp->setEnabled(flowOn);
        Action(QStringLiteral("ActSetExamine"))->setVisible(!flowOn);
        Action(QStringLiteral("ActCancelExamine"))->setVisible(flowOn);
    }
    TAction* refresh = Action(QStringLiteral("ActRefreshByBlKindNo"));
    // Kinds with a running approval flow or a process of their own have something to refresh; the
    // hint names which of the two it will be.
    refresh->setEnabled(flowOn || custom);
    refresh->setToolTip(custom ? (capable ? QStringLiteral("刷新审批和审核流程") : QStringLiteral("刷新审核流程"))
                               : QStringLiteral("刷新审批流程"));
}

QStringList TTAS030_AuditExamForm::ChosenKinds() const
{
    QStringList kinds;
    // Marks win over the current row: with two kinds marked and the cursor on a third, the third
    // is left out. Only an empty list without marks gives an empty result.
    if (m_select->SelectedCount() > 0) m_select->GetSelectedList(kinds);
    else if (!m_kinds.IsEmpty()) kinds << text(m_kinds, "BlKindNo");
    return kinds;
}

QString TTAS030_AuditExamForm::quotedKinds(const QStringList& kinds) const
{
    QStringList quoted;
    for (const QString& k : kinds) quoted << sql::quotedLiteral(k);
    return quoted.join(u',');
}

// Reads from a clone, so looking up a kind neither moves the grid's cursor nor sets off
// rowChanged. The clone is unfiltered and therefore finds marked kinds that the filter hides.
// Flags come back as "1" or "0", an unknown kind as an empty text.
QString TTAS030_AuditExamForm::field(const QString& kind, const char* name) const
{
    TDataSet rows;
    rows.Clone(const_cast<TClientDataSet&>(m_kinds));
    rows.SetFiltered(false);
    if (!rows.Locate(QStringLiteral("BlKindNo"), Variant(kind))) return {};
    const TField& f = rows.FieldByName(QString::fromLatin1(name));
    return f.DataType() == ftBoolean ? (f.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0")) : f.AsString().trimmed();
}

QString TTAS030_AuditExamForm::namesOf(const QStringList& kinds) const
{
    QStringList names;
    for (const QString& k : kinds) names << field(k, "BlKindName");
    return names.join(u',');
}

// The phrase for several kinds takes an empty first value before the word, the phrase for one kind
// takes the word alone.
void TTAS030_AuditExamForm::notCustom(const QString& word, bool several)
{
    MessageBox(this, several ? FormatPhrase(GetPhrase(2154), {QString(), word}) : FormatPhrase(GetPhrase(2153), {word}),
               GetPhrase(7008), MB_OK);
}

void TTAS030_AuditExamForm::ModifyBillExecute()
{
    const QStringList kinds = ChosenKinds();
    QStringList custom;
    // Kinds without a process of their own are left out silently. Of three marked kinds with one
    // such process the dialog gets that one; the message comes only when none remains.
    for (const QString& k : kinds)
        if (flag(k, "IfNeedCustomProc")) custom << k;
    if (custom.isEmpty()) {
        notCustom(QStringLiteral("审核"), m_select->SelectedCount() > 1);
        return;
    }
    if (ShowAuditDlg(quotedKinds(custom), true)) RefreshExecute();
}

void TTAS030_AuditExamForm::CloseSettingsExecute()
{
    const QStringList kinds = ChosenKinds();
    QStringList custom;
    for (const QString& k : kinds)
        if (flag(k, "IfNeedCustomProc")) custom << k;
    if (custom.isEmpty()) {
        // Without marks ChosenKinds gives at most one kind, so two or more always means several
        // marks.
        const bool several = kinds.size() >= 2;
        ShowMessage(several ? FormatPhrase(GetPhrase(2154), {QString(), QStringLiteral("关闭")})
                            : FormatPhrase(GetPhrase(2153), {QStringLiteral("关闭")}));
        return;
    }
    if (ShowCloseDlg(quotedKinds(custom), true)) RefreshExecute();
}

void TTAS030_AuditExamForm::SetBillExamExecute()
{
    QStringList capable;
    // Approval is decided by another flag than the audit and close dialogs: the kind must be able
    // to have an approval flow, with or without a process of its own.
    for (const QString& k : ChosenKinds())
        if (flag(k, "IfNeedExamineFlow")) capable << k;
    if (capable.isEmpty()) {
        const bool several = m_select->SelectedCount() > 1;
        ShowMessage(several ? FormatPhrase(GetPhrase(2154), {QString(), QStringLiteral("审批")})
                            : FormatPhrase(GetPhrase(2153), {QStringLiteral("审批")}));
        return;
    }
    if (ShowExamDlg(quotedKinds(capable), true)) RefreshExecute();
}

// Switches the close step in stages: sort out the kinds, stop if nothing would change, ask before
// rights are lost, save in one transaction, reload. Each stage that ends early does so before
// anything is written.
void TTAS030_AuditExamForm::SetCloseStep(bool on)
{
    TvqDM* dm = DataModule();
    if (!dm || m_kinds.IsEmpty()) return;
    QStringList kinds = ChosenKinds();
    QString names;
    // Without marks the current row is the one target, and it is refused at once when it already
    // has the wanted state. The list is not empty here, so `first` is valid.
    if (m_select->SelectedCount() == 0) {
        if (flag(kinds.first(), "IfNeedClose") == on) {
            MessageBox(this,
                       on ? QStringLiteral("存在已启用关闭的单据种类，不能执行操作！") : QStringLiteral("存在已停用关闭的单据种类，不能执行操作！"),
                       captionHint(), MB_OK);
            return;
        }
        names = namesOf(kinds);
    } else {
        QStringList custom, other;
        // A mixed choice is asked about once; on yes the kinds without a process of their own are
        // dropped when `rows` is built. A choice of one sort only goes on without a question.
        for (const QString& k : kinds) (flag(k, "IfNeedCustomProc") ? custom : other) << k;
        if (!custom.isEmpty() && !other.isEmpty() &&
            MessageBox(this, FormatPhrase(GetPhrase(2152), {u'“' + namesOf(other) + u'”'}), captionHint(), MB_YESNO) != IDYES)
            return;
        names = namesOf(custom.isEmpty() ? other : custom);
    }
    // The steps of the kinds with a process of their own.
    QStringList rows;
    for (const QString& k : kinds)
        if (flag(k, "IfNeedCustomProc")) rows << k;
    if (rows.isEmpty()) {
        notCustom(on ? QStringLiteral("关闭启用") : QStringLiteral("关闭停用"), m_select->SelectedCount() >= 2);
        return;
    }
    // Stops only if every kind already has the wanted state. With A on and B off, switching on
    // goes ahead and the loop below saves B alone.
    if (std::all_of(rows.begin(), rows.end(), [&](const QString& k) { return flag(k, "IfNeedClose") == on; })) {
        ShowMessage(FormatPhrase(GetPhrase(on ? 6090 : 6093), {names}));
        return;
    }
    // Switching the step off takes away the operations it leaves behind: asked first.
    QStringList losing;
    // Only kinds whose step is on now are listed. When switching on, the list stays empty and no
    // question is asked.
    if (!on)
        for (const QString& k : rows)
            if (flag(k, "IfNeedClose"))
                losing << QStringLiteral(" 将删除 \"%1\" 已分配的 \"%2\" 和 \"%3\" 操作权限以及约束\r\n")
                              .arg(field(k, "BlKindName"), QString::fromUtf8(CloseStep.name), QString::fromUtf8(CloseStep.cancelName));
    // The default button is the second one, so a hasty Enter cancels. A refusal is confirmed with
    // a message of its own, and nothing has been saved by then.
    if (!losing.isEmpty() &&
        MessageBox(this,
                   QStringLiteral("修改单据自定义流程将对权限存在以下影响：\r\n\r\n") + losing.join(QString()) +
                       QStringLiteral("\r\n\r\n是否继续操作？"),
                   captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        MessageBox(this, QStringLiteral("确认失败：\r\n用户取消保存操作!"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString current = text(m_kinds, "BlKindNo");
    // One transaction holds all kinds, so an error at the third also takes back the first two.
    try {
        dm->DBConn.BeginTrans();
        for (const QString& k : rows)
            if (flag(k, "IfNeedClose") != on)
                SaveBillKindSettings(dm->DBConn, k,
                                     {{QStringLiteral("@IfNeedClose"), Variant(on ? 1 : 0)},
                                      {QStringLiteral("@RemoveStepRights"), Variant(1)}},
                                     PlainProductNo(dm->ProductNoList));
        dm->DBConn.CommitTrans();
    } catch (const std::exception& e) {
        // Tested first because starting the transaction may itself be what failed, and then there
        // is none to roll back.
        if (dm->DBConn.InTransaction()) dm->DBConn.RollbackTrans();
        MessageBox(this, QStringLiteral("确认失败：\r\n") + QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    RefreshExecute();
    m_kinds.Locate(QStringLiteral("BlKindNo"), Variant(current));
}

void TTAS030_AuditExamForm::SetExamineFlow(bool on)
{
    TvqDM* dm = DataModule();
    if (!dm || m_kinds.IsEmpty()) return;
    const QStringList kinds = ChosenKinds();
    QStringList notCapable, capable;
    // Both flags are required here: the ability to have an approval flow and a process of the
    // kind's own.
    for (const QString& k : kinds) (flag(k, "IfNeedExamineFlow") && flag(k, "IfNeedCustomProc") ? capable : notCapable) << k;
    if (capable.isEmpty()) {
        notCustom(QStringLiteral("审批"), !notCapable.isEmpty() && m_select->SelectedCount() > 1);
        return;
    }
    if (!notCapable.isEmpty() &&
        MessageBox(this, FormatPhrase(GetPhrase(2155), {namesOf(notCapable)}), captionHint(), MB_YESNO) != IDYES)
        return;
    const QString names = namesOf(notCapable.isEmpty() ? capable : notCapable);
    // Nothing is written if every capable kind is already in the wanted state. If only some are,
    // the table below carries them all, including those that do not change.
    if (std::all_of(capable.begin(), capable.end(), [&](const QString& k) { return flag(k, "ExamineFlowIfStart") == on; })) {
        ShowMessage(FormatPhrase(GetPhrase(on ? 6092 : 6091), {names}));
        return;
    }
    // The new states are handed over as a small table in memory, one row per kind with its new
    // state and marked as edited.
    TClientDataSet table;
    table.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 30);
    table.FieldDefs().Add(QStringLiteral("ExamineFlowIfStart"), ftBoolean);
    table.FieldDefs().Add(QStringLiteral("IFEdit"), ftBoolean);
    table.CreateDataSet();
    for (const QString& k : capable) table.AppendRecord({Variant(k), Variant(on), Variant(true)});
    const QString current = text(m_kinds, "BlKindNo");
    {
        // The inner block ends the wait box before the list is reloaded. An exception from saving
        // closes it too and is then shown by the action's wrapper.
        WaitBoxScope wait(GetPhrase(6084));
        SaveExamineFlowSwitches(dm->DBConn, table, GetPhrase(7524));
    }
    RefreshExecute();
    m_kinds.Locate(QStringLiteral("BlKindNo"), Variant(current));
}

// Works on the current row alone, whatever is marked, and changes no setting; so the list is not
// reloaded afterwards.
void TTAS030_AuditExamForm::RefreshByBlKindNoExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_kinds.IsEmpty()) return;
    const bool custom = m_kinds.FieldByName(QStringLiteral("IfNeedCustomProc")).AsBoolean();
    const bool capable = m_kinds.FieldByName(QStringLiteral("IfNeedExamineFlow")).AsBoolean();
    // A kind with its own process that can also have an approval flow is worded as both, one with
    // only the process as audit, and one without it as approval.
    const QString word = custom ? (capable ? QStringLiteral("审批和审核") : QStringLiteral("审核")) : QStringLiteral("审批");
    if (MessageBox(this, QStringLiteral("依据当前") + word + QStringLiteral("流程设置，刷新未生效单据的流程，是否继续？"),
                   captionHint(), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return;
    // Created only after the question, so the wait box does not stand behind an open dialog.
    WaitBoxScope wait(QStringLiteral("正在刷新数据,请稍侯......"));
    approval::StartExamineForPendingBills(text(m_kinds, "BlKindNo"), dm->MenuProductNo, dm->DBConn);
}

void TTAS030_AuditExamForm::SetBillExamineExecute()
{
    // The same conditions that rowChanged puts on the action are tested again, because the
    // drop-down entry does not follow the action's state.
    if (!m_approvalShown || m_kinds.IsEmpty() || !m_kinds.FieldByName(QStringLiteral("ExamineFlowIfStart")).AsBoolean()) return;
    OpenSetUp(text(m_kinds, "BlKindNo"));
}

} // namespace orvia::modules::system
