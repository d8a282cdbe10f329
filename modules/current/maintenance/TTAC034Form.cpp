/*
 * Lists current-account entries queried by settling party, responsible person or responsible
 * department, and runs actions on them such as verification, classing, hanging, adjustment and
 * payment. The constructor builds the controls and actions, while the parts that need a database
 * wait for the first FormShow that has a data module. RunQuery is the hub: it turns the conditions
 * into procedure parameters, reopens datasetResult, builds a new tick selector and puts back the
 * ticks and the current row. Actions take their entries, named by CANo, from the ticks, the
 * current row or both, and those that change entries through m_rule or the verification window
 * then call RunQuery again. Exceptions thrown by an action end up as a message box.
 */
#include "modules/current/maintenance/TTAC034Form.h"

#include "modules/cash/routines/FundBillMakers.h"
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/common/ListWindows.h"
#include "modules/current/common/TEntryGridLook.h"
#include "modules/current/maintenance/TTAC034Rule.h"
#include "modules/current/maintenance/TTAC034_AFrm.h"
#include "modules/current/unfinished/TCAUnfinishedForm.h"
#include "modules/current/verification/TTCC010_ExForm.h"
#include "modules/current/verification/TTCC010_ExRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

// Field names paired with captions, handed to ShowColumns after each query. A null caption
// supplies no text here, and RunQuery calls SetFieldLabels first. Hook must keep the name of the
// calculated field made in the constructor, because the tick selector in RunQuery is bound to it
// as well.
const ShownColumn ShownColumns[] = {{"Hook", u" "},
                    {"CANo", u"往来号"},
                    {"BlKindName", nullptr},
                    {"BlNo", nullptr},
                    {"ComNm", nullptr},
                    {"SquareManName", u"结算人"},
                    {"OperationDt", nullptr},
                    {"GathPayTypeName", nullptr},
                    {"JieSum", u"借方金额"},
                    {"DaiSum", u"贷方金额"},
                    {"AddUpSum", u"余额"},
                    {"NoVerifySum", u"未核销金额"},
                    {"MoneyVerifyNo", u"核销号"},
                    {"DutyDeptNm", u"责任部门"},
                    {"DutyManNm", u"责任人"},
                    {"ContractNo", u"合同号"},
                    {"CATypeName", u"往来分类"},
                    {"HangMarkStr", u"挂起"},
                    {"Memo", nullptr}};

// Texts typed into the conditions keep out the single quote.
QLineEdit* quoteFreeEdit()
{
    // The edit starts without a parent, so the caller must hand it to one, as buildControls does
    // through AddCondition and BuildRelation through setParent.
    auto* edit = new QLineEdit;
    // The pattern also matches an empty text, so a condition can be left blank. The validator is a
    // child of the edit and is destroyed with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), edit));
    return edit;
}

// The query must return the key in its first column and the caption in its second. The key becomes
// the item's data, which is what the rest of the form reads.
void fillBox(QComboBox& box, TADOConnection& connection, const QString& sql, bool withAll)
{
    // Taken before clear() so that a refill can return to the same key. In a box that is still
    // empty this gives an empty string.
    const QString chosen = box.currentData().toString();
    // Clearing and adding the first item change the current index, so handlers already connected
    // to the box run while it is being filled.
    box.clear();
    if (withAll) box.addItem(QStringLiteral("<全  部>"), QString());
    auto rows = bills::openRows(connection, sql);
    // Both columns are trimmed, so that findData with a plain code matches a key that comes back
    // padded with blanks.
    for (rows->First(); !rows->Eof(); rows->Next()) box.addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    // If the earlier key is no longer among the rows, the box stays on its first item.
    if (const int at = box.findData(chosen); at >= 0) box.setCurrentIndex(at);
}

// Turns the items A1 and A2 into 'A1','A2'. An empty list gives an empty string.
QString quotedList(const QStringList& items)
{
    QStringList out;
    for (const QString& i : items) out << u'\'' + i + u'\'';
    return out.join(u',');
}

} // namespace

TTAC034Form::TTAC034Form(QWidget* parent) : TCurrentListForm(QStringLiteral("TTAC034Form"), QStringLiteral("往来维护"), parent)
{
    // The tick column does not come from the stored procedure, so it is added as a calculated
    // field before the list is bound to the dataset.
    datasetResult.CreateField(QStringLiteral("Hook"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    // buildControls hooks the dataset's scrolling to refreshActionStates, which uses the action
    // pointers set in buildActions. Both must therefore have run before the dataset is first
    // opened.
    buildControls();
    buildActions();
}

TTAC034Form::~TTAC034Form()
{
    // The selector works on the grid and the dataset, so it goes first, while both still exist.
    m_ticks.reset();
    // The adjustment window deletes itself when closed, so it may already be gone. One that is
    // still open must not outlive this form.
    if (m_adjustment) delete m_adjustment.data();
}

void TTAC034Form::buildControls()
{
    AddLabel(u"查询方式:");
    // The item data 1, 2 and 3 decides which party boxes queryTypeChanged shows, which key
    // RunQuery insists on, and what is sent as @QueryType.
    QueryType = AddCondition(new QComboBox, "QueryType");
    QueryType->addItem(QStringLiteral("按结算人"), 1);
    QueryType->addItem(QStringLiteral("按责任人"), 2);
    QueryType->addItem(QStringLiteral("按责任部门"), 3);
    QSquareManTypeNo = AddCondition(new QComboBox, "QSquareManTypeNo");
    QSquareManTypeNo->setToolTip(QStringLiteral("结算人类型"));
    QSquareManNo = AddCondition(new QComboBox, "QSquareManNo");
    QSquareManNo->setToolTip(QStringLiteral("结算人"));
    QDutyManNo = AddCondition(new QComboBox, "QDutyManNo");
    QDutyManNo->setToolTip(QStringLiteral("责任人"));
    QDutyDeptNo = AddCondition(new QComboBox, "QDutyDeptNo");
    QDutyDeptNo->setToolTip(QStringLiteral("责任部门"));
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    AddLabel(u"往来类型:");
    QGathPayTypeNo = AddCondition(new QComboBox, "QGathPayTypeNo");
    AddLabel(u"单据种类:");
    QBlKindNo = AddCondition(new QComboBox, "QBlKindNo");
    AddLabel(u"往来分类:");
    QCATypeNo = AddCondition(new QComboBox, "QCATypeNo");
    AddLabel(u"结案状态:");
    Finished = AddCondition(new QCheckBox(QStringLiteral("已结案")), "Finished");
    Unfinished = AddCondition(new QCheckBox(QStringLiteral("未结案")), "Unfinished");
    // One of the two closing states has to be on from the start, since keepFinishPair only acts on
    // clicks.
    Unfinished->setChecked(true);
    AddLabel(u"核销状态:");
    const char* stateNames[] = {"UnVerified", "PartVerified", "Verified"};
    const char16_t* stateTexts[] = {u"未核销", u"未核完", u"已核完"};
    for (int i = 0; i < 3; ++i) {
        States[i] = AddCondition(new QCheckBox(QString::fromUtf16(stateTexts[i])), stateNames[i]);
        // Indexes 0 and 1 start checked and index 2 does not, which fits the default of open
        // entries only. RunQuery sends index plus one as the state number.
        States[i]->setChecked(i < 2);
    }
    AddLabel(u"挂起:");
    // The item data goes to the procedure unchanged as @Hang: 0 for all, 1 for not hung, 2 for
    // hung.
    QHang = AddCondition(new QComboBox, "QHang");
    QHang->addItem(QStringLiteral("全部"), 0);
    QHang->addItem(QStringLiteral("未挂起"), 1);
    QHang->addItem(QStringLiteral("已挂起"), 2);
    AddLabel(u"往来号:");
    QCANo = AddCondition(quoteFreeEdit(), "QCANo");
    AddLabel(u"核销号:");
    QMoneyVerifyNo = AddCondition(quoteFreeEdit(), "QMoneyVerifyNo");
    AddLabel(u"合同号:");
    QContractNo = AddCondition(quoteFreeEdit(), "QContractNo");
    AddLabel(u"业务日期:");
    QDateFrom = AddCondition(new QDateEdit, "QDateFrom");
    AddLabel(u"至");
    QDateTo = AddCondition(new QDateEdit, "QDateTo");
    for (QDateEdit* d : {QDateFrom, QDateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    const QDate today = BusinessClock::currentDate();
    // addMonths falls back to the last day of a shorter month, so 31 March gives 28 or 29
    // February.
    QDateFrom->setDate(today.addMonths(-1));
    QDateTo->setDate(today);
    AddList(datasetResult);
    // The grid as a whole accepts input, while RunQuery sets the single columns read-only after it
    // has built them.
    gridResult->SetReadOnly(false);
    m_look = std::make_unique<TEntryGridLook>(*gridResult, datasetResult, false);

    // Connected after the items were added, so filling QueryType did not call the handler. That is
    // why queryTypeChanged is called by hand at the end.
    connect(QueryType, &QComboBox::currentIndexChanged, this, [this] { queryTypeChanged(); });
    connect(QSquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] { fillParties(); });
    // The clicked signal comes from the user and not from setChecked, so keepFinishPair can set
    // these boxes without calling itself again.
    for (QCheckBox* b : {Finished, Unfinished}) connect(b, &QCheckBox::clicked, this, [this, b] { keepFinishPair(b); });
    datasetResult.AfterScroll.add([this](TDataSet&) { refreshActionStates(); });
    queryTypeChanged();
}

void TTAC034Form::buildActions()
{
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(actions);
    // Wraps the work of each action so that a std::exception becomes a message instead of leaving
    // the event handler. Methods started from here can let database and rule errors pass through,
    // and the steps after the failing one are skipped.
    const auto action = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work = std::move(work)](TAction*) {
            try {
                work();
            } catch (const std::exception& e) {
                tell(QString::fromUtf8(e.what()));
            }
        };
        return a;
    };
    ActRefresh = action("actQuery", "查询", [this] { RunQuery(); });
    ActVerify = action("ActVerify", "核销", [this] { Verify(); });
    ActBuildRelation = action("ActBuildRelation", "归集", [this] { BuildRelation(); });
    ActSetClass = action("ActSetClass", "分类", [this] { SetClass(); });
    ActDZD = action("ActDZD", "对账单", [this] { Statement(); });
    ActSumUnfinished = action("ActSumUnfinished", "计算未结", [this] { SumUnfinished(); });
    ActSumUnfinished->setToolTip(QStringLiteral("计算分摊未结金额"));
    ActCashPay = action("ActCashPay", "现金付款", [this] { PayEntries(0); });
    ActBankPay = action("ActBankPay", "银行付款", [this] { PayEntries(1); });
    ActHang = action("ActHang", "挂起", [this] { Hang(true); });
    ActUnHang = action("ActUnHang", "取消挂起", [this] { Hang(false); });
    ActSortByVerify = action("ActSortByVerify", "核销排序", [this] {
        // The flag adds 1 to @Sort and switches on the banding in RunQuery. The caption names what
        // the next click will do, so it has to change together with the flag.
        m_sortByVerify = !m_sortByVerify;
        ActSortByVerify->setText(m_sortByVerify ? QStringLiteral("取消核销排序") : QStringLiteral("核销排序"));
        ActSortByVerify->setToolTip(m_sortByVerify ? QStringLiteral("取消按核销号排序") : QStringLiteral("按核销号排序"));
        RunQuery();
    });
    ActCompany = action("ActCompany", "匹配排序", [this] {
        // This flag adds 2 to @Sort, independent of the verification sort. With both on, the
        // procedure gets 3.
        m_sortByParty = !m_sortByParty;
        ActCompany->setText(m_sortByParty ? QStringLiteral("取消匹配排序") : QStringLiteral("匹配排序"));
        ActCompany->setToolTip(ActCompany->text());
        RunQuery();
    });
    ActWLAdjust = action("ActWLAdjust", "调账", [this] { Adjust(); });
    ActDelHx = action("ActDelHx", "删除关联核销的往来", [this] { DropClasses(); });
    QList<QAction*> bar;
    for (TAction* a : actions->actions()) bar << a;
    AddBarButtons(bar);
    // No query has run yet, so this leaves the actions that need a row disabled.
    refreshActionStates();
}

void TTAC034Form::FormShow()
{
    TCurrentListForm::FormShow();
    // Without a data module m_shown stays false, so a later show tries again. Once the setup has
    // run, showing the form again keeps the user's conditions.
    if (!DataModule() || m_shown) return;
    m_shown = true;
    TADOConnection& c = DataModule()->DBConn;
    // The rule object needs the connection and so cannot be made in the constructor.
    // BuildRelation, SetClass, Hang and DropClasses all rely on it.
    m_rule = std::make_unique<TTAC034Rule>(c);
    fillBox(*QSquareManTypeNo, c, QStringLiteral("SELECT SQUAREMANTYPENO, SQUAREMANTYPENAME FROM TAS021 ORDER BY SQUAREMANTYPENO"), false);
    // WLDW is the preferred party type. If the table does not have it, the box stays on its first
    // row.
    if (const int at = QSquareManTypeNo->findData(QStringLiteral("WLDW")); at >= 0) QSquareManTypeNo->setCurrentIndex(at);
    // The change signal fires only when the index really changes. The direct call fills the
    // parties for the selected type in either case.
    fillParties();
    fillBox(*QDutyManNo, c, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"), false);
    fillBox(*QDutyDeptNo, c, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 ORDER BY NoPath"), false);
    fillBox(*QGathPayTypeNo, c, QStringLiteral("SELECT GathPayKindNo, GathPayKindName FROM TAS025 ORDER BY GathPayKindNo"), true);
    // The kinds of bill that have entries, and the user's classes (with those below them).
    fillBox(*QBlKindNo, c,
            QStringLiteral("SELECT K.BlKindNo, K.BlKindName FROM TAS030 K WHERE EXISTS (SELECT 1 FROM TCC010 T WHERE T.BlKindNo = K.BlKindNo) "
                           "ORDER BY K.BlKindNo"),
            true);
    fillBox(*QCATypeNo, c, QStringLiteral("SELECT CATypeNo, NamePath FROM TAC033 ORDER BY NoPath"), true);
    FillCompanies(*QComNo, c, false);
}

void TTAC034Form::fillParties()
{
    // Can be reached through the type box's signal before a data module is set, in which case
    // there is nothing to read from.
    if (!DataModule()) return;
    // Party keys belong to one party type, so the earlier choice is dropped here, unlike in
    // fillBox, and the first party of the new type becomes current.
    QSquareManNo->clear();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE SquareManTypeNo = :Kind ORDER BY SquareManNo"),
                                {{QStringLiteral("Kind"), QSquareManTypeNo->currentData().toString()}});
    for (rows->First(); !rows->Eof(); rows->Next())
        QSquareManNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

void TTAC034Form::queryTypeChanged()
{
    // Hidden boxes keep their values. RunQuery therefore sends empty strings for the party, person
    // or department that the chosen type does not use.
    const int type = QueryType->currentData().toInt();
    QSquareManTypeNo->setVisible(type == 1);
    QSquareManNo->setVisible(type == 1);
    QDutyManNo->setVisible(type == 2);
    QDutyDeptNo->setVisible(type == 3);
}

// At least one closing state stays checked; closed alone means balanced alone.
void TTAC034Form::keepFinishPair(QCheckBox* clicked)
{
    // Unchecking the last state turns the other one on. With only Unfinished checked, a click on
    // it checks Finished; closedOnly then becomes true and the loop leaves just the third
    // verification state checked and locks all three.
    if (!Finished->isChecked() && !Unfinished->isChecked()) (clicked == Finished ? Unfinished : Finished)->setChecked(true);
    const bool closedOnly = Finished->isChecked() && !Unfinished->isChecked();
    for (int i = 0; i < 3; ++i) {
        if (closedOnly) States[i]->setChecked(i == 2);
        // Leaving the closed-only case unlocks the boxes but does not bring back their earlier
        // ticks, so only the third one is still checked.
        States[i]->setEnabled(!closedOnly);
    }
}

// Returns nothing, which lets the void methods above and below leave with "return tell(...)" in
// one step.
void TTAC034Form::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

void TTAC034Form::RunQuery()
{
    if (!DataModule()) return;
    const int type = QueryType->currentData().toInt();
    const QString verifyNo = QMoneyVerifyNo->text().trimmed();
    // An empty number passes the loop and is sent as an empty string.
    for (QChar ch : verifyNo)
        if (!ch.isDigit()) return tell(QStringLiteral("核销号应为数字！"));
    // Each query type needs its own key. The checks stand before any state is touched, so a
    // refused query leaves the list and its ticks as they were.
    if (type == 1 && QSquareManNo->currentData().toString().isEmpty()) return tell(QStringLiteral("结算人不能为空！"));
    if (type == 2 && QDutyManNo->currentData().toString().isEmpty()) return tell(QStringLiteral("责任人不能为空！"));
    if (type == 3 && QDutyDeptNo->currentData().toString().isEmpty()) return tell(QStringLiteral("责任部门不能为空！"));
    // The current entry and the ticks must be read now, because the selector is dropped and the
    // dataset reopened below.
    const QString current = FieldText(datasetResult, "CANo");
    const QStringList ticked = TickedEntries();
    // The old selector is bound to the rows about to be replaced. While it is null, TickedEntries
    // returns an empty list and TickEntry does nothing.
    m_ticks.reset();
    WaitCursor wait;
    const bool opened = OpenChecked(*this, datasetResult, [&](TADOStoredProc& list) {
        // The parameters must match the names this procedure declares. Both dates are sent as
        // midnight at the start of the chosen day.
        list.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_07;1"));
        TParameters& p = list.Parameters();
        const auto set = [&](const char* name, const Variant& v) { p.ParamByName(QString::fromLatin1(name)).SetValue(v); };
        set("@ComNo", QComNo->currentData().toString());
        set("@QueryType", type);
        set("@SquareManTypeNo", QSquareManTypeNo->currentData().toString());
        set("@SquareManNos", type == 1 ? QSquareManNo->currentData().toString() : QString());
        set("@DutyManNos", type == 2 ? QDutyManNo->currentData().toString() : QString());
        set("@DutyDeptNo", type == 3 ? QDutyDeptNo->currentData().toString() : QString());
        // The states go over as comma lists. With the default boxes, @FinishStates is "0" and
        // @VerifyStates is "1,2".
        QStringList finish, states;
        if (Unfinished->isChecked()) finish << QStringLiteral("0");
        if (Finished->isChecked()) finish << QStringLiteral("1");
        for (int i = 0; i < 3; ++i)
            if (States[i]->isChecked()) states << QString::number(i + 1);
        set("@FinishStates", finish.join(u','));
        set("@VerifyStates", states.join(u','));
        set("@CANo", QCANo->text().trimmed());
        set("@MoneyVerifyNo", verifyNo);
        set("@Types", QGathPayTypeNo->currentData().toString());
        set("@BlKindNos", QBlKindNo->currentData().toString());
        set("@DateFrom", Variant(DateTime::fromQDateTime(QDateTime(QDateFrom->date(), QTime(0, 0)))));
        set("@DateTo", Variant(DateTime::fromQDateTime(QDateTime(QDateTo->date(), QTime(0, 0)))));
        set("@ContractNo", QContractNo->text().trimmed());
        set("@Hang", QHang->currentData().toInt());
        set("@CATypeNo", QCATypeNo->currentData().toString());
        set("@Sort", (m_sortByVerify ? 1 : 0) + (m_sortByParty ? 2 : 0));
    });
    // After a failed open the selector stays null, which the methods that read the ticks allow
    // for.
    if (!opened) return;
    SetFieldLabels(datasetResult, QStringLiteral("VCC010"));
    ShowColumns(*gridResult, datasetResult, ShownColumns);
    // Set again after each query, because the columns have just been laid out anew.
    for (int i = 0; i < gridResult->Columns().Count(); ++i) gridResult->Columns()[i].SetReadOnly(true);
    // Rows are identified by CANo, so ticks survive a new order or a changed set of rows, and the
    // keys saved before the query can be handed back.
    m_ticks = std::make_unique<TGridSelect>(gridResult, QStringLiteral("Hook"), QStringLiteral("CANo"));
    m_ticks->Checkable = true;
    m_ticks->OnChange = [this](const QStringList&) { refreshActionStates(); };
    m_ticks->SelectKeys(ticked);
    // Banding follows the verification sort. It is set before CollectGroups, which runs on the
    // newly opened rows.
    m_look->Banded = m_sortByVerify;
    m_look->CollectGroups();
    // Debit and credit are added up over the rows, but the balance is not: AddUpSum is a running
    // figure, so the last row's value stands. Running balances of 100, 40 and 70 leave 70.
    Currency debit, credit;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        debit += datasetResult.FieldByName(QStringLiteral("JieSum")).AsCurrency();
        credit += datasetResult.FieldByName(QStringLiteral("DaiSum")).AsCurrency();
        Balance = datasetResult.FieldByName(QStringLiteral("AddUpSum")).AsCurrency();
    }
    // With no rows the loop assigns nothing, and the balance of the previous query would stay.
    if (datasetResult.IsEmpty()) Balance = Currency();
    // The loop has left the cursor at the end. It returns to the entry that was current before, or
    // to the first row if that entry is no longer listed.
    if (current.isEmpty() || !datasetResult.Locate(QStringLiteral("CANo"), Variant(current))) datasetResult.First();
    LabelSums->setText(QStringLiteral("共 %1 条  借方 %2  贷方 %3  余额 %4")
                           .arg(datasetResult.RecordCount())
                           .arg(MoneyText(debit), MoneyText(credit), MoneyText(Balance)));
    refreshActionStates();
}

void TTAC034Form::refreshActionStates()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // The two hang actions follow the mark of the current row, not the ticks, and at most one of
    // them is enabled at a time.
    const bool hung = rows && FieldText(datasetResult, "HangMark") == u"1";
    ActHang->setEnabled(rows && !hung);
    ActUnHang->setEnabled(rows && hung);
    ActWLAdjust->setEnabled(rows);
    for (TAction* a : {ActVerify, ActBuildRelation, ActSetClass, ActCashPay, ActBankPay, ActDZD}) a->setEnabled(rows);
}

QStringList TTAC034Form::TickedEntries() const
{
    QStringList out;
    if (m_ticks) m_ticks->GetSelectedList(out);
    return out;
}

// Falls back to the current row when nothing is ticked. Hang and CheckCanPay use this, while the
// actions that go through chosenOrTold insist on real ticks.
QStringList TTAC034Form::ChosenEntries() const
{
    QStringList out = TickedEntries();
    if (out.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) out << FieldText(datasetResult, "CANo");
    return out;
}

// Lets code set or clear a tick by entry number. Before the first successful query there is no
// selector and the call has no effect.
void TTAC034Form::TickEntry(const QString& caNo, bool on)
{
    if (!m_ticks) return;
    if (on) m_ticks->Select(Variant(caNo));
    else m_ticks->Unselect(Variant(caNo));
}

// Replaces the contents of caNos with the ticks. When there are none, the user is told and the
// caller has to stop on false.
bool TTAC034Form::chosenOrTold(QStringList& caNos, const char* none)
{
    caNos = TickedEntries();
    if (caNos.isEmpty()) tell(QString::fromUtf8(none));
    return !caNos.isEmpty();
}

// A handler in runDialog replaces the modal display and supplies the result itself, so dialogs
// should be opened through here and not by calling ShowModal.
int TTAC034Form::run(TvqDialog& dialog) { return runDialog ? runDialog(dialog) : dialog.ShowModal(); }

// Creates the dialog on first use and returns the same one afterwards, so its controls keep their
// contents between openings. A caller that adds controls must test the slot before this call,
// because afterwards it is always filled.
TvqDialog* TTAC034Form::dialog(QPointer<TvqDialog>& slot, const char* name, const char* caption)
{
    if (!slot) {
        slot = new TvqDialog(this);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setCaption(QString::fromUtf8(caption));
        QPushButton* ok = slot->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
        TvqDialog* d = slot;
        connect(ok, &QPushButton::clicked, d, [d] { d->setModalResult(mrOk); });
    }
    return slot;
}

// The ticked entries, of one company, party and type, with the whole of the group one of them is in,
// become one group.
void TTAC034Form::Verify()
{
    QStringList caNos;
    if (!chosenOrTold(caNos, "请先勾选要核销的往来记录！")) return;
    QString com, kind, party, type, group;
    TDataSet walk;
    // The check moves through a clone, so the current row in the grid stays where it is.
    walk.Clone(datasetResult);
    for (const QString& caNo : caNos) {
        // A ticked entry that is not in the present list cannot be checked and is passed over.
        if (!walk.Locate(QStringLiteral("CANo"), Variant(caNo))) continue;
        // The first non-empty value becomes the reference, and empty values fit any. Group numbers
        // "", "12", "" pass and leave group as "12", whereas "12" and "15" are refused.
        const auto same = [&](QString& reference, const char* field) {
            const QString v = FieldText(walk, field);
            if (reference.isEmpty()) reference = v;
            return v.isEmpty() || v == reference;
        };
        if (!same(com, "ComNo")) return tell(QStringLiteral("所选往来记录不属于同一公司，不能一起核销！"));
        if (!same(kind, "SquareManTypeNo") || !same(party, "SquareManNo")) return tell(QStringLiteral("所选往来记录不属于同一结算人，不能一起核销！"));
        if (!same(type, "GathPayTypeNo")) return tell(QStringLiteral("所选往来记录的往来类型不一致，不能一起核销！"));
        if (!same(group, "MoneyVerifyNo")) return tell(QStringLiteral("所选往来记录已在不同的核销号中，不能一起核销！"));
    }
    // The type is still empty if none of the ticked entries was found in the list, so there is
    // nothing to confirm.
    if (type.isEmpty()) return;
    // The user confirms the entries in the verification window: the group's members with those ticked.
    TTCC010_ExForm confirm(this);
    confirm.setDataModule(DataModule());
    // An empty group means that none of the entries is in a group yet.
    confirm.OpenEntries(group, caNos);
    if (run(confirm) != mrOk) return;
    // Read from the window after it has closed with mrOk but before it goes out of scope. An empty
    // result skips the closing message.
    const QString made = confirm.SavedGroup();
    // RunQuery restores the ticks it finds, so they have to be cleared first or the entries just
    // verified would be ticked again.
    if (m_ticks) m_ticks->UnselectAll();
    RunQuery();
    if (!made.isEmpty()) tell(QStringLiteral("核销完成，核销号：%1").arg(made));
}

void TTAC034Form::BuildRelation()
{
    QStringList caNos;
    if (!chosenOrTold(caNos, "请先勾选要归集的往来记录！")) return;
    // Must be read before dialog() fills the slot, or the fields would never be added.
    const bool made = !m_dutyDialog;
    TvqDialog* d = dialog(m_dutyDialog, "TBuildRelationDialog", "归集窗");
    if (made) {
        auto* rows = new QFormLayout(d->ClientArea());
        auto* dept = new QComboBox(d->ClientArea());
        // The object names are the only link to these fields later on, since the values are
        // fetched with findChild when the dialog closes.
        dept->setObjectName(QStringLiteral("DutyDeptNo"));
        auto* emp = new QComboBox(d->ClientArea());
        emp->setObjectName(QStringLiteral("DutyManNo"));
        QLineEdit* contract = quoteFreeEdit();
        contract->setParent(d->ClientArea());
        contract->setObjectName(QStringLiteral("ContractNo"));
        rows->addRow(QStringLiteral("责任部门:"), dept);
        rows->addRow(QStringLiteral("责任人:"), emp);
        rows->addRow(QStringLiteral("合同号:"), contract);
        fillBox(*dept, DataModule()->DBConn, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 ORDER BY NoPath"), true);
        // The department's employees only.
        const auto fillEmployees = [this, dept, emp] {
            // A change of department drops the chosen employee, and the blank first item means
            // nobody is picked unless the user does so.
            emp->clear();
            emp->addItem(QString(), QString());
            const QString deptNo = dept->currentData().toString();
            // Without a department all employees are offered from TAF074. With one, VAF074 is used
            // because it is filtered by DeptNo.
            auto list = deptNo.isEmpty() ? bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"))
                                         : bills::openRows(DataModule()->DBConn,
                                                           QStringLiteral("SELECT EmpNo, EmpNm FROM VAF074 WHERE DeptNo = :Dept ORDER BY EmpNo"),
                                                           {{QStringLiteral("Dept"), deptNo}});
            for (list->First(); !list->Eof(); list->Next()) emp->addItem(list->Fields(1).AsString().trimmed(), list->Fields(0).AsString().trimmed());
        };
        // Connected after the department box was filled, so the first employee list has to be
        // loaded by the direct call below.
        connect(dept, &QComboBox::currentIndexChanged, emp, fillEmployees);
        fillEmployees();
    }
    if (run(*d) != mrOk) return;
    const auto value = [d](const char* name) { return d->findChild<QComboBox*>(QString::fromLatin1(name))->currentData().toString(); };
    // Fields left at the first item or blank go to the rule as empty strings. The ticks are kept,
    // and RunQuery sets them again.
    m_rule->SetDutyInfo(caNos, value("DutyDeptNo"), value("DutyManNo"), d->findChild<QLineEdit*>(QStringLiteral("ContractNo"))->text().trimmed());
    RunQuery();
}

void TTAC034Form::SetClass()
{
    QStringList caNos;
    if (!chosenOrTold(caNos, "请先勾选要分类的往来记录！")) return;
    const bool made = !m_classDialog;
    TvqDialog* d = dialog(m_classDialog, "TSetClassDialog", "往来分类");
    if (made) {
        auto* rows = new QFormLayout(d->ClientArea());
        auto* type = new QComboBox(d->ClientArea());
        type->setObjectName(QStringLiteral("CATypeNo"));
        rows->addRow(QStringLiteral("往来分类:"), type);
    }
    auto* type = d->findChild<QComboBox*>(QStringLiteral("CATypeNo"));
    // Refilled on each opening, so changes in TAC033 show up, while fillBox returns to the class
    // chosen last time if it is still there.
    fillBox(*type, DataModule()->DBConn, QStringLiteral("SELECT CATypeNo, NamePath FROM TAC033 WHERE Start1State = 1 ORDER BY NoPath"), false);
    // A type with types below it is refused and the dialog stays for another choice.
    for (;;) {
        // Cancelling, or confirming without a class, ends the loop and changes nothing.
        if (run(*d) != mrOk || type->currentData().toString().isEmpty()) return;
        try {
            m_rule->SetClass(caNos, type->currentData().toString());
            break;
        } catch (const std::exception& e) {
            // Caught here and not in the action wrapper, which would end the method and with it
            // the chance to choose again.
            tell(QString::fromUtf8(e.what()));
            // With runDialog set, the same answer could come back each time and the loop would not
            // end, so one failure is enough to leave.
            if (runDialog) return;
        }
    }
    RunQuery();
}

void TTAC034Form::Hang(bool hang)
{
    const QStringList caNos = ChosenEntries();
    if (caNos.isEmpty()) return;
    // If the rule throws, the action wrapper shows the error, and neither the new query nor the
    // success message below is reached.
    m_rule->SetHang(caNos, hang);
    RunQuery();
    tell(hang ? QStringLiteral("挂起成功！") : QStringLiteral("取消挂起成功！"));
}

void TTAC034Form::DropClasses()
{
    // No entry numbers are passed, so ticks and the current row have no influence on what is
    // dropped.
    m_rule->DropBalancedClasses();
    RunQuery();
}

void TTAC034Form::Adjust()
{
    // Works on the current row alone and ignores the ticks. An entry already verified, adjusted or
    // paid is refused, with the first reason that applies.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!FieldText(datasetResult, "MoneyVerifyNo").isEmpty()) return tell(QStringLiteral("该往来记录已核销，不能调账！"));
    if (!FieldText(datasetResult, "AdjustBN").isEmpty()) return tell(QStringLiteral("该往来记录已调账，不能再调账！"));
    if (!FieldText(datasetResult, "PayBN").isEmpty()) return tell(QStringLiteral("该往来记录已付款，不能调账！"));
    const QString caNo = FieldText(datasetResult, "CANo");
    // Only one adjustment window is kept. One still open from an earlier entry is destroyed before
    // the next is created.
    if (m_adjustment) delete m_adjustment.data();
    // Created hidden, so that its attributes are set before it appears. The cast gives null if no
    // form of this class was created.
    m_adjustment = qobject_cast<TTCB005Form*>(CreateObjectForm(&TTCB005Form::staticMetaObject, QStringLiteral("TCB005"), ShowHidden));
    if (!m_adjustment) return;
    m_adjustment->setAttribute(Qt::WA_DeleteOnClose);
    m_adjustment->show();
    // If the window cannot start an adjustment for the entry, closing it also deletes it because
    // of WA_DeleteOnClose.
    if (!m_adjustment->AppendFor(caNo)) m_adjustment->close();
}

void TTAC034Form::Statement()
{
    QStringList caNos;
    if (!chosenOrTold(caNos, "请先勾选要对账的往来记录！")) return;
    // The statement window is made once and kept. Only the entries are loaded anew each time.
    if (!m_statement) {
        m_statement = new TTAC034_AFrm(this);
        m_statement->setDataModule(DataModule());
    }
    m_statement->LoadEntries(caNos);
    run(*m_statement);
}

// Depends on the company condition only, not on rows or ticks, which is why refreshActionStates
// leaves this action alone.
void TTAC034Form::SumUnfinished() { ShowCAUnfinishedSums(*this, QComNo->currentData().toString(), QString()); }

TPayCheck TTAC034Form::CheckCanPay() const
{
    TPayCheck pay;
    QStringList notPayment, paid, notPositive, verified, notCredit;
    bool typeDiffers = false, partyDiffers = false, companyDiffers = false, budgetDiffers = false;
    TDataSet walk;
    // Clone takes a non-const dataset, hence the cast in this const method. Only the clone's
    // cursor is moved.
    walk.Clone(const_cast<TADOStoredProc&>(datasetResult));
    for (const QString& caNo : ChosenEntries()) {
        if (!walk.Locate(QStringLiteral("CANo"), Variant(caNo))) continue;
        // Keeps the first non-empty value of each field. These become the payment's header data
        // and the reference for the comparisons below.
        const auto first = [&](QString& into, const char* field) {
            if (into.isEmpty()) into = FieldText(walk, field);
        };
        first(pay.company, "ComNo");
        first(pay.companyName, "ComNm");
        first(pay.partyKind, "SquareManTypeNo");
        first(pay.party, "SquareManNo");
        first(pay.partyName, "SquareManName");
        first(pay.type, "GathPayTypeNo");
        first(pay.dept, "DeptNo");
        first(pay.emp, "OperationEmpNo");
        const QString kind = FieldText(walk, "BlKindNo");
        const Currency sum = walk.FieldByName(QStringLiteral("Sum")).AsCurrency();
        // The list shows the open amount signed; what is paid is its size.
        Currency open = walk.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
        // An open amount of -250 is counted as 250, so entries of either sign add to the total
        // instead of cancelling out.
        if (open < Currency()) open = -open;
        // The chain reports each entry under its first matching reason only: a paid entry with
        // nothing left open is listed as paid, not as verified. Company, party and type are
        // compared only for entries that pass all these tests.
        if (kind == u"TCB001_1" || kind == u"TCB001_2") notPayment << caNo;
        else if (!FieldText(walk, "PayBN").isEmpty()) paid << caNo;
        else if (sum <= Currency()) notPositive << caNo;
        else if (open == Currency()) verified << caNo;
        else if (walk.FieldByName(QStringLiteral("DaiSum")).IsNull()) notCredit << caNo;
        else {
            companyDiffers = companyDiffers || FieldText(walk, "ComNo") != pay.company;
            partyDiffers = partyDiffers || FieldText(walk, "SquareManTypeNo") != pay.partyKind || FieldText(walk, "SquareManNo") != pay.party;
            typeDiffers = typeDiffers || FieldText(walk, "GathPayTypeNo") != pay.type;
        }
        // Entries refused above are added as well. That does no harm in PayEntries, which stops
        // before using the totals when there is a refusal.
        pay.amount += open;
        pay.bills << QStringLiteral("%1(%2)").arg(FieldText(walk, "BlNo"), open.toString());
        pay.ids << FieldText(walk, "ID");
        pay.caNos << caNo;
    }
    QString status;
    const auto line = [&](const QStringList& list, const char* text) {
        if (!list.isEmpty()) status += QStringLiteral("\n    【%1（往来号：%2）】").arg(QString::fromUtf8(text), list.join(u','));
    };
    line(notPayment, "非付款单据");
    line(paid, "已付款");
    line(notPositive, "应付金额小于等于0");
    line(verified, "已核销完结");
    line(notCredit, "非贷方数据");
    if (typeDiffers) status += QStringLiteral("\n    【往来类型不一致】");
    if (partyDiffers) status += QStringLiteral("\n    【结算人不一致】");
    if (companyDiffers) status += QStringLiteral("\n    【公司不一致】");
    if (budgetDiffers) status += QStringLiteral("\n    【预算单号不一致】");
    // Also covers an empty choice: with no entries the loop adds nothing, the amount stays zero
    // and payment is refused.
    if (pay.amount <= Currency()) status += QStringLiteral("\n    【付款金额合计小于等于0】");
    // An empty refusal is the sign that payment may go on, so the text is set only when at least
    // one reason was found.
    if (!status.isEmpty()) pay.refusal = QStringLiteral("所选记录不满足付款条件，不能付款。\n目前状态：") + status;
    return pay;
}

void TTAC034Form::PayEntries(int medium)
{
    // Checked before anything is read or shown. From here on the entries share one company, party
    // and type.
    const TPayCheck pay = CheckCanPay();
    if (!pay.refusal.isEmpty()) return tell(pay.refusal);
    // The party's open sums in the company: what it is owed against what it owes.
    auto sums = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT "
                       "SUM(CASE WHEN GathPayTypeNo = '2' AND Orientation = -1 THEN NoVerifySum ELSE 0 END) AS yfSum, "
                       "SUM(CASE WHEN GathPayTypeNo = '1' AND Orientation = 1 THEN NoVerifySum ELSE 0 END) AS ysSum, "
                       "SUM(CASE WHEN GathPayTypeNo = '2' AND Orientation = 1 AND BlKindNo IN ('TCB002_1','TCB002_2') THEN NoVerifySum ELSE 0 END) AS yufSum, "
                       "SUM(CASE WHEN GathPayTypeNo = '1' AND Orientation = -1 AND BlKindNo IN ('TCB001_1','TCB001_2') THEN NoVerifySum ELSE 0 END) AS yusSum, "
                       "SUM(CASE WHEN GathPayTypeNo = '3' AND Orientation = -1 THEN NoVerifySum ELSE 0 END) AS QTyfSum, "
                       "SUM(CASE WHEN GathPayTypeNo = '3' AND Orientation = 1 THEN NoVerifySum ELSE 0 END) AS QTysSum "
                       "FROM VCC010 WHERE ComNo = :Com AND SquareManTypeNo = :Kind AND SquareManNo = :Party AND BlState <> 3 "
                       "AND PayBN IS NULL AND AdjustBN IS NULL AND PayMark = 1 "
                       "AND (BlKindNo NOT IN ('TCB001_1','TCB001_2','TCB002_1','TCB002_2') OR MoneyVerifyNo IS NOT NULL)"),
        {{QStringLiteral("Com"), pay.company}, {QStringLiteral("Kind"), pay.partyKind}, {QStringLiteral("Party"), pay.party}});
    // The order follows the six SUM columns above and the captions below, so all three must change
    // together. A SUM over no rows is NULL, and such a place keeps Currency's zero.
    Currency s[6];
    for (int i = 0; i < 6; ++i)
        if (!sums->Fields(i).IsNull()) s[i] = sums->Fields(i).AsCurrency();
    // One dialog serves both cash and bank payment. Its labels are made once, and the texts and
    // the button caption are set on each call.
    const bool made = !m_payDialog;
    TvqDialog* d = dialog(m_payDialog, "TPayDetailsDialog", "收付明细");
    if (made) {
        auto* column = new QVBoxLayout(d->ClientArea());
        for (const char* name : {"Line1", "Line2", "Line3"}) {
            auto* label = new QLabel(d->ClientArea());
            label->setObjectName(QString::fromLatin1(name));
            column->addWidget(label);
        }
    }
    d->findChild<QPushButton*>(QStringLiteral("btnOK"))->setText(medium == 0 ? QStringLiteral("现金付款") : QStringLiteral("银行付款"));
    d->findChild<QLabel*>(QStringLiteral("Line1"))->setText(QStringLiteral("公司：%1    结算人：%2").arg(pay.companyName, pay.partyName));
    QString sumsLine;
    const char* captions[] = {"应付：%1   ", "应收：%1   ", "预付：%1   ", "预收：%1   ", "其他应付：%1   ", "其他应收：%1"};
    // Sums of zero are left out, so the line can be short or empty.
    for (int i = 0; i < 6; ++i)
        if (s[i] != Currency()) sumsLine += QString::fromUtf8(captions[i]).arg(MoneyText(s[i]));
    d->findChild<QLabel*>(QStringLiteral("Line2"))->setText(sumsLine);
    d->findChild<QLabel*>(QStringLiteral("Line3"))->setText(QStringLiteral("本次付款金额：%1").arg(MoneyText(pay.amount)));
    if (run(*d) != mrOk) return;
    // What is owed to the party less what it owes, with the two prepaid sums taken off their own
    // sides. For 1000, 200, 100, 0, 50, 0 this is (1000 + 50 - 100) - (200 + 0 - 0) = 750, so a
    // payment of 750 passes and one of 800 is refused below.
    const Currency difference = (s[0] + s[4] - s[2]) - (s[1] + s[5] - s[3]);
    // Both refusals come after the dialog, so the user has already seen the sums they rest on.
    if (difference < Currency()) return tell(QStringLiteral("应收金额大于应付金额，不能付款！"));
    if (difference < pay.amount) return tell(QStringLiteral("付款后应收金额大于应付金额，不能付款！"));
    cash::TFundBillSource source;
    source.company = pay.company;
    source.partyType = pay.partyKind;
    source.party = pay.party;
    source.sum = pay.amount;
    source.gathPayType = pay.type;
    source.deptNo = pay.dept;
    source.empNo = pay.emp;
    // The entry numbers go over as one quoted comma list, while the memo names each bill with its
    // open amount.
    source.entries = quotedList(pay.caNos);
    source.memo = pay.bills.join(u',');
    // Medium 0 makes a cash bill and any other value a bank bill, matching the caption chosen for
    // the button.
    cash::CreateCashBankBillFromSource(cash::FundBillKind::Payment, medium == 0 ? cash::FundMedium::Cash : cash::FundMedium::Bank, source, this);
}

} // namespace orvia::modules::current
