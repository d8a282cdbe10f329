/*
 * Maintains the tree of expense subjects in TAC001: the form edits one subject at a time, and its
 * rule writes it and keeps the subtree and the link tables in step. Field handlers and
 * InitNewRecord shape the record in datasetMaster, BeforePost refuses a bad parent, and the rule
 * then tidies, checks and posts, after which it rewrites paths and payout kind below the subject.
 * The list in datasetResult drives the panel of linked bill types through a short timer. The
 * payout kinds in m_kinds are filled at the first FormShow; the tree, the parent filter, moves and
 * dialogs all test node keys against them to tell a kind's root from a real subject. The count in
 * m_travelSubjects decides which travel action is open, so each change of the mark ends in
 * travelChanged.
 */
#include "modules/expenses/settings/TTAC001Form.h"

#include "modules/expenses/settings/TRelevancyForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupCombo.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqBaseCustDialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace orvia::modules::expenses::settings {

namespace {

// One string serves as sequence key, master table, lookup code and kind for the server's delete
// check. The SQL texts below spell the table name themselves and do not follow it.
const QString Kind = QStringLiteral("TAC001");

// Latin-1 is enough because field and object names are plain ASCII; Chinese captions go through
// fromUtf8 instead.
QString field(const char* name) { return QString::fromLatin1(name); }

// Code and caption of each payout kind, in the order the combo lists them. The codes are also the
// keys of the root nodes, so no subject number may equal one of them.
const char* const KindNames[][2] = {{"FYZC", "当期费用支出"}, {"JTZC", "计提冲销支出"}, {"ZCZC", "资产性支出"}};

// A statement run with this argument must call its parameter :No.
bills::SqlArgs subjectArg(const QString& no) { return {{QStringLiteral("No"), Variant(no)}}; }

} // namespace

// ---- rule ----------------------------------------------------------------------------------

QString TTAC001Rule::masterText(const char* name) const
{
    // A missing field, a null and a blank text all come back as an empty string, so callers can
    // test for "no value" in one way.
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Tidies the record first and checks it afterwards, so the checks see the values that will be
// stored. A delete skips all this and goes straight to the inherited step.
void TTAC001Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TDataSet& subject = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The field writes below need an editing state; a dataset already in insert or edit keeps
        // the state it has.
        if (subject.State() == dsBrowse) subject.Edit();
        for (const char* name : {"ChargeSubjectName", "ChargeSubjectCode"}) {
            TField& f = subject.FieldByName(field(name));
            // " A01 " is stored as "A01", and a text of blanks becomes null, so that a blank name
            // reaches the required-field check as missing.
            if (!f.IsNull()) f.SetValue(f.AsString().trimmed().isEmpty() ? Variant::null() : Variant(f.AsString().trimmed()));
        }
        TField& parent = subject.FieldByName(field("ParentNo"));
        // A top subject has a null parent, never a blank one. A parent that is not blank is left
        // exactly as it stands.
        if (!parent.IsNull() && parent.AsString().trimmed().isEmpty()) parent.SetValue(Variant::null());
        // A budget-controlled subject is held to budgets, not to period quotas.
        if (subject.FieldByName(field("BudgetContlMark")).AsBoolean()) subject.FieldByName(field("SectionRationMark")).SetValue(Variant(false));
        checks::CheckRequiredFields(subject, QStringLiteral("ChargeSubjectName,PayoutType"));
        // The code is optional: subjects without one are not compared, so several may lack it.
        if (!masterText("ChargeSubjectCode").isEmpty()) CheckUniqueFields(QStringLiteral("ChargeSubjectCode"));
    }
    TDescribedRule::BeforeSave();
}

// Brings everything below the saved subject into line with it. Both post hooks call it once the
// row is stored, because a new name, parent or payout kind changes the descendants' paths or kind
// as well.
void TTAC001Rule::rewriteSubtree()
{
    // The paths are rewritten before the kind, since the UPDATE finds its rows by Nopath. Saving
    // subject 12 with kind JTZC gives JTZC to each row whose path holds "/12/", which covers 12
    // itself and all levels under it.
    const QString no = masterText("ChargeSubjectNo");
    ExecUpdateTreePath(Kind, field("ChargeSubjectNo"), Variant(no), field("ChargeSubjectName"), field("ParentNo"), field("Nopath"), field("NamePath"),
                       QString(), Connection());
    // The subtree by whole path segments: "/1/" is not a part of "/12/".
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAC001 SET PayoutType = :Kind WHERE Nopath LIKE :Path ESCAPE '\\'"),
                   {{QStringLiteral("Kind"), Variant(masterText("PayoutType"))},
                    {QStringLiteral("Path"), Variant(LikeContainsPattern(u'/' + no + u'/'))}});
}

// The row has to exist before its path can be built and a link can point to it, hence the
// inherited step first. The link comes from an INSERT over a SELECT: with no bill type marked as
// default it adds nothing, and with two it adds two links.
void TTAC001Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rewriteSubtree();
    // A new subject takes the default bill type.
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType) SELECT :No, BillTypeNo, '0' FROM TAC004 WHERE DefaultMark = 1"),
                   subjectArg(masterText("ChargeSubjectNo")));
}

// The subtree is rewritten on every edit, without asking which field changed; a subject without
// descendants costs one row.
void TTAC001Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rewriteSubtree();
}

// The order matters: the server's check comes before the links are deleted, so an error raised
// there ends the method with the links still in place.
void TTAC001Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString no = masterText("ChargeSubjectNo");
    // Refused on the server while claims, budgets, kinds, applications, quotas or accruals name it.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(no)}});
    // Its links mean nothing without it: they go in the same transaction.
    for (const char* links : {"TAC007", "TAC020"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE ChargeSubjectNo = :No").arg(field(links)), subjectArg(no));
}

// ---- form ----------------------------------------------------------------------------------

TBillFormDescriptor TTAC001Form::Describe()
{
    // This runs while the base constructor's argument is evaluated, before the form exists, so it
    // may use constants only and no member of the form.
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ChargeSubjectNo");
    d.BillNoField = field("ChargeSubjectNo");
    // TravelMark is not in this field list: SetTravelSubject and StopTravel write it with
    // statements of their own.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC001"),
                QStringLiteral("ChargeSubjectNo,ChargeSubjectCode,ChargeSubjectName,BudgetContlMark,ParentNo,Nopath,NamePath,ListSn,StopUseState,PayoutType,"
                               "TxMark,EquipmentMark,SectionRationMark,SectionRationType,SectionRationContlType"),
                field("ID")};
    // The list reads the view while editing goes to the table, so a new column that both sides
    // need has to be added to both.
    d.Result = {QStringLiteral("VAC001"), QStringLiteral("SELECT * FROM VAC001"), {}, field("NoPath")};
    d.Lookups = {{field("ParentNo"), Kind}};
    return d;
}

// Builds the controls, actions and side panel and wires them to the datasets. The payout combo
// stays without items here, because the kinds depend on function switches that FormShow reads.
TTAC001Form::TTAC001Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC001Form"));
    setWindowTitle(QStringLiteral("支出科目设置"));
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    // The object name is set even when the panel has no form layout; in that case the control
    // simply gets no row or caption.
    const auto addRow = [&](const char* caption, QWidget* control, const char* name) {
        control->setObjectName(field(name));
        if (rows) rows->addRow(new QLabel(QString::fromUtf8(caption), panSingleTable()), control);
    };
    const auto combo = [&](const char* name, const char* caption) {
        auto* box = new TDBComboBox(panSingleTable());
        box->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        // With a mapped list an item is a caption, a tab and the stored value: "季\t1" shows 季 and
        // stores 1.
        box->setMapList(true);
        box->ShowNewItem = box->ShowQueryItem = box->ShowRefreshItem = false;
        box->setDataSource(DataSourceMaster());
        box->setDataField(field(name));
        addRow(caption, box, name);
        return box;
    };
    const auto mark = [&](const char* name, const char* caption) {
        auto* box = new TDBCheckBox(QString(), panSingleTable());
        box->setDataSource(DataSourceMaster());
        box->setDataField(field(name));
        addRow(caption, box, name);
        return box;
    };
    MasterEdit(field("ChargeSubjectName"), QStringLiteral("支出科目名称:"));
    MasterEdit(field("ChargeSubjectCode"), QStringLiteral("助记码:"));
    m_payoutType = combo("PayoutType", "支出科目类型:");
    m_parentLookup = MasterLookup(field("ParentNo"), Kind, QStringLiteral("上级支出科目:"));
    // While it has the focus the parent list offers the subjects of the payout kind chosen.
    m_parentLookup->installEventFilter(this);
    // Another payout kind leaves the parent chosen under the former one behind.
    connect(m_payoutType, &TPopupCombo::valueChanged, this, [this] {
        // Outside edit and insert the dataset takes no field writes, so a change of the combo's
        // value there is ignored.
        if (datasetMaster.State() != dsEdit && datasetMaster.State() != dsInsert) return;
        TField& parent = datasetMaster.FieldByName(field("ParentNo"));
        if (!parent.IsNull()) parent.SetValue(Variant::null());
    });
    m_budgetMark = mark("BudgetContlMark", "预算标识:");
    mark("TxMark", "含税标识:");
    mark("EquipmentMark", "设备标识:");
    m_rationMark = mark("SectionRationMark", "区间定额标识:");
    const QStringList periods{QStringLiteral("月\t0"), QStringLiteral("季\t1"), QStringLiteral("年\t2")};
    m_rationType = combo("SectionRationType", "定额类型:");
    m_rationType->setItems(periods);
    // The quota type is display only: this code does not enable it again, and InitNewRecord starts
    // new subjects at 0, the month.
    m_rationType->setEnabled(false);
    m_rationControl = combo("SectionRationContlType", "控制方式:");
    m_rationControl->setItems(periods);
    // The two marks exclude each other; the quota's control period is open only with its mark.
    connect(m_budgetMark, &QCheckBox::clicked, this, [this](bool on) { markClicked("BudgetContlMark", on); });
    // The clicked signal comes from the user's click alone and not from a value set by code, so
    // clearing the other mark in markClicked does not call back into it.
    connect(m_rationMark, &QCheckBox::clicked, this, [this](bool on) { markClicked("SectionRationMark", on); });

    // The action names matter: RefreshLinkedBillTypes, AfterApplyRights and RefreshActionStates
    // find these actions again by name to enable or show them.
    TAction* billTypes = ActionList()->addAction(QStringLiteral("actrelevancy"), QStringLiteral("设置报销票据"), 203);
    billTypes->OnExecute = [this](TAction*) { ShowBillTypes(); };
    TAction* classes = ActionList()->addAction(QStringLiteral("actRelation"), QStringLiteral("关联费用分类"), 53);
    classes->OnExecute = [this](TAction*) { ShowClassLinks(); };
    TAction* typeForm = ActionList()->addAction(QStringLiteral("actBillTypeSet"), QStringLiteral("报销票据类型设置"));
    typeForm->OnExecute = [this](TAction*) {
        if (!DataModule()) return;
        // The handler owns the form it opened, and the pointer destroys it when the handler ends.
        std::unique_ptr<QWidget> form(OpenObjectFormByCode(*DataModule(), QStringLiteral("TAC004"), OpenModal));
    };
    TAction* travel = ActionList()->addAction(QStringLiteral("ActTravelSubject"), QStringLiteral("启用差旅"), 203);
    travel->setToolTip(QStringLiteral("启用差旅管理"));
    travel->OnExecute = [this](TAction*) { ChooseTravelSubject(); };
    TAction* stop = ActionList()->addAction(QStringLiteral("ActStopTravel"), QStringLiteral("停用差旅"), 203);
    stop->setToolTip(QStringLiteral("停用差旅管理"));
    stop->OnExecute = [this](TAction*) {
        // The second button is the default, so pressing Enter at once cancels and travel
        // management stays on.
        if (MessageBox(this, QStringLiteral("你确定要停用差旅管理吗？"), GetPhrase(7008), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDOK) StopTravel();
    };

    // The title bar: "设置" with the bill-type actions, and the quick filter beside the count.
    if (auto* strip = qobject_cast<QHBoxLayout*>(LabCount()->parentWidget()->layout())) {
        // The position just after the count: with the count at index 0 the spacing goes to 1, the
        // label to 2, the edit to 3 and the button to 4. Were the count not directly in this
        // layout, indexOf would give -1 and the group would start at 0.
        const int at = strip->indexOf(LabCount()) + 1;
        auto* filterLabel = new QLabel(QStringLiteral("支出科目："), LabCount()->parentWidget());
        m_quickFilter = new QLineEdit(LabCount()->parentWidget());
        m_quickFilter->setObjectName(QStringLiteral("FQNm"));
        m_settings = new QToolButton(LabCount()->parentWidget());
        m_settings->setObjectName(QStringLiteral("Btnset"));
        m_settings->setText(QStringLiteral("设置"));
        m_settings->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(m_settings);
        menu->addAction(QStringLiteral("设置关联票据"), this, [billTypes] { billTypes->Execute(); });
        menu->addAction(QStringLiteral("设置报销票据类型"), this, [typeForm] { typeForm->Execute(); });
        m_settings->setMenu(menu);
        strip->insertSpacing(at, 15);
        strip->insertWidget(at + 1, filterLabel);
        strip->insertWidget(at + 2, m_quickFilter);
        strip->insertWidget(at + 3, m_settings);
    }
    if (m_quickFilter) {
        // The handler only narrows: a row another filter has refused stays refused. The typed text
        // is trimmed and sought anywhere in the subject's name without regard to case, so " fuel "
        // finds "Fuel costs".
        datasetResult.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
            const QString typed = m_quickFilter->text().trimmed();
            if (accept && !typed.isEmpty()) accept = rows.FieldByName(field("ChargeSubjectName")).AsString().contains(typed, Qt::CaseInsensitive);
        });
        connect(m_quickFilter, &QLineEdit::textChanged, this, [this] {
            if (!datasetResult.Active()) return;
            // The order counts: the filter is applied again first, then the cursor goes to the
            // first row left, as the current one may have dropped out, and the count is taken
            // last.
            ApplyResultFilter();
            datasetResult.First();
            ShowRecordCount();
        });
    }

    // The linked bill types beside the list.
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("pnlRelevancy"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral(" 已关联的票据类型"), panel);
    title->setObjectName(QStringLiteral("pnlRelevancyTitle"));
    m_linkedTypes = new QTreeWidget(panel);
    m_linkedTypes->setObjectName(QStringLiteral("GridRelevancy"));
    m_linkedTypes->setRootIsDecorated(false);
    m_linkedTypes->setHeaderLabels({QStringLiteral("票据类型编码"), QStringLiteral("票据类型名称")});
    column->addWidget(title);
    column->addWidget(m_linkedTypes);
    // The splitter belongs to the inherited form and is found by its object name, so renaming it
    // there would cost the panel its place beside the list.
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("Splitter2"))) split->addWidget(panel);
    // Each side panel is hidden and shown again by its button, whose caption says what it will do.
    const auto toggle = [this](const char* name, QWidget* target, const char* hide, const char* show) {
        auto* button = new QToolButton(LabCount()->parentWidget());
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(hide));
        // The lambda outlives this call, so it copies the pointers. The captions must therefore be
        // string literals or other text that lives as long as the button.
        connect(button, &QToolButton::clicked, this, [button, target, hide, show] {
            // The new state is the opposite of the present one. isHidden reports the panel's own
            // flag, so the answer is right even while a parent window is not showing.
            const bool hidden = !target->isHidden();
            target->setHidden(hidden);
            button->setText(QString::fromUtf8(hidden ? show : hide));
        });
        if (auto* strip = qobject_cast<QHBoxLayout*>(LabCount()->parentWidget()->layout())) strip->addWidget(button);
        return button;
    };
    if (QWidget* tree = ClientArea()->findChild<QWidget*>(QStringLiteral("pnlLeft"))) m_treeToggle = toggle("SBtntreeClose", tree, "隐藏结构", "显示结构");
    m_typesToggle = toggle("SBtnRClose", panel, "隐藏票据类型", "显示票据类型");
    m_linkTimer = new QTimer(this);
    m_linkTimer->setSingleShot(true);
    // Each scroll starts the 200 ms anew, so running quickly through the list queries once, for
    // the row where it stops. Scrolls at 0, 100 and 200 ms lead to a single refresh at about 400
    // ms.
    m_linkTimer->setInterval(200);
    connect(m_linkTimer, &QTimer::timeout, this, [this] { RefreshLinkedBillTypes(); });
    datasetResult.AfterScroll.add([this](TDataSet&) { m_linkTimer->start(); });
    datasetResult.AfterOpen.add([this](TDataSet&) { m_linkTimer->start(); });
}

// Narrows the parent lookup on focus-in and lifts the filter on focus-out. The event is not
// consumed: the inherited filter still gets it and gives the result.
bool TTAC001Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parentLookup && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const TField* payout = datasetMaster.Active() ? datasetMaster.FindField(field("PayoutType")) : nullptr;
        const QString kind = payout && !payout->IsNull() ? payout->AsString().trimmed() : QString();
        // Without a known payout kind the lookup stays unfiltered. The kind is written into the
        // filter text, so only codes held in m_kinds get that far.
        const bool on = event->type() == QEvent::FocusIn && m_kinds.contains(kind);
        if (on) m_parentLookup->SetFilter(QStringLiteral("PayoutType = '%1'").arg(kind));
        m_parentLookup->SetFiltered(on);
    }
    return TvqBaseCustomizeTreeForm::eventFilter(watched, event);
}

// The handler for the quick filter runs only while the dataset is filtered. The inherited step may
// leave that off when it has no condition of its own, so typed text switches it on; with no text
// the inherited decision stands.
void TTAC001Form::ApplyResultFilter()
{
    TvqBaseCustomizeTreeForm::ApplyResultFilter();
    if (m_quickFilter && !m_quickFilter->text().trimmed().isEmpty() && !datasetResult.Filtered()) datasetResult.SetFiltered(true);
}

// The bill-type form is offered only where appending is. The inherited call goes first because it
// settles whether actAppend is visible.
void TTAC001Form::AfterApplyRights()
{
    TvqBaseCustomizeTreeForm::AfterApplyRights();
    if (TAction* types = Action(QStringLiteral("actBillTypeSet"))) types->setVisible(Action(QStringLiteral("actAppend"))->isVisible());
}

// Fills the side panel for the current row and opens the bill-type action for leaf subjects. The
// list is cleared first, so an empty list, a kind's root or a parent subject leaves the panel
// empty.
void TTAC001Form::RefreshLinkedBillTypes()
{
    m_linkedTypes->clear();
    bool leaf = false;
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        const QString no = datasetResult.FieldByName(field("ChargeSubjectNo")).AsString().trimmed();
        // A leaf is a real subject that no row names as its parent. The test for a kind's root
        // comes first and spares the query.
        leaf = !m_kinds.contains(no) &&
               bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TAC001 WHERE ParentNo = :No"), subjectArg(no))->IsEmpty();
        if (leaf) {
            // Only types in use are shown, those with StopUseState 1; a link to a stopped type
            // stays in TAC007 without appearing here.
            auto types = bills::openRows(DataModule()->DBConn,
                                         QStringLiteral("SELECT BillTypeNo, BillTypeName FROM TAC004 WHERE StopUseState = 1 AND BillTypeNo IN "
                                                        "(SELECT BillTypeNo FROM TAC007 WHERE ChargeSubjectNo = :No) ORDER BY BillTypeNo"),
                                         subjectArg(no));
            for (types->First(); !types->Eof(); types->Next())
                new QTreeWidgetItem(m_linkedTypes, QStringList{types->Fields(0).AsString().trimmed(), types->Fields(1).AsString().trimmed()});
        }
    }
    // This also closes the action while a record is being added or edited, when the list's row
    // need not be the subject on screen.
    if (TAction* a = Action(QStringLiteral("actrelevancy"))) a->setEnabled(leaf && FormState != FormStates::Append && FormState != FormStates::Edit);
}

// Asks for the one subject that carries the travel mark, starting from the present holder.
// Cancelling writes nothing; a choice goes to SetTravelSubject.
void TTAC001Form::ChooseTravelSubject()
{
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TravelSubjectDialog"));
    dialog.setWindowTitle(QStringLiteral("选择差旅科目"));
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(360, 140));
    auto* rows = new QFormLayout(dialog.pnlMain);
    auto* subject = new TvqLookUpComboBox2(dialog.pnlMain);
    subject->setObjectName(QStringLiteral("TravelSubject"));
    if (DataModule()) subject->setCodeTableDispatch(&DataModule()->CodeTableDispatch);
    subject->setDispatchCode(Kind);
    rows->addRow(QStringLiteral("差旅科目:"), subject);
    dialog.pnlMain->show();
    if (DataModule()) {
        auto current = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1"));
        if (!current->IsEmpty()) subject->SetValue(current->Fields(0).AsString().trimmed());
    }
    // The action and the captured references live in this function's frame, which lasts while the
    // modal dialog runs. Being declared after the dialog, the action is destroyed first and leaves
    // its parent before the parent deletes its children.
    QAction yes(&dialog);
    connect(&yes, &QAction::triggered, &dialog, [&] {
        // An empty choice keeps the dialog open: the handler returns before a modal result is set.
        if (subject->Value().trimmed().isEmpty()) {
            MessageBox(&dialog, QStringLiteral("请选择差旅科目。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
        dialog.CloseConfirmed = true;
        dialog.setModalResult(mrOk);
    });
    dialog.YesAction = &yes;
    // A runTravelChooser that is set takes the place of the modal loop, and its result is treated
    // the same way.
    if ((runTravelChooser ? runTravelChooser(dialog) : dialog.ShowModal()) != mrOk) {
        travelChanged();
        return;
    }
    SetTravelSubject(subject->Value().trimmed());
}

// The rule works on the form's own datasets, so what BeforeSave trims or clears changes the row
// shown in the form. The data module has to exist by now.
std::unique_ptr<TRule> TTAC001Form::CreateRule()
{
    return std::make_unique<TTAC001Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// A preset kind is given to new subjects whatever node is selected, and it locks the combo; an
// empty text lifts the preset again.
void TTAC001Form::PresetPayoutType(const QString& kind)
{
    m_presetKind = kind.trimmed();
    m_payoutType->setEnabled(m_presetKind.isEmpty() && KindRoots());
}

// Wraps the catalogue's tree query and joins the subjects for their state. Without kind roots a
// node under FYZC gets a null parent and becomes a root itself, and the FYZC node is dropped
// unless TAC001 really holds a row of that number. Nodes with no row in TAC001, such as a kind's
// root, count as in use through the COALESCE.
QString TTAC001Form::GetTreeSQL() const
{
    TCatalogueValues values;
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    values.IsFunctionInUse = [connection](int function) { return IsFunctionInUse(QString::number(function), connection); };
    // Every path is led by its payout kind, as the list's are; without kind roots the top subjects are the roots.
    const QString parent = KindRoots() ? QStringLiteral("T.ParentNo") : QStringLiteral("CASE WHEN T.ParentNo = 'FYZC' THEN NULL ELSE T.ParentNo END");
    // The three texts go in with one arg call, which replaces all markers in a single pass, so a
    // percent sign inside the inserted query is not taken for a marker.
    return QStringLiteral("SELECT T.NodeNo AS ChargeSubjectNo, T.NodeName AS ChargeSubjectName, %1 AS ParentNo, T.NoPath, T.ListSn, "
                          "COALESCE(S.StopUseState, 1) AS StopUseState FROM (%2) AS T LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = T.NodeNo%3")
        .arg(parent, TCodeTableCatalogue::GetChargeSubjectTreeSql(values, false),
             KindRoots() ? QString() : QStringLiteral(" WHERE T.NodeNo <> 'FYZC' OR S.ChargeSubjectNo IS NOT NULL"));
}

// The path begins with a slash, so section 0 is empty and section 1 is the first key: "/JTZC/12/"
// gives JTZC. Without a selection, or under any other first key, the result is empty.
QString TTAC001Form::selectedKind() const
{
    const QString path = SelectedPath();
    const QString first = path.section(u'/', 1, 1);
    if (m_kinds.contains(first)) return first;
    return {};
}

// Sets the defaults after the inherited step, so that they win over what it filled in. Adding on
// the root JTZC, for example, takes JTZC from the selected path as payout kind and turns the
// parent JTZC into null.
void TTAC001Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // The marks start as false and not null. FindField lets a name the dataset lacks pass without
    // an error.
    for (const char* name : {"BudgetContlMark", "TxMark", "EquipmentMark", "SectionRationMark", "TravelMark"})
        if (TField* f = datasetMaster.FindField(field(name))) f->SetValue(Variant(false));
    // True means in use here, matching the StopUseState = 1 that the queries ask for.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
    datasetMaster.FieldByName(field("SectionRationType")).SetValue(Variant(0));
    datasetMaster.FieldByName(field("SectionRationContlType")).SetValue(Variant(0));
    QString kind = KindRoots() ? selectedKind() : QStringLiteral("FYZC");
    // A subject added on a payout kind's root is a top subject of that kind.
    TField& parent = datasetMaster.FieldByName(field("ParentNo"));
    if (m_kinds.contains(parent.AsString().trimmed())) parent.SetValue(Variant::null());
    if (!m_presetKind.isEmpty()) kind = m_presetKind;
    // With no kind known the field stays null, so the required-field check in the rule makes the
    // user choose one.
    datasetMaster.FieldByName(field("PayoutType")).SetValue(kind.isEmpty() ? Variant::null() : Variant(kind));
    m_payoutType->setEnabled(m_presetKind.isEmpty() && KindRoots());
    // The quota mark has just been set to false, so its control period starts closed until
    // markClicked opens it.
    m_rationControl->setEnabled(false);
}

// Ticking one mark clears the other; unticking clears nothing. The control period opens only when
// the quota mark is ticked: with it open, ticking the budget mark clears the quota mark and closes
// the period, and unticking the budget mark leaves it closed.
void TTAC001Form::markClicked(const char* name, bool on)
{
    if (datasetMaster.State() != dsEdit && datasetMaster.State() != dsInsert) return;
    const bool budget = QLatin1String(name) == QLatin1String("BudgetContlMark");
    if (on) datasetMaster.FieldByName(field(budget ? "SectionRationMark" : "BudgetContlMark")).SetValue(Variant(false));
    m_rationControl->setEnabled(!budget && on);
}

// Checks the name and the parent before the inherited step; an exception from either leaves the
// record unposted and still in editing.
void TTAC001Form::BeforePost()
{
    const TField& name = datasetMaster.FieldByName(field("ChargeSubjectName"));
    if (name.IsNull() || name.AsString().trimmed().isEmpty()) throw Exception(GetPhrase(7089));
    const QString no = datasetMaster.FieldByName(field("ChargeSubjectNo")).AsString().trimmed();
    const QString parent = datasetMaster.FieldByName(field("ParentNo")).AsString().trimmed();
    if (!parent.isEmpty()) {
        // Only a changed parent is checked. A new subject has no stored row and counts as moved,
        // and a stored null reads as empty and so differs from any parent chosen. A subject left
        // where it is can be saved without the check.
        auto stored = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ParentNo FROM TAC001 WHERE ChargeSubjectNo = :No"), subjectArg(no));
        const bool moved = stored->IsEmpty() || stored->Fields(0).AsString().trimmed() != parent;
        // A subject claims are made on stays a leaf.
        if (moved && !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TCA004 WHERE BudgetSubjectNo = :No"), subjectArg(parent))->IsEmpty())
            throw Exception(GetPhrase(7092));
    }
    TvqBaseCustomizeTreeForm::BeforePost();
}

// Gathers every use found in three tables into one message, so the user learns all the reasons
// together. The rule's server check still follows when the delete goes on. With no current subject
// the inherited answer stands.
bool TTAC001Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTreeForm::FormDeleteBefore()) return false;
    const QString no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("ChargeSubjectNo")).AsString().trimmed() : QString();
    if (no.isEmpty()) return true;
    // The texts are simply joined: if they were ",A" and ",B", the sum ",A,B" would be shown as
    // "A,B".
    QString uses;
    for (const auto& [table, phrase] : {std::pair{"TCA004", 7094}, {"TCA003", 7095}, {"TAC002", 7096}})
        if (!bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM %1 WHERE BudgetSubjectNo = :No").arg(field(table)), subjectArg(no))->IsEmpty())
            uses += GetPhrase(phrase);
    if (uses.isEmpty()) return true;
    // Each use text begins with its separator, which the joined text drops.
    MessageBox(this, GetPhrase(7097).replace(QStringLiteral("%s"), uses.mid(1)), GetPhrase(7008) + QStringLiteral("(7097)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The kinds are read once, when the form is first shown, and before the inherited step and the
// first query, so that the handlers these set off already find them.
void TTAC001Form::FormShow()
{
    if (m_kinds.isEmpty() && DataModule()) {
        TADOConnection* connection = &DataModule()->DBConn;
        m_kinds << QStringLiteral("FYZC");
        // A kind whose function is switched off is left out of m_kinds, and with it out of the
        // combo; FYZC is there in every case.
        if (IsFunctionInUse(QStringLiteral("123"), connection)) m_kinds << QStringLiteral("JTZC");
        if (IsFunctionInUse(QStringLiteral("61"), connection)) m_kinds << QStringLiteral("ZCZC");
        QStringList items;
        // The code goes in twice, as part of the caption and as the stored value: "FYZC
        // 当期费用支出\tFYZC".
        for (const auto& k : KindNames)
            if (m_kinds.contains(QLatin1String(k[0]))) items << QStringLiteral("%1  %2\t%1").arg(QLatin1String(k[0]), QString::fromUtf8(k[1]));
        m_payoutType->setItems(items);
        m_payoutType->setEnabled(KindRoots());
    }
    TvqBaseCustomizeTreeForm::FormShow();
    // The inherited step may have opened the list already; if not, the condition 1=1 loads all
    // subjects.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    if (TAction* root = Action(QStringLiteral("actAppendPanrent"))) root->setVisible(false);
    // Subjects move within their payout kind.
    AnyBranchMoves = !KindRoots();
    // Comes last because the action states depend on the list being open.
    travelChanged();
}

// Both datasets take their captions from VAC001, but only the list has fields hidden. Hidden
// fields keep their values and can still be read by code.
void TTAC001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAC001"));
    // The list shows names: the codes behind them stay out of sight.
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "ParentNo", "NoPath", "PayoutType", "SectionRationType", "SectionRationContlType", "TravelMark", "ListSn"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

// Works from the count kept by travelChanged and not from the database. With no marked subject
// choosing is open and stopping closed; with exactly one it is the reverse.
void TTAC001Form::RefreshActionStates()
{
    TvqBaseCustomizeTreeForm::RefreshActionStates();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty() && FormState != FormStates::Append && FormState != FormStates::Edit;
    if (TAction* a = Action(QStringLiteral("ActTravelSubject"))) a->setEnabled(listed && m_travelSubjects != 1);
    if (TAction* a = Action(QStringLiteral("ActStopTravel"))) a->setEnabled(m_travelSubjects == 1);
}

// Tests again for a root and for children, because the action's state follows the list only after
// the timer's delay and may still belong to the row before.
void TTAC001Form::ShowBillTypes()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(field("ChargeSubjectNo")).AsString().trimmed();
    // Claims are made on leaf subjects: only those carry bill types.
    if (m_kinds.contains(no) ||
        !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TAC001 WHERE ParentNo = :No"), subjectArg(no))->IsEmpty())
        return;
    TVQReleBillMutiSelFrom dialog(DataModule()->DBConn, ObjectNo, no, this);
    dialog.setDataModule(DataModule());
    dialog.setWindowTitle(datasetResult.FieldByName(field("ChargeSubjectName")).AsString().trimmed() + QStringLiteral("关联票据类型"));
    // The lists are filled here, before the dialog is shown; its constructor has already been
    // given the subject.
    dialog.LoadRelation();
    if ((runBillTypes ? runBillTypes(dialog) : dialog.ShowModal()) != mrOk) return;
    RefreshAfterChange(Variant(no));
}

// Unlike bill types, classes may be linked to a subject that has children; only the roots of the
// payout kinds are turned away. The links go to TAC020, which the rule clears when the subject is
// deleted.
void TTAC001Form::ShowClassLinks()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(field("ChargeSubjectNo")).AsString().trimmed();
    if (m_kinds.contains(no)) return;
    TTAC001ChargeClsNoRelevancyForm dialog(DataModule()->DBConn, ObjectNo, this);
    // The owner must be set before the load, since LoadRelation does nothing for an empty owner.
    dialog.SetRelation(QStringLiteral("TAC020"), field("ChargeSubjectNo"), field("ChargeClsNo"), field("ChargeClsCode"), field("ChargeClsName"), no);
    dialog.LoadRelation();
    if ((runClassLinks ? runClassLinks(dialog) : dialog.ShowModal()) != mrOk) return;
    RefreshAfterChange(Variant(no));
}

// Counts in the database and not in the list, which may be filtered. Without a data module the
// answer is 0.
int TTAC001Form::TravelSubjects() const
{
    if (!DataModule()) return 0;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TAC001 WHERE TravelMark = 1"));
    return rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
}

// The count is read first because the action states are worked out from it.
void TTAC001Form::travelChanged()
{
    m_travelSubjects = TravelSubjects();
    RefreshActionStates();
}

// A refused move returns before the inherited step, so that step never sees it. A move to the top
// has an empty parent and skips the query; a drop on the root JTZC passes the query and is handed
// on with an empty parent.
void TTAC001Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    // A subject claims are made on stays a leaf, wherever the subject comes from.
    if (!newParentKey.isEmpty() &&
        !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TCA004 WHERE BudgetSubjectNo = :No"), subjectArg(newParentKey))->IsEmpty()) {
        MessageBox(this, GetPhrase(7092), GetPhrase(2008) + QStringLiteral("(7092)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // On a payout kind's root the subject is a top subject of that kind.
    TvqBaseCustomizeTreeForm::AfterMoveNode(movedKey, m_kinds.contains(newParentKey) ? QString() : newParentKey, listSn);
}

// With the mark on 5 and 8 chosen, the WHERE picks both rows and the CASE sets 5 to 0 and 8 to 1.
// Choosing 5 again touches only its own row. If more than one subject held the mark, the others
// would lose it too.
void TTAC001Form::SetTravelSubject(const QString& subjectNo)
{
    if (subjectNo.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择差旅科目。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        // One statement: the mark moves, never two subjects hold it.
        bills::execute(DataModule()->DBConn,
                       QStringLiteral("UPDATE TAC001 SET TravelMark = CASE WHEN ChargeSubjectNo = :No THEN 1 ELSE 0 END WHERE TravelMark = 1 OR ChargeSubjectNo = :No"),
                       subjectArg(subjectNo));
    } catch (const Exception& e) {
        // The error is shown and not passed on, so the reload below runs either way and the list
        // shows what the database holds.
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    Query(QStringLiteral("1=1"));
    // The query starts the list afresh, so the cursor is put back on the chosen subject.
    datasetResult.Locate(field("ChargeSubjectNo"), Variant(subjectNo));
    travelChanged();
}

// Clears the mark wherever it stands; with no marked subject the statement changes nothing. After
// a failure the list and the count are read again all the same, so the actions match the stored
// state.
void TTAC001Form::StopTravel()
{
    try {
        bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAC001 SET TravelMark = 0 WHERE TravelMark = 1"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    Query(QStringLiteral("1=1"));
    travelChanged();
}

} // namespace orvia::modules::expenses::settings
