/*
 * Builds one balance window for four reports and fills it from a single stored procedure. Each
 * public constructor only describes a Family; the protected one turns that into tabs, condition
 * boxes and the list, and keeps a copy for later. FormShow fills the companies and the month so
 * far once, then runs the first query; after that the button, a change of tab and the zero box run
 * it again. RunQuery turns the boxes into parameters, opens the list and adds its amounts into the
 * line of sums.
 */
#include "modules/current/reports/TTCC010_BalanceReportForm.h"

#include "modules/current/common/ListWindows.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>


namespace orvia::modules::current {

namespace {

// The balance types of credit balances, shown as what is owed.
bool creditPage(int type) { return type == 2 || type == 4 || type == 6; }

std::pair<QString, int> page(const char16_t* caption, int type) { return {QString::fromUtf16(caption), type}; }

// The order counts: RunQuery numbers the states by the place of their box, so the first text is
// state 1 and the last is state 3.
const QStringList VerifyStates = {QStringLiteral("未核销"), QStringLiteral("未核完"), QStringLiteral("已核完")};

const ShownColumn Columns[] = {{"ComNm", u"公司"},     {"SquareManName", u"结算人"}, {"WLType", u"往来类型"}, {"BeginSum", u"期初余额"},
               {"LendSum", u"借方金额"}, {"LoadSum", u"贷方金额"}, {"EndSum", u"期末余额"}};

} // namespace

TTCC010_BalanceReportForm::TTCC010_BalanceReportForm(QWidget* parent)
    : TTCC010_BalanceReportForm(Family{QStringLiteral("TTCC010_BalanceReportForm"),
                                       QStringLiteral("往来余额表"),
                                       QStringLiteral("1,2,3"),
                                       {page(u"全部", 0), page(u"应收", 1), page(u"预收", 2), page(u"预付", 3), page(u"应付", 4),
                                        page(u"其它应收", 5), page(u"其它应付", 6)},
                                       QStringLiteral("核销状态:"),
                                       VerifyStates,
                                       true},
                                parent)
{
}

// The state texts are this report's own, but the boxes still send 1, 2 and 3 by their place.
TTCC010_12ReportForm::TTCC010_12ReportForm(QWidget* parent)
    : TTCC010_BalanceReportForm(Family{QStringLiteral("TTCC010_12ReportForm"),
                                       QStringLiteral("应收余额表"),
                                       QStringLiteral("1"),
                                       {page(u"全部", 0), page(u"应收", 1), page(u"预收", 2)},
                                       QStringLiteral("收款状态:"),
                                       {QStringLiteral("未收"), QStringLiteral("未收完"), QStringLiteral("已收")},
                                       false},
                                parent)
{
}

// Tabs need not follow the type numbers: index 1 here is type 4, a credit page, and index 2 is
// type 3, which is not one.
TTCC010_10ReportForm::TTCC010_10ReportForm(QWidget* parent)
    : TTCC010_BalanceReportForm(Family{QStringLiteral("TTCC010_10ReportForm"),
                                       QStringLiteral("应付余额表"),
                                       QStringLiteral("2"),
                                       {page(u"全部", 0), page(u"应付", 4), page(u"预付", 3)},
                                       QStringLiteral("付款状态:"),
                                       {QStringLiteral("未付"), QStringLiteral("未付完"), QStringLiteral("已付")},
                                       false},
                                parent)
{
}

TReportTCC010_BXForm::TReportTCC010_BXForm(QWidget* parent)
    : TTCC010_BalanceReportForm(Family{QStringLiteral("TReportTCC010_BXForm"),
                                       QStringLiteral("其它应付往来余额表"),
                                       QStringLiteral("3"),
                                       {page(u"全部", 0), page(u"其它应收", 5), page(u"其它应付", 6)},
                                       QStringLiteral("核销状态:"),
                                       VerifyStates,
                                       true},
                                parent)
{
}

// The base takes its names from the argument, as bases are set up before members such as m_family.
// The member must be a copy: the Family built by the calling constructor is gone by the time
// RunQuery reads it.
TTCC010_BalanceReportForm::TTCC010_BalanceReportForm(const Family& family, QWidget* parent)
    : TCurrentListForm(family.objectName, family.caption, parent), m_family(family)
{
    AddLabel(u"业务日期:");
    QStartDate = AddCondition(new QDateEdit, "QStartDate");
    AddLabel(u"到");
    QEndDate = AddCondition(new QDateEdit, "QEndDate");
    for (QDateEdit* d : {QStartDate, QEndDate}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    PartyKinds = AddPartyKinds();
    // The receivables and payables are no employee's.
    PartyKinds.SetEmployees(family.employees);
    AddLabel(family.stateCaption);
    // A family with fewer than three state texts gets an empty caption here, since value() does
    // not fail on a missing index.
    ChkUnVerify = AddCondition(new QCheckBox(family.states.value(0)), "ChkUnVerify");
    ChkPartVerify = AddCondition(new QCheckBox(family.states.value(1)), "ChkPartVerify");
    ChkVerified = AddCondition(new QCheckBox(family.states.value(2)), "ChkVerified");
    ChkUnVerify->setChecked(true);
    ChkPartVerify->setChecked(true);
    AddLabel(u"结案状态:");
    Finished = AddCondition(new QCheckBox(QStringLiteral("已结案")), "Finished");
    Unfinished = AddCondition(new QCheckBox(QStringLiteral("未结案")), "Unfinished");
    Unfinished->setChecked(true);
    UnHangUpMark = AddCondition(new QCheckBox(QStringLiteral("不含挂起")), "UnHangUpMark");
    WithZero = AddCondition(new QCheckBox(QStringLiteral("含余额为零")), "WithZero");
    WithZero->setChecked(true);
    BtnQuery = AddCondition(new QPushButton(QStringLiteral("查询")), "BtnQuery");
    Pages = new QTabBar(ClientArea());
    Pages->setObjectName(QStringLiteral("Pages"));
    // RunQuery finds the balance type by the tab's index, so the tabs must stay in the order of
    // the family's pages. The first tab becomes current as it is added, but the signal is
    // connected only further down, so no query runs while the form is being built.
    for (const auto& [caption, type] : family.pages) Pages->addTab(caption);
    Layout->addWidget(Pages);
    AddList(ResultDataset);
    AddQuery(BtnQuery, [this] { RunQuery(); });
    // Each page is read as it is: its amounts are turned for the page shown, never twice.
    connect(Pages, &QTabBar::currentChanged, this, [this] { RunQuery(); });
    // setChecked does not send clicked, so ticking this box from code runs no query.
    connect(WithZero, &QCheckBox::clicked, this, [this] { RunQuery(); });
    // One of the closing states stays ticked; the closed groups alone are wholly verified.
    for (QCheckBox* box : {Finished, Unfinished})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // Unticking the last closing state ticks the other one, so clicks cannot leave
            // @FinishStates empty. That setChecked sends no clicked, so the handler is not entered
            // again.
            QCheckBox* other = box == Finished ? Unfinished : Finished;
            if (!box->isChecked() && !other->isChecked()) other->setChecked(true);
            const bool closedOnly = Finished->isChecked() && !Unfinished->isChecked();
            if (closedOnly) {
                ChkUnVerify->setChecked(false);
                ChkPartVerify->setChecked(false);
                ChkVerified->setChecked(true);
            }
            // Ticking the open groups again unlocks these boxes but does not bring back their
            // earlier ticks: only the third stays on until the user changes it.
            for (QCheckBox* state : {ChkUnVerify, ChkPartVerify, ChkVerified}) state->setEnabled(!closedOnly);
        });
}

void TTCC010_BalanceReportForm::FormShow()
{
    TCurrentListForm::FormShow();
    // A filled company list marks a form already set up, so showing it again keeps the user's
    // dates and runs no query. Without a data module nothing is filled, and a later show can still
    // do it.
    if (!DataModule() || QComNo->count() > 0) return;
    FillCompanies(*QComNo, DataModule()->DBConn, true);
    // The month so far.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // Counted from the server's date, not this computer's: on 17 March the range is 1 to 17 March.
    QStartDate->setDate(QDate(today.year(), today.month(), 1));
    QEndDate->setDate(today);
    RunQuery();
}

void TTCC010_BalanceReportForm::RunQuery()
{
    if (!DataModule()) return;
    // currentIndex is -1 for a bar without tabs and is raised to 0, so the family must have at
    // least one page.
    const int type = m_family.pages[std::size_t(std::max(0, Pages->currentIndex()))].second;
    QStringList states;
    int state = 0;
    // The comma operator counts a box before testing it, so an unticked one still uses up its
    // number: the first and third ticked give "1,3".
    for (QCheckBox* box : {ChkUnVerify, ChkPartVerify, ChkVerified})
        if (++state, box->isChecked()) states << QString::number(state);
    // No state ticked reads no entry, not every one.
    if (states.isEmpty()) states << QStringLiteral("0");
    const auto prepare = [&](TADOStoredProc& proc) {
        proc.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_Balance;1"));
        TParameters& p = proc.Parameters();
        p.ParamByName(QStringLiteral("@LowerDate")).SetValue(Variant(DateTime::fromQDate(QStartDate->date())));
        p.ParamByName(QStringLiteral("@UpperDate")).SetValue(Variant(DateTime::fromQDate(QEndDate->date())));
        p.ParamByName(QStringLiteral("@ComNo")).SetValue(QComNo->currentData().toString());
        // The family's types go along with the page's type: the page 其它应付 sends type 6 in both
        // reports that have it, but with "1,2,3" in the full one and "3" in the other.
        p.ParamByName(QStringLiteral("@GathPayTypeNo")).SetValue(m_family.types);
        p.ParamByName(QStringLiteral("@VerifyStateNo")).SetValue(states.join(u','));
        p.ParamByName(QStringLiteral("@BlTypeNo")).SetValue(type);
        p.ParamByName(QStringLiteral("@WithoutHung")).SetValue(UnHangUpMark->isChecked() ? 1 : 0);
        // The turning is asked of the procedure, and the loop below adds the amounts as they are
        // read. Turning them here as well would undo it.
        p.ParamByName(QStringLiteral("@Negate")).SetValue(creditPage(type) ? 1 : 0);
        // The box says what to include and the parameter what to leave out, so the value is
        // reversed: ticked sends 0.
        p.ParamByName(QStringLiteral("@WithoutZero")).SetValue(WithZero->isChecked() ? 0 : 1);
        p.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(PartyKinds.Kinds().join(u','));
        p.ParamByName(QStringLiteral("@UnitTypes")).SetValue(PartyKinds.UnitTypes().join(u','));
        // Open groups are 0 and closed ones 1; both ticked give "0,1".
        QStringList finish;
        if (Unfinished->isChecked()) finish << QStringLiteral("0");
        if (Finished->isChecked()) finish << QStringLiteral("1");
        p.ParamByName(QStringLiteral("@FinishStates")).SetValue(finish.join(u','));
    };
    // On a refusal the sums line keeps its text, as nothing below runs.
    if (!OpenChecked(*this, ResultDataset, prepare)) return;
    ShowColumns(*gridResult, ResultDataset, Columns);
    // Added up from the rows just read, so the sums cover what the list holds and no line the
    // conditions left out.
    Currency begin, debit, credit, end;
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next()) {
        begin += ResultDataset.FieldByName(QStringLiteral("BeginSum")).AsCurrency();
        debit += ResultDataset.FieldByName(QStringLiteral("LendSum")).AsCurrency();
        credit += ResultDataset.FieldByName(QStringLiteral("LoadSum")).AsCurrency();
        end += ResultDataset.FieldByName(QStringLiteral("EndSum")).AsCurrency();
    }
    // The loop ends past the last row; this puts the cursor back on the first.
    ResultDataset.First();
    LabelSums->setText(QStringLiteral("合计:  期初 %1  借方 %2  贷方 %3  期末 %4").arg(MoneyText(begin), MoneyText(debit), MoneyText(credit), MoneyText(end)));
}

} // namespace orvia::modules::current
