/*
 * Matches debit and credit current-account entries of one party into numbered verification groups,
 * and releases, closes and reopens such groups. Data narrows through three lists: RunQuery starts
 * openParties, which leads to OpenGroups for the current party, which leads to openEntries for the
 * groups ticked. The ticks there are the working state: SaveVerify hands the ticked entries to the
 * rule object and then reads the lists again. While the code itself moves a cursor or sets ticks,
 * m_syncing keeps the scroll and selection handlers from starting over. Connections and the rule
 * object are set on the first FormShow, so querying has to wait for it. The constructors at the
 * end preset the scope for one type of entry each.
 */
#include "modules/current/verification/TTCC010ExtendForm.h"

#include "modules/current/common/ListWindows.h"
#include "modules/current/unfinished/TCAUnfinishedForm.h"
#include "modules/current/verification/TTCC010_ExRule.h"

#include "framework/controls/GridRoutines.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace orvia::modules::current {

namespace {

// Position i stands for type number i + 1: gathPayType adds the one and RunQuery takes it off
// again, so another order here would query a different type than the one shown.
const char* const TypeNames[3] = {"应收预收", "应付预付", "其它应收应付"};
const char* const PartyKindNames[3] = {"公司", "外部单位", "员工"};
// Runs parallel to PartyKindNames: the index of the checked radio button picks the code that is
// compared with SquareManTypeNo.
const char* const PartyKindCodes[3] = {"GS", "WLDW", "YG"};
const char* const FinishNames[2] = {"已结案", "未结案"};
// Position i stands for BlState i + 1 in the conditions, so the first two names, checked at the
// start, ask for states 1 and 2.
const char* const StateNames[3] = {"未核销", "未核完", "已核完"};
// The verification lists read the entries' company, department and employee for the operator's data rights.
const char* const EntryFieldMap = "ComFNm=ComNo;DeptFNm=DeptNo;EmpFNm=OperationEmpNo;OperTypeFNm=;OperateSDT=;OperateEDT=";
// The same handle goes to the form's leash and to the rights condition in the queries; the two
// have to agree.
constexpr int QueryHandle = 202;

// A missing or null field counts as zero. The entries query leaves Jie null on a credit entry and
// Dai null on a debit one, and the sums rely on this to add both columns without a test.
Currency money(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// One table serves the three lists: a name that the opened dataset does not have is passed over,
// so Jie is captioned in each list and PayBNLook in the entries alone.
const std::pair<const char*, const char*> Captions[] = {
    {"Hook", " "}, {"SquareManName", "结算人"}, {"Jie", "借方金额"}, {"Dai", "贷方金额"}, {"Bl", "余额"}, {"MoneyVerifyNo", "核销号"},
    {"FinishStateName", "结案状态"}, {"BlStateMarkName", "核销状态"}, {"VerifyDt", "核销日期"}, {"EmpNm", "核销人"},
    {"PayBNLook", "付款单号"}, {"NoVerifySum", "未核销金额"}};

// The list's columns in that order, each with the dictionary's caption unless named above.
void showColumns(TvqRootForm& form, TVQTogetherPage& page, TDataSet& rows, std::initializer_list<const char*> shown)
{
    // The dictionary comes first, since the captions set after it are meant to replace its own.
    form.SetDisplayLabels(rows, QStringLiteral("VCC010"));
    for (const auto& [name, caption] : Captions)
        if (TField* f = rows.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        // Formats go by data type, not by name, so a column added to one of the queries gets its
        // format without a change here.
        if (f.DataType() == ftCurrency || f.DataType() == ftBCD || f.DataType() == ftFMTBcd || f.DataType() == ftFloat)
            f.SetDisplayFormat(QStringLiteral("#,##0.00"));
        if (f.DataType() == ftDateTime) f.SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    QStringList names;
    for (const char* n : shown) names << QString::fromLatin1(n);
    ShowColumnsInOrder(*page.grid(), rows, names);
}

// A null result stands for an empty date. The extra day serves upper bounds: a range ending on the
// 31st is asked as "before the 1st", which keeps entries with a time of day on the last day.
Variant dayOf(const TDateEdit* edit, int addDays = 0)
{
    if (!edit || edit->isEmpty()) return Variant::null();
    return Variant(DateTime::fromQDate(edit->date().addDays(addDays)));
}

// The object name matters beyond looks: AutoVerify finds its two boxes again by the names given
// here.
QCheckBox* box(QWidget* parent, QLayout* row, const char* name, const char* caption, bool checked)
{
    auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    row->addWidget(b);
    return b;
}

} // namespace

TTCC010ExtendForm::TTCC010ExtendForm(QWidget* parent) : TTCC010ExtendForm(MatchingScope{}, parent) {}

// Builds the window and its handlers without touching the database. The scope is stored before
// anything else because captions, the type of the calculation and the query panel all depend on
// it.
TTCC010ExtendForm::TTCC010ExtendForm(const MatchingScope& scope, QWidget* parent) : TvqStandardForm(parent), m_scope(scope)
{
    setObjectName(QStringLiteral("TCC010ExtendForm"));
    setCaption(QString::fromUtf8(scope.caption));
    resize(1100, 700);
    for (TADODataSet* rows : {&SquareDt, &MoneyVerifyNoMaster, &MoneyVerifyNoDetail}) rows->SetLockType(ltBatchOptimistic);
    // The tick column is calculated, as no query returns it. It has to exist before SetSelection
    // binds the ticks to it and before showColumns lists it; the party list is not ticked and gets
    // none.
    for (TADODataSet* rows : {&MoneyVerifyNoMaster, &MoneyVerifyNoDetail})
        rows->CreateField(QStringLiteral("Hook"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    // Matching and saving are the same step under two names: both actions end in SaveVerify.
    actAppend = action("actAppend", "核销", [this] { SaveVerify(); });
    actAppend->setToolTip(QStringLiteral("新增核销记录"));
    SaveAction = action("SaveAction", "保存", [this] { SaveVerify(); });
    CancleAction = action("CancleAction", "取消", [this] { CancelChanges(); });
    actQuery = action("actQuery", "查询", [this] { ShowQueryDialog(); });
    ActQueryOk = action("ActQueryOk", "确定", [this] { RunQuery(); });
    AutoLinkAction = action("AutoLinkAction", "自动核销", [this] { AutoVerify(); });
    // The apportioned open amounts of the window's type (of every type where it matches several).
    const QString unfinishedMode = m_scope.type && (QByteArray(m_scope.type) == "1" || QByteArray(m_scope.type) == "2")
                                       ? QString::fromLatin1(m_scope.type) : QString();
    const char* unfinishedCaption = unfinishedMode == u"1" ? "计算应收分摊未结" : unfinishedMode == u"2" ? "计算应付分摊未结" : "计算未结";
    // The companies are read when the action runs, not here: m_qCom is created by buildQueryPanel
    // further down.
    ActSumUnfinished = action("ActSumUnfinished", unfinishedCaption, [this, unfinishedMode] {
        ShowCAUnfinishedSums(*this, m_qCom->LimitIDs(), unfinishedMode, runUnfinished);
    });
    ActSumUnfinished->setToolTip(unfinishedMode.isEmpty() ? QStringLiteral("计算分摊未结金额") : ActSumUnfinished->text() + QStringLiteral("金额"));
    ActDelete = action("ActDelete", "取消核销", [this] { DissolveGroups(); });
    ActDelete->setToolTip(QStringLiteral("取消核销勾选的核销记录"));
    ActFinish = action("ActFinish", "完结", [this] { SetFinished(true); });
    ActCancelFinish = action("ActCancelFinish", "取消完结", [this] { SetFinished(false); });

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    // The row is returned without a parent, so the caller must add it to a layout or set it on a
    // widget, which then owns it.
    const auto buttonRow = [this](QWidget* parentOf, std::initializer_list<TAction*> actions) {
        auto* row = new QHBoxLayout;
        for (TAction* a : actions) {
            auto* b = new QPushButton(a->text(), parentOf);
            b->setObjectName(QStringLiteral("btn") + a->objectName());
            connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
            // Buttons follow their action, so rights or a hidden action reach every button made
            // for it. actAppend has two, one above the lists and one below, and ShowBill hides
            // actions without knowing their buttons.
            connect(a, &QAction::changed, b, [a, b] {
                b->setEnabled(a->isEnabled());
                b->setVisible(a->isVisible());
            });
            row->addWidget(b);
        }
        return row;
    };
    auto* top = buttonRow(ClientArea(), {actQuery, actAppend, SaveAction, CancleAction, AutoLinkAction, ActSumUnfinished});
    top->addStretch(1);
    outer->addLayout(top);

    auto* split = new QSplitter(ClientArea());
    split->setChildrenCollapsible(false);
    outer->addWidget(split, 1);
    m_partyPanel = new QWidget(split);
    m_partyPanel->setObjectName(QStringLiteral("Panel1"));
    auto* left = new QVBoxLayout(m_partyPanel);
    auto* right = new QWidget(split);
    right->setObjectName(QStringLiteral("PanMain"));
    auto* column = new QVBoxLayout(right);

    // The index, not the number in the name, tells the lists apart everywhere else: 0 parties, 1
    // groups, 2 entries. The object names stay in their own order.
    const char* const pageNames[3] = {"VQTogetherPage3", "VQTogetherPage1", "VQTogetherPage2"};
    TADODataSet* const pageRows[3] = {&SquareDt, &MoneyVerifyNoMaster, &MoneyVerifyNoDetail};
    for (int i = 0; i < 3; ++i) {
        m_pages[i] = new TVQTogetherPage(i == 0 ? m_partyPanel : right);
        m_pages[i]->setObjectName(QString::fromLatin1(pageNames[i]));
        m_pages[i]->SetDataSet(pageRows[i]);
    }
    m_pages[0]->SetCountCaption(QStringLiteral("结算人数目:%1"));
    m_pages[1]->SetCountCaption(QStringLiteral("记录数: %1"));
    m_pages[2]->SetCountCaption(QStringLiteral("记录数: %1"));
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("过滤:"), m_partyPanel));
    m_nameFilter = new QLineEdit(m_partyPanel);
    m_nameFilter->setObjectName(QStringLiteral("FQSqureName"));
    filterRow->addWidget(m_nameFilter, 1);
    left->addWidget(m_pages[0], 1);
    left->addLayout(filterRow);

    m_stateRow = new QWidget(right);
    m_stateRow->setObjectName(QStringLiteral("Panel6"));
    auto* strip = new QHBoxLayout(m_stateRow);
    m_partyName = new QLabel(m_stateRow);
    m_partyName->setObjectName(QStringLiteral("FSquareName"));
    strip->addWidget(m_partyName);
    m_typeName = new QLabel(m_stateRow);
    m_typeName->setObjectName(QStringLiteral("FTypeName"));
    strip->addWidget(m_typeName);
    strip->addWidget(new QLabel(QStringLiteral("结案状态:"), m_stateRow));
    const char* const masterFinishNames[2] = {"MasterYWJ", "MasterWWJ"};
    const char* const masterStateNames[3] = {"MasterWHX", "MasterWHW", "MasterYHW"};
    // Opens with "未结案" checked alone, the same start as the query panel's pair, which RunQuery
    // copies here later.
    for (int i = 0; i < 2; ++i) m_masterFinish[i] = box(m_stateRow, strip, masterFinishNames[i], FinishNames[i], i == 1);
    strip->addWidget(new QLabel(QStringLiteral("核销状态:"), m_stateRow));
    for (int i = 0; i < 3; ++i) m_masterStates[i] = box(m_stateRow, strip, masterStateNames[i], StateNames[i], i < 2);
    strip->addStretch(1);
    // A click on the state row keeps its pair sensible and lists the groups again.
    for (QCheckBox* b : {m_masterFinish[0], m_masterFinish[1], m_masterStates[0], m_masterStates[1], m_masterStates[2]})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            // The pair is put right first because OpenGroups reads these boxes into its condition.
            // The signal is clicked, which a setChecked in code does not send, so the correction
            // does not list the groups a second time.
            keepStatePair(m_masterFinish, m_masterStates, b);
            OpenGroups();
        });
    column->addWidget(m_stateRow);
    column->addWidget(m_pages[1], 1);
    column->addWidget(m_pages[2], 2);
    m_sumLabel = new QLabel(right);
    m_sumLabel->setObjectName(QStringLiteral("LabelSum"));
    column->addWidget(m_sumLabel);

    // Kept outside the splitter as one widget, so ShowBill can hide the whole bar at once.
    m_bottomBar = new QWidget(ClientArea());
    m_bottomBar->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottom = buttonRow(m_bottomBar, {actAppend, ActDelete, AutoLinkAction, ActFinish, ActCancelFinish});
    bottom->addStretch(1);
    m_bottomBar->setLayout(bottom);
    outer->addWidget(m_bottomBar);

    // Groups are ticked by MoneyVerifyNoSelf and not by MoneyVerifyNo, which is null for entries
    // without a group. Those come as "0", so their row has a key and can be ticked too.
    m_pages[1]->SetSelection(QStringLiteral("Hook"), QStringLiteral("MoneyVerifyNoSelf"));
    m_pages[2]->SetSelection(QStringLiteral("Hook"), QStringLiteral("CANo"));
    // Ticks set by OpenGroups or groupsTicked itself arrive here as well; without the test they
    // would list the entries again in the middle of that work.
    connect(m_pages[1], &TVQTogetherPage::SelectionChanged, this, [this] {
        if (!m_syncing) groupsTicked();
    });
    connect(m_pages[2], &TVQTogetherPage::SelectionChanged, this, [this] {
        if (!m_syncing) entriesTicked();
    });

    // Filters the parties already read, without a new query. With "含借方无发生" unchecked a party with
    // Jie 0 and Dai 50 is dropped, while one with Jie 20 and Dai 50 stays. The name typed is
    // looked for in name and code, whatever the case. Both boxes are created later, in
    // buildQueryPanel, but SquareDt is opened after construction.
    SquareDt.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        const QString typed = m_nameFilter->text().trimmed();
        accept = (m_jieCon->isChecked() || money(rows, "Jie") != Currency()) && (m_daiCon->isChecked() || money(rows, "Dai") != Currency()) &&
                 (typed.isEmpty() || FieldText(rows, "SquareManName").contains(typed, Qt::CaseInsensitive) ||
                  FieldText(rows, "SquareManCode").contains(typed, Qt::CaseInsensitive));
    });
    connect(m_nameFilter, &QLineEdit::textChanged, this, [this] { applyPartyFilter(); });

    // The groups of the party on which the list rests.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Each scroll starts the 150 ms anew, so running through ten parties with the arrow key reads
    // the groups once, for the party on which the cursor stops.
    m_timer->setSingleShot(true);
    m_timer->setInterval(150);
    connect(m_timer, &QTimer::timeout, this, [this] {
        WaitCursor wait;
        OpenGroups();
    });
    // openParties moves the cursor while it opens and locates, then lists the groups itself; the
    // flag keeps those moves from starting the timer.
    SquareDt.AfterScroll.add([this](TDataSet&) {
        if (m_syncing) return;
        m_partyName->setText(QStringLiteral("结算人:") + currentParty("SquareManName"));
        m_timer->start();
    });
    // The panel stays hidden until ShowQueryDialog puts it into a dialog. Its controls hold the
    // query's conditions even if that dialog is never opened.
    m_queryPanel = buildQueryPanel();
    m_queryPanel->hide();
}

// Members are destroyed after this body, and the child widgets later still, in the base class.
// Without the detaching the pages would for that time point at datasets that no longer exist.
TTCC010ExtendForm::~TTCC010ExtendForm()
{
    // The datasets go before the pages that tick them.
    for (TVQTogetherPage* page : m_pages) page->SetDataSet(nullptr);
}

// Creates the controls from which addListConditions reads its conditions directly; no separate
// copy of the query is kept. What is preset here is therefore what the first RunQuery asks for.
QWidget* TTCC010ExtendForm::buildQueryPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelFilter"));
    auto* rows = new QFormLayout(panel);
    auto* types = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(TypeNames[i]), panel);
        m_types[i]->setObjectName(QStringLiteral("wwRadioGroup1_%1").arg(i));
        types->addWidget(m_types[i]);
    }
    // A fixed type "3" gives index 2, the third button; without a fixed type the first is checked.
    // One button is thus checked from the start, as gathPayType expects.
    m_types[m_scope.type ? QByteArray(m_scope.type).toInt() - 1 : 0]->setChecked(true);
    rows->addRow(QStringLiteral("往来类型:"), types);
    // The buttons of a fixed type are hidden, not left out, so m_types holds valid pointers in
    // each kind of window.
    if (m_scope.type) {
        for (QRadioButton* r : m_types) r->hide();
        rows->labelForField(types)->hide();
    }
    auto* finish = new QHBoxLayout;
    m_finish[0] = box(panel, finish, "HXState4", FinishNames[0], false);
    m_finish[1] = box(panel, finish, "HXState5", FinishNames[1], true);
    rows->addRow(QStringLiteral("结案状态:"), finish);
    auto* states = new QHBoxLayout;
    const char* const stateNames[3] = {"HXState1", "HXState2", "HXState3"};
    for (int i = 0; i < 3; ++i) m_states[i] = box(panel, states, stateNames[i], StateNames[i], i < 2);
    rows->addRow(QStringLiteral("核销状态:"), states);
    // The state boxes need no handler: while "已结案" stands alone they are disabled, and otherwise
    // any mix of them is allowed.
    for (QCheckBox* b : {m_finish[0], m_finish[1]})
        connect(b, &QCheckBox::clicked, this, [this, b] { keepStatePair(m_finish, m_states, b); });
    m_qCom = new TvqLookUpComboBox2(panel);
    m_qCom->setObjectName(QStringLiteral("FComName"));
    m_qCom->setDispatchCode(QStringLiteral("TAF022"));
    rows->addRow(QStringLiteral("公司:"), m_qCom);
    auto* kinds = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_partyKinds[i] = new QRadioButton(QString::fromUtf8(PartyKindNames[i]), panel);
        m_partyKinds[i]->setObjectName(QStringLiteral("RadioGroup2_%1").arg(i));
        kinds->addWidget(m_partyKinds[i]);
    }
    m_partyKinds[1]->setChecked(true);
    // Where employees do not belong to the window the third kind is hidden, so neither a click nor
    // the preset can choose it.
    m_partyKinds[2]->setVisible(m_scope.employees);
    m_qParty = new TvqLookUpComboBox2(panel);
    m_qParty->setObjectName(QStringLiteral("vqLookUpComboBox22"));
    kinds->addWidget(m_qParty, 1);
    rows->addRow(QStringLiteral("结算人:"), kinds);
    // m_salesman stays null in a window without this filter, which is why addListConditions tests
    // the pointer. The choice picks parties through EXISTS, so a party found keeps the entries of
    // other salesmen in its totals.
    if (m_scope.salesmanFilter) {
        m_salesman = new TvqLookUpComboBox2(panel);
        m_salesman->setObjectName(QStringLiteral("EmpNo"));
        m_salesman->setDispatchCode(QStringLiteral("TAF074QUERY"));
        rows->addRow(QStringLiteral("业务员:"), m_salesman);
    }
    // Another kind of party empties the party; employees come from their own list. The parties offered
    // are not narrowed to the kind: a filtered list refuses the keys a user types, and the query holds the kind.
    const auto partyKind = [this] {
        // Emptied before the list changes: a key from the former list would otherwise stay behind
        // as a condition on V.SquareManNo.
        m_qParty->SetValue(QString());
        m_qParty->setDispatchCode(m_partyKinds[2]->isChecked() ? QStringLiteral("TAF074_All") : QStringLiteral("VAF120"));
    };
    // Called once by hand, because checking the preset kind in code sends no clicked signal and
    // the party box would be left without a list.
    partyKind();
    for (QRadioButton* r : m_partyKinds) connect(r, &QRadioButton::clicked, this, partyKind);
    m_dutyMan = AddLookupRow(*rows, panel, "vqLookUpComboBox23", "TAF074", "责任人:");
    m_maker = AddLookupRow(*rows, panel, "vqLookUpComboBox25", "TAF074QUERY", "制单人:");
    m_billNo = new QLineEdit(panel);
    m_billNo->setObjectName(QStringLiteral("wwDBEdit11"));
    rows->addRow(QStringLiteral("单据号码:"), m_billNo);
    auto* range = new QHBoxLayout;
    m_verifyFrom = new TDateEdit(panel);
    m_verifyFrom->setObjectName(QStringLiteral("wwDBDateTimePicker2"));
    m_verifyTo = new TDateEdit(panel);
    m_verifyTo->setObjectName(QStringLiteral("wwDBDateTimePicker3"));
    for (TDateEdit* e : {m_verifyFrom, m_verifyTo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // An empty date means no bound on that side; a date left in would narrow the very first
        // query.
        e->clearDate();
    }
    range->addWidget(m_verifyFrom);
    range->addWidget(new QLabel(QStringLiteral("到"), panel));
    range->addWidget(m_verifyTo);
    rows->addRow(QStringLiteral("核销日期:"), range);
    m_verifyNo = new QLineEdit(panel);
    m_verifyNo->setObjectName(QStringLiteral("wwDBEdit7"));
    rows->addRow(QStringLiteral("核销号:"), m_verifyNo);
    auto* movement = new QHBoxLayout;
    m_jieCon = box(panel, movement, "JieCon", "含借方无发生:", true);
    m_daiCon = box(panel, movement, "DaiCon", "含贷方无发生:", true);
    rows->addRow(QString(), movement);
    // The two boxes are no part of the SQL. The filter may drop the party that was current, so the
    // groups are listed again for the one on which the cursor then rests.
    for (QCheckBox* b : {m_jieCon, m_daiCon})
        connect(b, &QCheckBox::clicked, this, [this] {
            applyPartyFilter();
            OpenGroups();
        });
    return panel;
}

// Grid layouts are prepared on each showing, whereas the rule, the connections and the first query
// belong to the first one. In a window opened by ShowBill it stops before the query, as ShowBill
// lists its group itself.
void TTCC010ExtendForm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule()) return;
    for (TVQTogetherPage* page : m_pages) page->CreateGridLayout();
    if (m_shown) return;
    m_shown = true;
    // Made here and not in the constructor, because it needs the database connection that the data
    // module holds.
    m_rule = std::make_unique<TTCC010_ExRule>(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &MoneyVerifyNoMaster, &MoneyVerifyNoDetail}) rows->SetConnection(&DataModule()->DBConn);
    if (m_viewOnly) return;
    SetFormLeash(*this, QString::fromLatin1(m_scope.code), QueryHandle);
    // The company has to stand before RunQuery, which reads it into the condition; an empty one
    // would put no company condition into the query.
    ChooseFirstPermittedCompany(*m_qCom, DataModule()->DBConn);
    RunQuery();
}

// Runs without effect until there is a data module and an object number, since the tags are looked
// up for that number.
void TTCC010ExtendForm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule() || ObjectNo <= 0) return;
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {actAppend, ActDelete, ActFinish, ActCancelFinish});
    // Saving, discarding and matching automatically are the matching's own steps.
    for (TAction* a : {SaveAction, CancleAction, AutoLinkAction}) a->setTag(actAppend->Tag());
    // The calculation is open to whoever may open the window: it changes no matching, so it takes
    // no right of its own.
    ActSumUnfinished->setTag(TagNoRightNeeded);
    // Comes after all the tags are set, so the rights are handed over together with the tags of
    // this call.
    m_actions->setRights(rights());
}

void TTCC010ExtendForm::closeEvent(QCloseEvent* event)
{
    for (TVQTogetherPage* page : m_pages) page->SaveGridLayout();
    TvqStandardForm::closeEvent(event);
}

// The dialog is made at the first use and kept, so the conditions typed are still there the next
// time. Its confirming action is ActQueryOk, which leads to RunQuery; runQueryDialog, when set,
// works the dialog in place of the modal loop.
void TTCC010ExtendForm::ShowQueryDialog()
{
    if (!m_queryDialog) m_queryDialog = MakePanelQueryDialog(*this, m_queryPanel, ActQueryOk);
    if (runQueryDialog) runQueryDialog(*m_queryDialog);
    else m_queryDialog->ShowModal();
}

// The box stops nothing by itself: the caller has to return after it.
bool TTCC010ExtendForm::refuse(const QString& text)
{
    MessageBox(this, text, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Unchecking both finish states checks the other again; "已结案" alone means every group is balanced.
void TTCC010ExtendForm::keepStatePair(QCheckBox* const finish[2], QCheckBox* const states[3], QCheckBox* clicked)
{
    // Two unchecked boxes would mean that no group qualifies, so the one not clicked is checked.
    // Clicking "未结案" off while it stands alone therefore checks "已结案", which makes the next line
    // true.
    if (!finish[0]->isChecked() && !finish[1]->isChecked()) (clicked == finish[0] ? finish[1] : finish[0])->setChecked(true);
    const bool closedOnly = finish[0]->isChecked() && !finish[1]->isChecked();
    for (int i = 0; i < 3; ++i) {
        // Signals are held back so that a correction made here is not taken for a change by the
        // user.
        const QSignalBlocker b(states[i]);
        if (closedOnly) states[i]->setChecked(i == 2);
        // When "未结案" is checked again the boxes are just enabled; "已核完" stays the one checked
        // until the user chooses otherwise.
        states[i]->setEnabled(!closedOnly);
    }
}

// Gives "1", "2" or "3". RunQuery takes one off and uses it as an index into TypeNames, so a fixed
// type in the scope has to stay within these three.
QString TTCC010ExtendForm::gathPayType() const
{
    if (m_scope.type) return QString::fromLatin1(m_scope.type);
    for (int i = 0; i < 3; ++i)
        if (m_types[i]->isChecked()) return QString::number(i + 1);
    return QStringLiteral("1");
}

// Begins with AND, so a condition must already stand in c. The table's fields are mapped through
// EntryFieldMap.
void TTCC010ExtendForm::addPermission(TSqlCondition& c) const
{
    c.sql(QStringLiteral(" AND ") + BuildPopeWhere(QString::fromLatin1(m_scope.code), QueryHandle, QString::fromLatin1(EntryFieldMap), 0, DataModule()));
}

// Builds the condition shared by the party list and the group list. A verification number goes
// before a bill number, and either goes before all the other fields, which are then ignored. The
// boxes come as arguments because the parties use the query panel's and the groups use the state
// row's. withParty is false for groups, where the caller has already fixed the party.
void TTCC010ExtendForm::addListConditions(TSqlCondition& c, QCheckBox* const finish[2], QCheckBox* const states[3], bool withParty) const
{
    // Each later part can begin with AND, whichever branch is taken.
    c.sql(QStringLiteral("1=1"));
    if (m_viewOnly || !m_verifyNo->text().trimmed().isEmpty()) {
        // A verification number is the whole condition, the rights aside.
        c.sql(QStringLiteral(" AND V.MoneyVerifyNo = ")).value(m_viewOnly ? m_singleNo : m_verifyNo->text().trimmed());
    } else if (const QString bill = m_billNo->text().trimmed(); !bill.isEmpty()) {
        // The group of that bill's entry, with its party and company.
        c.sql(QStringLiteral(" AND EXISTS (SELECT 1 FROM TCC010 B WHERE B.BlNo = ")).value(bill);
        // Null never equals null in SQL, so both sides turn it into '0'. A bill whose entry has no
        // group then finds the other entries without a group of the same party and company,
        // instead of nothing.
        c.sql(QStringLiteral(" AND COALESCE(B.MoneyVerifyNo, '0') = COALESCE(V.MoneyVerifyNo, '0') AND B.SquareManTypeNo = V.SquareManTypeNo "
                             "AND B.SquareManNo = V.SquareManNo AND B.ComNo = V.ComNo)"));
    } else {
        if (const QString party = m_qParty->Value().trimmed(); withParty && !party.isEmpty()) c.sql(QStringLiteral(" AND V.SquareManNo = ")).value(party);
        if (!m_verifyFrom->isEmpty()) c.sql(QStringLiteral(" AND V.VerifyDtField >= ")).value(dayOf(m_verifyFrom));
        // The day after the last one with "less than" takes in the whole last day; see dayOf.
        if (!m_verifyTo->isEmpty()) c.sql(QStringLiteral(" AND V.VerifyDtField < ")).value(dayOf(m_verifyTo, 1));
        if (const QString company = m_qCom->Value().trimmed(); !company.isEmpty()) c.sql(QStringLiteral(" AND V.ComNo = ")).value(company);
        for (int i = 0; i < 3; ++i)
            if (m_partyKinds[i]->isChecked()) c.sql(QStringLiteral(" AND V.SquareManTypeNo = ")).value(QString::fromLatin1(PartyKindCodes[i]));
        // With both boxes checked, or in a window whose scope has no finish condition, nothing is
        // added. A null FinishState counts as open.
        if (m_scope.finishCondition && finish[0]->isChecked() != finish[1]->isChecked())
            c.sql(finish[1]->isChecked() ? QStringLiteral(" AND COALESCE(V.FinishState, 0) = 0") : QStringLiteral(" AND COALESCE(V.FinishState, 0) = 1"));
        QStringList checked;
        for (int i = 0; i < 3; ++i)
            if (states[i]->isChecked()) checked << QString::number(i + 1);
        // The default boxes give IN (1,2). With no box checked the condition is left out, so all
        // states are listed and not none. The numbers come from the loop, so they can stand in the
        // text unquoted.
        if (!checked.isEmpty()) c.sql(QStringLiteral(" AND V.BlState IN (%1)").arg(checked.join(u',')));
        // The maker narrows both lists. Party, duty and salesman narrow the party list alone, so a
        // party found that way shows groups that the duty or salesman would not have matched.
        if (const QString maker = m_maker->Value().trimmed(); !maker.isEmpty()) c.sql(QStringLiteral(" AND V.RecManNo = ")).value(maker);
        if (const QString duty = m_dutyMan->Value().trimmed(); withParty && !duty.isEmpty())
            c.sql(QStringLiteral(" AND V.DutyManNo = ")).value(duty);
        // The parties with an entry of the salesman's.
        if (const QString salesman = m_salesman ? m_salesman->Value().trimmed() : QString(); withParty && !salesman.isEmpty())
            c.sql(QStringLiteral(" AND EXISTS (SELECT 1 FROM VCC010 S WHERE S.ComNo = V.ComNo AND S.SquareManTypeNo = V.SquareManTypeNo "
                                 "AND S.SquareManNo = V.SquareManNo AND S.GathPayTypeNo = V.GathPayTypeNo AND S.OperationEmpNo = "))
                .value(salesman)
                .sql(QStringLiteral(")"));
        c.sql(QStringLiteral(" AND V.GathPayTypeNo = ")).value(gathPayType());
    }
    // A window of one type never lists another, whatever the query.
    if (m_scope.type) c.sql(QStringLiteral(" AND V.GathPayTypeNo = ")).value(gathPayType());
    // Stands after the branches, so a number or bill typed in is still held to the operator's data
    // rights.
    addPermission(c);
}

// Holds far less than the list conditions: the ticked groups already decide, and a date or maker
// here would show a group with some of its entries gone. Every part begins with AND, so the caller
// writes its own condition first.
void TTCC010ExtendForm::addEntryConditions(TSqlCondition& c) const
{
    if (const QString company = m_qCom->Value().trimmed(); !company.isEmpty() && !m_viewOnly) c.sql(QStringLiteral(" AND V.ComNo = ")).value(company);
    // When looking at a single group in a window without a fixed type, the type is left out,
    // because the radio button then says nothing about the type of that group.
    if (!m_viewOnly || m_scope.type) c.sql(QStringLiteral(" AND V.GathPayTypeNo = ")).value(gathPayType());
    addPermission(c);
}

// Empty when the list is closed or has no rows. openParties calls it before the very first opening
// and OpenGroups on an empty result, where the empty party number goes into the condition.
QString TTCC010ExtendForm::currentParty(const char* name) const
{
    return SquareDt.Active() && !SquareDt.IsEmpty() ? FieldText(SquareDt, name) : QString();
}

void TTCC010ExtendForm::RunQuery()
{
    // Checked before the dialog is closed, so a refused number leaves the dialog open for
    // correction and the lists as they are.
    if (const QString typed = m_verifyNo->text().trimmed(); !typed.isEmpty()) {
        bool whole = false;
        typed.toLongLong(&whole);
        if (!whole) {
            refuse(QStringLiteral("核销号应为数字！"));
            return;
        }
    }
    CloseShownQueryDialog(m_queryDialog, mrCancel);
    WaitCursor wait;
    // The state row takes over the query's states, as OpenGroups reads the row and not the panel.
    // Signals are blocked and openParties lists everything once at the end.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b(m_masterFinish[i]);
        m_masterFinish[i]->setChecked(m_finish[i]->isChecked());
    }
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker b(m_masterStates[i]);
        m_masterStates[i]->setChecked(m_states[i]->isChecked());
        // The enabled state goes along with the ticks; otherwise "已结案" alone would leave the row's
        // state boxes open to clicks.
        m_masterStates[i]->setEnabled(m_states[i]->isEnabled());
    }
    m_typeName->setText(QStringLiteral("往来类型:") + QString::fromUtf8(TypeNames[gathPayType().toInt() - 1]));
    openParties();
}

// Reads the parties for the query panel's conditions and goes on to the groups of the current one.
// The party that was current before is found again by number, so reading again after a save does
// not lose the user's place.
void TTCC010ExtendForm::openParties()
{
    if (!DataModule()) return;
    // Read before Close, after which there is no current row.
    const QString remembered = currentParty("SquareManNo");
    m_syncing = true;
    // Clears the flag on every way out, the early return after a failed query included; a flag
    // left set would deaden scrolling and ticking from then on.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    TSqlCondition c;
    addListConditions(c, m_finish, m_states, true);
    SquareDt.Close();
    try {
        // Orientation 1 is summed as Jie and -1 as Dai, so entries of 100 and -1 times 60 show as
        // 100 and 60, not as 40. The outer join keeps parties that VAF120 does not hold, shown by
        // the entry's own name and number. ORDER BY 4 means the composed name, so the order of the
        // columns matters.
        SquareDt.SetCommandText(QStringLiteral("SELECT V.SquareManTypeNo, V.SquareManNo, P.SquareManCode, "
                                               "COALESCE(P.SquareManName, V.SquareManName) || '(' || COALESCE(P.SquareManCode, V.SquareManNo) || ')' "
                                               "AS SquareManName, SUM(CASE WHEN V.Orientation = 1 THEN V.Sum ELSE 0 END) AS Jie, "
                                               "SUM(CASE WHEN V.Orientation = -1 THEN V.Sum ELSE 0 END) AS Dai FROM VCC010 V "
                                               "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo AND P.SquareManNo = V.SquareManNo "
                                               "WHERE %1 GROUP BY V.SquareManTypeNo, V.SquareManNo, P.SquareManCode, P.SquareManName, V.SquareManName "
                                               "ORDER BY 4")
                                    .arg(c.LiteralText()));
        SquareDt.Open();
    } catch (const std::exception& e) {
        // The groups and entries below are left as they were; the method ends before OpenGroups.
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    showColumns(*this, *m_pages[0], SquareDt, {"SquareManName", "Jie", "Dai"});
    SquareDt.SetFiltered(true);
    if (!remembered.isEmpty()) SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(remembered));
    m_partyName->setText(QStringLiteral("结算人:") + currentParty("SquareManName"));
    // The party's position is settled now. OpenGroups raises the flag again for the ticks it sets
    // itself.
    m_syncing = false;
    OpenGroups();
}

// The filter depends on boxes and text outside the dataset, so it is switched off and on to have
// every row judged anew. The count in the tab is then that of the filtered list.
void TTCC010ExtendForm::applyPartyFilter()
{
    SquareDt.SetFiltered(false);
    SquareDt.SetFiltered(true);
    m_pages[0]->PageControlTable1()->setTabText(0, QStringLiteral("结算人数目:%1").arg(SquareDt.Active() ? SquareDt.RecordCount() : 0));
}

// Lists the current party's groups and ticks those in keep, or the first row when keep is empty,
// then lists the entries of the ticked ones. Ticks made by the user are replaced, so a caller that
// wants to keep them must pass them.
void TTCC010ExtendForm::OpenGroups(const QStringList& keep)
{
    if (!DataModule() || !SquareDt.Active()) return;
    // A scroll may still have the timer running; the groups are being read now, and a second
    // reading would undo the ticks in keep.
    m_timer->stop();
    m_syncing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    TSqlCondition c;
    c.sql(QStringLiteral("V.SquareManTypeNo = ")).value(currentParty("SquareManTypeNo"));
    c.sql(QStringLiteral(" AND V.SquareManNo = ")).value(currentParty("SquareManNo")).sql(QStringLiteral(" AND "));
    addListConditions(c, m_masterFinish, m_masterStates, false);
    MoneyVerifyNoMaster.Close();
    try {
        // Entries without a number fall into one row keyed '0'. They have no header in TCC009, so
        // the outer join keeps them and the zero defaults make them open and unverified. Bl is
        // debit less credit: 100 and 60 give 40. The cast sorts by number, so '0' comes first and
        // '10' comes after '9'.
        MoneyVerifyNoMaster.SetCommandText(
            QStringLiteral("SELECT G.SquareManTypeNo, G.SquareManNo, G.MoneyVerifyNoSelf, G.MoneyVerifyNo, G.Jie, G.Dai, G.Bl, "
                           "COALESCE(H.BlStateMark, 0) AS BlStateMark, COALESCE(H.FinishState, 0) AS FinishState, H.VerifyDt, H.RecManNo, "
                           "E.EmpNm, CASE WHEN G.MoneyVerifyNo IS NULL THEN '未核销' WHEN H.BlStateMark = 1 THEN '已核完' ELSE '未核完' END "
                           "AS BlStateMarkName, CASE WHEN H.FinishState = 1 THEN '已结案' ELSE '未结案' END AS FinishStateName "
                           "FROM (SELECT V.SquareManTypeNo, V.SquareManNo, COALESCE(V.MoneyVerifyNo, '0') AS MoneyVerifyNoSelf, V.MoneyVerifyNo, "
                           "SUM(CASE WHEN V.Orientation = 1 THEN V.Sum ELSE 0 END) AS Jie, "
                           "SUM(CASE WHEN V.Orientation = -1 THEN V.Sum ELSE 0 END) AS Dai, "
                           "COALESCE(SUM(V.Orientation * COALESCE(V.Sum, 0)), 0) AS Bl FROM VCC010 V WHERE %1 "
                           "GROUP BY V.SquareManTypeNo, V.SquareManNo, V.MoneyVerifyNo) G "
                           "LEFT OUTER JOIN TCC009 H ON H.MoneyVerifyNo = G.MoneyVerifyNo "
                           "LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.RecManNo ORDER BY CAST(G.MoneyVerifyNoSelf AS INTEGER)")
                .arg(c.LiteralText()));
        MoneyVerifyNoMaster.Open();
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    showColumns(*this, *m_pages[1], MoneyVerifyNoMaster,
                {"Hook", "MoneyVerifyNo", "FinishStateName", "BlStateMarkName", "Jie", "Dai", "Bl", "VerifyDt", "EmpNm"});
    m_pages[1]->SetChecking(!m_viewOnly);
    QStringList ticked;
    if (TGridSelect* groups = m_pages[1]->Selection(); groups && !MoneyVerifyNoMaster.IsEmpty()) {
        groups->UnselectAll();
        if (keep.isEmpty()) {
            MoneyVerifyNoMaster.First();
            groups->Select(MoneyVerifyNoMaster.FieldByName(QStringLiteral("MoneyVerifyNoSelf")).Value());
        } else {
            // The cursor then goes to the last number in keep. SaveVerify passes "0" before the
            // saved group for that reason, so the saved group becomes current and not the row of
            // entries without one.
            groups->SelectKeys(keep);
        }
        groups->RefreshChecks();
        groups->GetSelectedList(ticked);
        // The first real group becomes current, else the entries of none.
        if (!MoneyVerifyNoMaster.Locate(QStringLiteral("MoneyVerifyNoSelf"), Variant(keep.value(keep.size() - 1)))) MoneyVerifyNoMaster.First();
    }
    // Remembered for groupsTicked, which recognises a newly ticked group by its absence from this
    // list. It has to match the entries that openEntries is about to show.
    m_groupsShown = ticked;
    m_entriesTicked.clear();
    openEntries();
    // The entries of each real group ticked are ticked with it.
    if (TGridSelect* entries = m_pages[2]->Selection(); entries && MoneyVerifyNoDetail.Active()) {
        QStringList keys;
        // The loop runs on a clone, so the grid's own cursor stays where it is. Entries without a
        // group are left unticked: which of them belong together is for the user to choose.
        TDataSet copy;
        copy.Clone(MoneyVerifyNoDetail);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (const QString g = FieldText(copy, "MoneyVerifyNoSelf"); g != u"0" && ticked.contains(g)) keys << FieldText(copy, "CANo");
        entries->UnselectAll();
        entries->SelectKeys(keys);
        entries->RefreshChecks();
    }
    // The starting point for entriesTicked, which finds the clicked entry by comparing with it;
    // taken last, once all ticks are set.
    m_entriesTicked = TickedEntries();
    recomputeSums();
}

// Reads the entries of all ticked groups of the current party. It sets no ticks and does not guard
// m_syncing; OpenGroups and groupsTicked, which call it, do both around it.
void TTCC010ExtendForm::openEntries()
{
    const QStringList groups = TickedGroups();
    TSqlCondition c;
    if (groups.isEmpty()) {
        // With nothing ticked the query still runs, for no rows: the list stays open with its
        // columns, and the readers of ticks find an active dataset.
        c.sql(QStringLiteral("1=2"));
    } else {
        c.sql(QStringLiteral("V.SquareManTypeNo = ")).value(currentParty("SquareManTypeNo"));
        c.sql(QStringLiteral(" AND V.SquareManNo = ")).value(currentParty("SquareManNo"));
        // The key "0" among the ticked groups finds the entries whose number is null, by the same
        // COALESCE that named the group.
        c.sql(QStringLiteral(" AND COALESCE(V.MoneyVerifyNo, '0') IN ")).valueList(groups);
        addEntryConditions(c);
    }
    MoneyVerifyNoDetail.Close();
    // Jie and Dai are null on the side that does not apply, so those cells stay blank. The
    // subquery S keeps one row for a bill number, by MAX over both tables, so the join cannot
    // repeat an entry; a repeated CANo would be counted twice in recomputeSums.
    MoneyVerifyNoDetail.SetCommandText(
        QStringLiteral("SELECT V.CANo, V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.ComNo, V.SquareManTypeNo, V.SquareManNo, "
                       "CASE WHEN V.MoneyVerifyNo IS NULL THEN '未核销' WHEN V.BlState = 3 AND V.FinishState = 1 THEN '已完结' "
                       "WHEN V.BlState = 3 THEN '已核完' ELSE '未核完' END AS BlStateMarkName, "
                       "CASE WHEN V.Orientation = 1 THEN V.Sum END AS Jie, CASE WHEN V.Orientation = -1 THEN V.Sum END AS Dai, "
                       "V.Orientation * V.Sum AS Bl, V.Orientation, V.Sum, V.NoVerifySum, V.DeptNm, V.OperationEmpNm, V.OperationDt, "
                       "V.MoneyVerifyNo, COALESCE(V.MoneyVerifyNo, '0') AS MoneyVerifyNoSelf, V.RecManNameField, V.PayBN, V.AdjustBN, "
                       "V.GathPayTypeNo, V.GathPayTypeName, V.Memo, V.ContractNo, V.DutyDeptNm, V.DutyManNm, V.DutyManNo, V.SBlNo, "
                       "S.ShiftToBN, "
                       // The payment that settles the entry: a receipt's or payment's own number when it pays others.
                       "CASE WHEN V.BlKindNo IN ('TCB001_1', 'TCB001_2', 'TCB002_1', 'TCB002_2') "
                       "AND EXISTS (SELECT 1 FROM TCC010 X WHERE X.PayBN = V.BlNo) THEN V.BlNo "
                       "WHEN V.PayBN <> '' THEN V.PayBN END AS PayBNLook "
                       "FROM VCC010 V LEFT OUTER JOIN (SELECT BlNo, MAX(ShiftToBN) AS ShiftToBN FROM "
                       "(SELECT BlNo, ShiftToBN FROM TBC001 UNION ALL SELECT BlNo, ShiftToBN FROM TBC003) U GROUP BY BlNo) S "
                       "ON S.BlNo = V.BlNo WHERE %1 ORDER BY CAST(COALESCE(V.MoneyVerifyNo, '0') AS INTEGER), V.OperationDt, V.CANo")
            .arg(c.LiteralText()));
    MoneyVerifyNoDetail.Open();
    showColumns(*this, *m_pages[2], MoneyVerifyNoDetail,
                {"Hook", "BlStateMarkName", "BlKindName", "BlNo", "Jie", "Dai", "DeptNm", "OperationEmpNm", "OperationDt", "MoneyVerifyNo",
                 "RecManNameField", "PayBNLook", "GathPayTypeName", "CANo", "AdjustBN", "NoVerifySum", "Memo", "ContractNo", "DutyDeptNm",
                 "DutyManNm"});
    m_pages[2]->SetChecking(!m_viewOnly);
    // Duties of entries are kept only where the account set uses them.
    if (!IsFunctionInUse(QStringLiteral("92"), &DataModule()->DBConn))
        for (const char* hidden : {"DutyDeptNm", "DutyManNm"})
            if (TColumn* col = m_pages[2]->grid()->Columns().FindColumnByField(QString::fromLatin1(hidden))) col->SetVisible(false);
    // Done after showColumns, which sets the visible columns. With a single group to look at, its
    // number and state would be the same on each line.
    if (m_viewOnly)
        for (const char* hidden : {"BlStateMarkName", "MoneyVerifyNo"})
            if (TColumn* col = m_pages[2]->grid()->Columns().FindColumnByField(QString::fromLatin1(hidden))) col->SetVisible(false);
}

// Another tick of the groups lists their entries: the ticks kept, a group just ticked with all its entries.
void TTCC010ExtendForm::groupsTicked()
{
    // Both lists of ticks are read before openEntries closes the dataset, as the entry ticks
    // cannot be had afterwards.
    const QStringList now = TickedGroups();
    const QStringList kept = TickedEntries();
    m_syncing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    openEntries();
    if (TGridSelect* entries = m_pages[2]->Selection(); entries && MoneyVerifyNoDetail.Active()) {
        // Suppose group 5 is shown with one entry unticked and the user ticks group 8: the entry
        // of 5 stays unticked, and all of 8 are added, as 8 is missing from m_groupsShown. Entries
        // of "0" are again left to the user.
        QStringList keys = kept;
        TDataSet copy;
        copy.Clone(MoneyVerifyNoDetail);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (const QString g = FieldText(copy, "MoneyVerifyNoSelf"); g != u"0" && now.contains(g) && !m_groupsShown.contains(g))
                keys << FieldText(copy, "CANo");
        entries->UnselectAll();
        entries->SelectKeys(keys);
        entries->RefreshChecks();
    }
    // Both memories move on together after the ticks are final; the next click is compared with
    // them.
    m_groupsShown = now;
    m_entriesTicked = TickedEntries();
    recomputeSums();
}

// A ticked or unticked entry takes the entries settled by the same payment or
// adjustment, and the other parts of a split source bill, with it.
void TTCC010ExtendForm::entriesTicked()
{
    TGridSelect* entries = m_pages[2]->Selection();
    if (!entries) return;
    const QStringList now = TickedEntries();
    // Holds the difference both ways: keys ticked now but not before, and keys ticked before but
    // not now.
    QStringList toggled;
    for (const QString& k : now)
        if (!m_entriesTicked.contains(k)) toggled << k;
    for (const QString& k : m_entriesTicked)
        if (!now.contains(k)) toggled << k;
    m_syncing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    // Linked entries are followed for a single click. When several ticks change at once, as with
    // ticking all, no one entry is the clicked one and the ticks are taken as they stand.
    if (toggled.size() == 1) {
        const QString clicked = toggled.first();
        const bool on = now.contains(clicked);
        struct Row {
            QString caNo, kind, blNo, shift, pay, adjust;
        };
        // A plain copy of the rows, because they are gone through more than once: to find the
        // clicked entry, to count the parts and to tick the linked ones.
        std::vector<Row> rows;
        TDataSet copy;
        copy.Clone(MoneyVerifyNoDetail);
        for (copy.First(); !copy.Eof(); copy.Next())
            rows.push_back({FieldText(copy, "CANo"), FieldText(copy, "BlKindNo"), FieldText(copy, "BlNo"), FieldText(copy, "ShiftToBN"), FieldText(copy, "PayBNLook"),
                            FieldText(copy, "AdjustBN")});
        const auto self = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.caNo == clicked; });
        if (self != rows.end()) {
            const Row me = *self;
            const QString linkedKinds = QString::fromUtf16(LinkedRowKinds);
            const auto linkedKind = [&](const QString& kind) { return !kind.isEmpty() && linkedKinds.split(u',').contains(kind); };
            // A source bill is split when several listed entries come from it and none is paid or adjusted yet.
            const QString source = me.shift.isEmpty() ? me.blNo : me.shift;
            // Say entries B and C carry the ShiftToBN of bill A. A click on B gives the source A
            // and three parts, A, B and C. If C is already paid, settled turns true and the click
            // on B no longer takes the others along.
            int parts = 0;
            bool settled = false;
            for (const Row& r : rows)
                if (r.blNo == source || r.shift == source) {
                    ++parts;
                    settled = settled || !r.pay.isEmpty() || !r.adjust.isEmpty();
                }
            const bool split = linkedKind(me.kind) && parts > 1 && !settled;
            for (const Row& r : rows) {
                if (r.caNo == me.caNo) continue;
                // Compares PayBNLook, in which a receipt or payment that settles others shows its
                // own number, so a click on it takes the entries it pays and the other way round.
                // Empty numbers must not match, or all unpaid entries would go together.
                const bool samePay = !me.pay.isEmpty() && r.pay == me.pay;
                const bool sameAdjust = !me.adjust.isEmpty() && r.adjust == me.adjust;
                // A clicked part takes its source bill and the other parts; a clicked source takes
                // its parts.
                const bool sameSource = split && linkedKind(r.kind) &&
                                        (!me.shift.isEmpty() ? (r.shift == me.shift || r.blNo == me.shift) : r.shift == me.blNo);
                if (!samePay && !sameAdjust && !sameSource) continue;
                // Linked entries follow the direction of the click. They are compared with the
                // clicked entry alone, so what is linked to them in turn is not followed.
                if (on) entries->Select(Variant(r.caNo));
                else entries->Unselect(Variant(r.caNo));
            }
            entries->RefreshChecks();
        }
    }
    // Read again from the list, so that the entries just taken along are not seen as clicks the
    // next time.
    m_entriesTicked = TickedEntries();
    recomputeSums();
}

// Adds up the ticked entries from scratch instead of adjusting by the one changed, so the totals
// cannot drift from the ticks. With nothing ticked both sides are zero.
void TTCC010ExtendForm::recomputeSums()
{
    m_debit = m_credit = Currency();
    const QStringList keys = TickedEntries();
    if (MoneyVerifyNoDetail.Active() && !keys.isEmpty()) {
        TDataSet copy;
        copy.Clone(MoneyVerifyNoDetail);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            if (!keys.contains(FieldText(copy, "CANo"))) continue;
            m_debit += money(copy, "Jie");
            m_credit += money(copy, "Dai");
        }
    }
    showSums();
}

void TTCC010ExtendForm::showSums()
{
    // The phrase can be replaced by the account set's own wording; the built-in text is used when
    // it is empty.
    QString text = GetPhrase(7121);
    if (text.isEmpty()) text = QStringLiteral("勾选合计：借方: %s元 贷方: %s元 借贷差额: %s元");
    for (const Currency& v : {m_debit, m_credit, m_debit - m_credit}) {
        // Each turn fills the first "%s" still left, so the order is debit, credit, difference:
        // 100, 60 and 40 for those ticks. A phrase with fewer places ends the loop early.
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        text.replace(at, 2, MoneyText(v));
    }
    m_sumLabel->setText(text);
    m_pages[0]->PageControlTable1()->setTabText(0, QStringLiteral("结算人数目:%1").arg(SquareDt.Active() ? SquareDt.RecordCount() : 0));
    m_pages[1]->PageControlTable1()->setTabText(
        0, m_viewOnly ? QString() : QStringLiteral("记录数: %1").arg(MoneyVerifyNoMaster.Active() ? MoneyVerifyNoMaster.RecordCount() : 0));
    m_pages[2]->PageControlTable1()->setTabText(0, (m_viewOnly ? QStringLiteral("记录数 : %1") : QStringLiteral("记录数: %1"))
                                                       .arg(MoneyVerifyNoDetail.Active() ? MoneyVerifyNoDetail.RecordCount() : 0));
}

// Does not raise m_syncing, so a selection change that it brings about is handled by groupsTicked
// as after a user's click.
void TTCC010ExtendForm::TickGroup(const QString& number, bool on)
{
    if (TGridSelect* groups = m_pages[1]->Selection()) on ? groups->Select(Variant(number)) : groups->Unselect(Variant(number));
}

void TTCC010ExtendForm::TickEntry(const QString& caNo, bool on)
{
    if (TGridSelect* entries = m_pages[2]->Selection()) on ? entries->Select(Variant(caNo)) : entries->Unselect(Variant(caNo));
}

// May contain "0", the row of entries without a group; callers that need real groups have to leave
// it out. Empty while the list is closed.
QStringList TTCC010ExtendForm::TickedGroups() const
{
    QStringList out;
    if (TGridSelect* groups = m_pages[1]->Selection(); groups && MoneyVerifyNoMaster.Active()) groups->GetSelectedList(out);
    return out;
}

QStringList TTCC010ExtendForm::TickedEntries() const
{
    QStringList out;
    if (TGridSelect* entries = m_pages[2]->Selection(); entries && MoneyVerifyNoDetail.Active()) entries->GetSelectedList(out);
    return out;
}

// A ticked group that is closed stops the step, told with its own text.
bool TTCC010ExtendForm::anyTickedFinished(const char* refusal)
{
    // Judged on the rows as listed, through a clone so that the current group does not move. The
    // row of entries without a group has FinishState 0 by the query's default and does not stop a
    // step.
    TDataSet copy;
    copy.Clone(MoneyVerifyNoMaster);
    const QStringList groups = TickedGroups();
    for (copy.First(); !copy.Eof(); copy.Next())
        if (groups.contains(FieldText(copy, "MoneyVerifyNoSelf")) && FieldText(copy, "FinishState") == u"1") {
            refuse(QString::fromUtf8(refusal));
            return true;
        }
    return false;
}

// Puts the ticked entries into one group through the rule. All checks come first and the lists are
// read again after success alone, so a refusal leaves the ticks for the user to correct.
void TTCC010ExtendForm::SaveVerify()
{
    if (anyTickedFinished("存在已完结记录，不能核销")) return;
    const QStringList groups = TickedGroups();
    if (groups.isEmpty()) {
        refuse(GetPhrase(7054));
        return;
    }
    // One real group at most, beside the entries of none.
    if (groups.size() >= (groups.contains(QStringLiteral("0")) ? 3 : 2)) {
        // Ticks on "0" and 5 make two, below the limit of 3, and pass. "0", 5 and 8 make three and
        // are refused; so are 5 and 8 without "0", where the limit is 2.
        refuse(GetPhrase(7055));
        return;
    }
    const QStringList keys = TickedEntries();
    // Ticks are kept by CANo but the rule takes the ID field, so the rows are gone through to
    // translate; the same pass collects their types.
    std::vector<qint64> ids;
    std::set<QString> types;
    TDataSet copy;
    copy.Clone(MoneyVerifyNoDetail);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (keys.contains(FieldText(copy, "CANo"))) {
            ids.push_back(FieldText(copy, "ID").toLongLong());
            types.insert(FieldText(copy, "GathPayTypeNo"));
        }
    if (types.size() > 1) {
        refuse(QStringLiteral("往来类型不一致，不能核销！"));
        return;
    }
    // Stays empty when "0" is the only group ticked, which tells the rule that there is no
    // existing group to save into.
    QString number;
    for (const QString& g : groups)
        if (g != u"0") number = g;
    WaitCursor wait;
    QString made;
    try {
        made = m_rule->SaveVerify(number, ids);
    } catch (const std::exception& e) {
        // The lists keep their last state.
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    // The group as saved stays ticked, with the entries of none beside it.
    QStringList keep{QStringLiteral("0")};
    if (!made.isEmpty()) keep << made;
    // The party totals and states may have changed, so the parties are read first. That already
    // lists the groups with the default tick, and the second call sets the ticks wanted.
    openParties();
    OpenGroups(keep);
}

// Nothing but ticks is unsaved here. Listing the same groups again ticks all entries of the real
// ones and none of "0". The second button is the default, so a hasty Enter does not discard the
// choice.
void TTCC010ExtendForm::CancelChanges()
{
    if (MessageBox(this, GetPhrase(1003), GetPhrase(7008), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDCANCEL) return;
    OpenGroups(TickedGroups());
}

void TTCC010ExtendForm::DissolveGroups()
{
    QStringList groups = TickedGroups();
    // The row of entries without a group has nothing to release; when it is the only one ticked
    // the step ends as if nothing were ticked.
    groups.removeAll(QStringLiteral("0"));
    if (groups.isEmpty()) {
        refuse(GetPhrase(7054));
        return;
    }
    if (anyTickedFinished("存在已完结记录，不能取消核销")) return;
    if (MessageBox(this, QStringLiteral("您确实要取消核销勾选的记录吗？"), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    WaitCursor wait;
    try {
        m_rule->ReleaseVerify(groups);
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    // Reached after a failure as well, so the lists show what is stored and not what was asked
    // for. The row "0" is ticked then, because released entries are found there.
    openParties();
    OpenGroups({QStringLiteral("0")});
}

void TTCC010ExtendForm::AutoVerify()
{
    if (anyTickedFinished("存在已核销完结记录，不能自动核销")) return;
    // Built once and kept, so the methods chosen last are still checked the next time.
    if (!m_methodDialog) {
        m_methodDialog = new TvqDialog(this);
        m_methodDialog->setObjectName(QStringLiteral("TVerifyTypeSelDialog"));
        m_methodDialog->setCaption(QStringLiteral("核销方法选择"));
        auto* column = new QVBoxLayout(m_methodDialog->ClientArea());
        auto* zero = box(m_methodDialog->ClientArea(), column, "CheckBoxZero", "余额为零核销", true);
        auto* equal = box(m_methodDialog->ClientArea(), column, "CheckBoxEqu", "等额核销", true);
        QPushButton* ok = m_methodDialog->AddButton(QStringLiteral("ButtonOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, m_methodDialog, [this] { m_methodDialog->setModalResult(mrOk); });
        // The dialog is confirmed only with a method chosen.
        for (QCheckBox* b : {zero, equal}) connect(b, &QCheckBox::toggled, ok, [zero, equal, ok] { ok->setEnabled(zero->isChecked() || equal->isChecked()); });
    }
    // The lists wait while the method is chosen and the server matches.
    ClientArea()->setEnabled(false);
    // Enables the lists again on every way out: a cancelled choice, a failure or the normal end.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{ClientArea()};
    const int answer = runMethodDialog ? runMethodDialog(*m_methodDialog) : m_methodDialog->ShowModal();
    if (answer != mrOk) return;
    // Found by name, because the pointers from building the dialog exist only in the call that
    // built it.
    const bool zero = m_methodDialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxZero"))->isChecked();
    const bool equal = m_methodDialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxEqu"))->isChecked();
    try {
        WaitCursor wait;
        // Both methods give 0, the zero balance alone 1, equal amounts alone 2. Neither cannot
        // arrive here from the button, which is disabled while both boxes are unchecked.
        m_rule->AutoVerify(zero && equal ? 0 : zero ? 1 : 2);
    } catch (const std::exception&) {
        refuse(QStringLiteral("自动核销计算失败"));
        return;
    }
    MessageBox(this, GetPhrase(7056), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    // The matching is not limited to the party shown, so the whole query is run again and not just
    // the groups.
    RunQuery();
}

// Closes the ticked groups or opens them again; the rule decides whether that is allowed, and its
// reason for refusing is shown. The same groups are then ticked anew, and the party list is not
// read again.
void TTCC010ExtendForm::SetFinished(bool finished)
{
    const QStringList groups = TickedGroups();
    if (groups.isEmpty()) {
        refuse(GetPhrase(7054));
        return;
    }
    try {
        m_rule->SetFinished(groups, finished);
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    OpenGroups(groups);
}

void TTCC010ExtendForm::ShowBill(const QString& billNo)
{
    // That group alone, to look at: no parties, no state row, no buttons below.
    m_viewOnly = true;
    bool whole = false;
    const qlonglong n = billNo.trimmed().toLongLong(&whole);
    // Text that is no whole number becomes -1, so the condition gets a number in any case. " 0012
    // " becomes 12, without blanks or leading zeros.
    m_singleNo = QString::number(whole ? n : -1);
    m_verifyNo->setText(m_singleNo);
    for (QWidget* w : {m_partyPanel, m_stateRow, m_bottomBar}) w->hide();
    for (TAction* a : {actAppend, SaveAction, CancleAction, AutoLinkAction, actQuery}) a->setVisible(false);
    if (!DataModule()) return;
    // The window may be filled before it is first shown, so the first showing's preparation is
    // done here; m_shown keeps it from being done twice.
    if (!m_shown) FormShow();
    if (!m_rule) m_rule = std::make_unique<TTCC010_ExRule>(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &MoneyVerifyNoMaster, &MoneyVerifyNoDetail}) rows->SetConnection(&DataModule()->DBConn);
    // Called directly and not through RunQuery, which would copy states and a type name into a row
    // that is hidden here.
    openParties();
}

namespace {

// The finish flag decides whether the finish boxes reach the query, and the employees flag whether
// employees are offered as a kind of party. The salesman filter is on for all windows made this
// way.
MatchingScope scopeOf(const char* code, const char* caption, const char* type, bool finish, bool employees)
{
    MatchingScope s;
    s.code = code;
    s.caption = caption;
    s.type = type;
    s.finishCondition = finish;
    s.employees = employees;
    s.salesmanFilter = true;
    return s;
}

} // namespace

// Type "3" without the finish condition: the finish boxes still steer the state boxes, but closed
// and open groups are not told apart in the query. Employees can be chosen as the party.
TTCC010_BXForm::TTCC010_BXForm(QWidget* parent)
    : TTCC010ExtendForm(scopeOf("TCC010_8", "报销核销", "3", false, true), parent)
{
    // Replaces the name that the base constructor has set, so it has to come after it.
    setObjectName(QStringLiteral("TTCC010_BXForm"));
}

// Type "1", which also gives the calculation of open amounts its receivables mode and caption.
TDistriButionTCC010Form::TDistriButionTCC010Form(QWidget* parent)
    : TTCC010ExtendForm(scopeOf("TCC010_2", "销售资金核销", "1", true, false), parent)
{
    setObjectName(QStringLiteral("TDistriButionTCC010Form"));
}

// Type "2", which gives the calculation its payables mode; otherwise set up like the window for
// type "1".
TStockTCC010Form::TStockTCC010Form(QWidget* parent)
    : TTCC010ExtendForm(scopeOf("TCC010_3", "采购资金核销", "2", true, false), parent)
{
    setObjectName(QStringLiteral("TStockTCC010Form"));
}

} // namespace orvia::modules::current
