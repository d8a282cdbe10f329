/*
 * Makes the inherited bill form into the list for granting income: a query panel that becomes a
 * SQL condition, kind tabs over the result, and two dialogs, one for income not yet granted and
 * one by company. Opening the result only marks the tabs as stale; the next RefreshActionStates
 * rebuilds them from the rows. The chosen tab is kept in kind_, which a record filter on the
 * opened rows reads, so changing tabs builds no new SQL condition. An empty kind_ means no filter
 * by kind.
 */
#include "modules/payroll/grant/TTCE001_2Form.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/payroll/grant/TTCE001_1Form.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>

namespace orvia::modules::payroll {

namespace {
const QString GrantOperation = QStringLiteral("2318");
// Data of the "全部" tab. kind_ holds an empty string for the same choice, so the two are converted
// wherever one is set from the other.
const QString AllKinds = QStringLiteral("-1");
} // namespace

TTCE001_2Form::TTCE001_2Form(QWidget* parent) : TTCE001Form(parent)
{
    setObjectName(QStringLiteral("TCE001_2Form"));
    setWindowTitle(QStringLiteral("收入发放"));
    ActGrant->setText(QStringLiteral("未发查询"));
    // Replaces what the inherited action does: here it opens the query of income not yet granted.
    ActGrant->OnExecute = [this](TAction*) { openGrantQuery(); };
    if (TAction* query = Action(QStringLiteral("actQuery"))) query->setText(QStringLiteral("已发查询"));
    ActViewByCom = ActionList()->addAction(QStringLiteral("ActViewByCom"), QStringLiteral("按公司查看"));
    ActViewByCom->OnExecute = [this](TAction*) { viewByCompany(); };
    for (const char* name : {"actViewBackForm", "actBillRemark", "actPrinter"})
        if (TAction* hidden = Action(QString::fromLatin1(name))) hidden->setVisible(false);

    // Without a result grid the bar becomes a child of the form and is put in no layout.
    QWidget* list = ResultGrid() ? ResultGrid()->parentWidget() : nullptr;
    TabIncomeKind = new QTabBar(list ? list : this);
    TabIncomeKind->setObjectName(QStringLiteral("TabIncomeKindNo"));
    TabIncomeKind->hide();
    if (auto* column = list ? qobject_cast<QBoxLayout*>(list->layout()) : nullptr) column->insertWidget(0, TabIncomeKind);
    connect(TabIncomeKind, &QTabBar::currentChanged, this, [this](int tab) {
        // Qt reports tab -1 when no tab is current, which counts as "全部".
        const QString kind = tab < 0 ? AllKinds : TabIncomeKind->tabData(tab).toString();
        kind_ = kind == AllKinds ? QString() : kind;
        hookKindFilter();
        RefreshFilterState();
    });
    // Just a mark, as the rows are not read here; RefreshActionStates does the work when it next
    // runs.
    datasetResult.AfterOpen.add([this](TDataSet&) { kindsStale_ = true; });
    buildQueryPanel();
}

void TTCE001_2Form::buildQueryPanel()
{
    using purchasing::AddLookupRow;
    using purchasing::AddTextRow;
    auto* query = new QFormLayout(panQuery());
    QBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    QIncomeKindNo = AddLookupRow(*query, QStringLiteral("收入种类:"), QStringLiteral("QIncomeKindNo"), QStringLiteral("TAC051"));
    const char* const captions[] = {"业务日期:", "制单日期:", "发放日期:"};
    const char* const names[] = {"QDt", "QRecDt", "QGrantDt"};
    // The index of a pair has a fixed meaning that GetStartCondition shares: 0 for OperationDt, 1
    // for RecDt, 2 for GrantDt.
    for (int i = 0; i < 3; ++i) {
        DayChoice[i] = new QRadioButton(QString::fromUtf8(captions[i]), panQuery());
        DayChoice[i]->setObjectName(QStringLiteral("RadioDt%1").arg(i + 1));
        const purchasing::TDayRangeEdits days = purchasing::AddDayRangeRow(*query, DayChoice[i], QString::fromLatin1(names[i]) + u"From",
                                                                           QString::fromLatin1(names[i]) + u"To", nullptr);
        DaysFrom[i] = days.from;
        DaysTo[i] = days.to;
        // Uses clicked, which Qt does not emit for setChecked, so chooseDays can check the button
        // itself without being called again.
        connect(DayChoice[i], &QRadioButton::clicked, this, [this, i] { chooseDays(i); });
    }
    // The grant months: a day chosen stands for its whole month.
    for (TDateEdit* month : {DaysFrom[2], DaysTo[2]}) month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // Setting the date fires this handler a second time, but the day is then 1 and it stops. A 15
    // February in a leap year becomes 1 February here and 29 February in the end field. An emptied
    // field is left empty.
    connect(DaysFrom[2], &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!DaysFrom[2]->isEmpty() && d.day() != 1) DaysFrom[2]->setDate(QDate(d.year(), d.month(), 1));
    });
    connect(DaysTo[2], &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!DaysTo[2]->isEmpty() && d.day() != d.daysInMonth()) DaysTo[2]->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    });
    DayChoice[0]->setChecked(true);
    // Called directly because checking the button from code emits no clicked; without it all three
    // pairs would stay enabled.
    chooseDays(0);
    QRecManNo = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    QMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    QIncomeManNo = AddLookupRow(*query, QStringLiteral("收入人:"), QStringLiteral("QIncomeManNo"), QStringLiteral("TAF074"));
    QOperationEmpNo = AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("QOperationEmpNo"), QStringLiteral("TAF074"));
    QDeptNo = AddLookupRow(*query, QStringLiteral("业务部门:"), QStringLiteral("QDeptNo"), QStringLiteral("TAF066"));
    const auto choice = [&](const char* caption, const char* name, std::initializer_list<const char*> items) {
        auto* box = new QComboBox(panQuery());
        box->setObjectName(QString::fromLatin1(name));
        for (const char* item : items) box->addItem(QString::fromUtf8(item));
        query->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    // GetStartCondition goes by the index and not by the text, so the order of these entries is
    // part of the query; index 0 adds no condition.
    QMinusMark = choice("收入方向:", "QMinusMark", {"全部", "增加", "扣除"});
    QExamineState = choice("审批状态:", "QExamineState", {"全部", "已审", "未审"});
    QGrantState = choice("发放状态:", "QGrantState", {"全部", "已发", "未发"});
    QPayState = choice("支付状态:", "QPayState", {"全部", "已付", "未付"});
}

void TTCE001_2Form::chooseDays(int pair)
{
    for (int i = 0; i < 3; ++i) {
        const bool on = i == pair;
        // The other pairs are emptied and not just disabled, because GetStartCondition reads the
        // dates of all three without asking which button is checked.
        if (!on) {
            DaysFrom[i]->clearDate();
            DaysTo[i]->clearDate();
        }
        DaysFrom[i]->setEnabled(on);
        DaysTo[i]->setEnabled(on);
        if (on && !DayChoice[i]->isChecked()) DayChoice[i]->setChecked(true);
    }
}

TSqlCondition TTCE001_2Form::GetStartCondition() const
{
    using namespace purchasing;
    TSqlCondition c;
    // Gives the terms after it something to follow, so each can start with AND whichever of them
    // are present.
    c.sql(QStringLiteral("1=1"));
    // A bill number typed stands alone.
    if (const QString typed = QBlNo->text().trimmed(); !typed.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), typed);
        return c;
    }
    AddChoiceTerm(c, QStringLiteral("IncomeKindNo"), QIncomeKindNo);
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), DaysFrom[0], DaysTo[0]);
    AddDayRangeTerm(c, QStringLiteral("RecDt"), DaysFrom[1], DaysTo[1]);
    // The subquery is written only when a bound is given; an unbounded one would still drop bills
    // that have no row in TCE002.
    if (!DaysFrom[2]->isEmpty() || !DaysTo[2]->isEmpty()) {
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCE002 WHERE 1=1"));
        AddDayRangeTerm(c, QStringLiteral("GrantDt"), DaysFrom[2], DaysTo[2]);
        c.sql(QStringLiteral(")"));
    }
    AddChoiceTerm(c, QStringLiteral("RecManNo"), QRecManNo);
    AddContainsTerm(c, QStringLiteral("Memo"), QMemo->text());
    // A subquery of its own, apart from the one for the grant month: a bill matches when one of
    // its TCE002 rows has the month and another has the person.
    if (const QStringList people = ChosenLookupKeys(QIncomeManNo); !people.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCE002 WHERE IncomeManNo IN ")).valueList(people).sql(QStringLiteral(")"));
    AddChoiceTerm(c, QStringLiteral("OperationEmpNo"), QOperationEmpNo);
    // Only the first chosen department is used, and the term is left out without a data module,
    // whose connection it needs.
    if (const QStringList depts = ChosenLookupKeys(QDeptNo); !depts.isEmpty() && DataModule())
        AddDeptTreeTerm(c, QStringLiteral("OperationDeptNo"), depts.first(), DataModule()->DBConn);
    // The index does not map alike everywhere: "扣除" is index 2 and asks for MinusMark 1, while
    // "已发" below is index 1 and asks for GrantState 1.
    if (QMinusMark->currentIndex() > 0) c.sql(QStringLiteral(" AND MinusMark = ")).value(QMinusMark->currentIndex() == 2 ? 1 : 0);
    if (QExamineState->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo = 'REA'"));
    if (QExamineState->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo <> 'REA'"));
    if (QGrantState->currentIndex() > 0) c.sql(QStringLiteral(" AND GrantState = ")).value(QGrantState->currentIndex() == 1 ? 1 : 0);
    if (QPayState->currentIndex() == 1) c.sql(QStringLiteral(" AND PayState = 1"));
    if (QPayState->currentIndex() == 2) c.sql(QStringLiteral(" AND PayState = 0"));
    return c;
}

// Says no whenever something needed is absent: the data module, the permission object or the list
// of operations. Login 1 is let through before the list is read; others need GrantOperation in the
// list's first column for the bill kind TCE001_2.
bool TTCE001_2Form::CanGrant() const
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    if (dm->LoginInfo.LoginID == 1) return true;
    if (!dm->Permission) return false;
    TADODataSet held;
    if (!dm->Permission->GetOperateList(dm->GetObjectNoOfBillKind(QStringLiteral("TCE001_2")), held)) return false;
    for (held.First(); !held.Eof(); held.Next())
        if (held.Fields(0).AsString().trimmed() == GrantOperation) return true;
    return false;
}

void TTCE001_2Form::openGrantQuery()
{
    TTCE001_GrantQueryForm dialog(DataModule()->DBConn, QStringLiteral("未发查询窗"), CanGrant(), this);
    // Set before Load, so the dialog can ask for the month from the start. It lives on the stack,
    // as the dialog in viewByCompany does, so a handler that takes the place of exec must not keep
    // the reference after it returns.
    dialog.AskGrantMonth = [this] { return askMonth(); };
    if (!dialog.Load()) {
        ShowMessage(QStringLiteral("无可发放的收入！"));
        return;
    }
    if (OnGrantQuery) OnGrantQuery(dialog);
    else dialog.exec();
}

void TTCE001_2Form::viewByCompany()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        ShowMessage(QStringLiteral("没有记录，不能按公司查看！"));
        return;
    }
    TTCE001_1Form dialog(DataModule()->DBConn, this);
    dialog.SetBillNos(ChosenBillNos());
    if (OnViewByCom) OnViewByCom(dialog);
    else dialog.exec();
}

void TTCE001_2Form::RefreshActionStates()
{
    // The inherited states come first, so that the settings at the end have the last word on the
    // two actions.
    TTCE001Form::RefreshActionStates();
    if (kindsStale_ && datasetResult.Active()) {
        // Cleared before the call, so that a refresh entered from inside fillKindTabs does not
        // start a second rebuild.
        kindsStale_ = false;
        fillKindTabs();
    }
    const uint8_t state = GetFormState();
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    if (ActCancelGrant) ActCancelGrant->setEnabled(!entering && listed);
    if (ActViewByCom) ActViewByCom->setEnabled(!entering && listed);
}

// The kinds of the bills listed, in the order of their sequence numbers; the tab chosen before stays
// chosen while its kind is listed, else the first.
void TTCE001_2Form::fillKindTabs()
{
    QSet<QString> listed;
    {
        // Walks a clone, so this loop does not move the cursor of datasetResult itself.
        TDataSet rows;
        rows.Clone(datasetResult);
        for (rows.First(); !rows.Eof(); rows.Next()) listed.insert(rows.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed());
    }
    // An empty kind_ has two meanings. With tabs present, the user was on "全部" and should stay
    // there; with none, nothing has been chosen yet, so no tab matches and the first kind is
    // taken.
    const QString before = kind_.isEmpty() && TabIncomeKind->count() > 0 ? AllKinds : kind_;
    {
        // The handler of currentChanged would otherwise set kind_ and refresh the filter at each
        // tab removed or added.
        const QSignalBlocker quiet(TabIncomeKind);
        while (TabIncomeKind->count() > 0) TabIncomeKind->removeTab(0);
        if (!listed.isEmpty()) {
            // Reading the kinds table gives the tabs their order. A listed kind that is not in
            // TAC051 gets no tab, and its bills show only under "全部".
            auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 ORDER BY Sn, IncomeKindNo"));
            for (kinds->First(); !kinds->Eof(); kinds->Next())
                if (const QString kind = kinds->Fields(0).AsString().trimmed(); listed.contains(kind))
                    TabIncomeKind->setTabData(TabIncomeKind->addTab(kinds->Fields(1).AsString().trimmed()), kind);
            TabIncomeKind->setTabData(TabIncomeKind->addTab(QStringLiteral("全部")), AllKinds);
        }
    }
    TabIncomeKind->setVisible(TabIncomeKind->count() > 0);
    int at = 0;
    for (int i = 0; i < TabIncomeKind->count(); ++i)
        if (TabIncomeKind->tabData(i).toString() == before) at = i;
    const QString chosen = TabIncomeKind->count() > 0 ? TabIncomeKind->tabData(at).toString() : AllKinds;
    {
        const QSignalBlocker quiet(TabIncomeKind);
        if (TabIncomeKind->count() > 0) TabIncomeKind->setCurrentIndex(at);
    }
    const QString kind = chosen == AllKinds ? QString() : chosen;
    // The same kind is applied again as well, since the rows have been opened anew. Only when no
    // kind was chosen before and none is now is there nothing to do.
    if (kind != kind_ || !kind.isEmpty()) {
        kind_ = kind;
        hookKindFilter();
        RefreshFilterState();
    }
}

void TTCE001_2Form::hookKindFilter()
{
    // Hooked once, when a tab is first applied. The handler reads kind_ at the time a row is
    // tested, so later choices need only a refresh of the filter.
    if (kindFilterHooked_) return;
    kindFilterHooked_ = true;
    datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        // Can only narrow the result: a row already refused on entry stays refused, and an empty
        // kind_ leaves the answer as it came.
        if (accept && !kind_.isEmpty()) accept = row.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed() == kind_;
    });
}

} // namespace orvia::modules::payroll
