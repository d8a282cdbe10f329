/*
 * Charts the chosen working capital balances period by period and runs the dialog around them.
 * ShowTrend is the way in: it asks the time condition when the choice changed or the last answer
 * was not OK, copies the answer into the main window's controls, and then calculates and shows.
 * Calculate reads only those main controls and Choice, runs the stored procedure and fills the
 * base's Matrix, from which the base rebuilds its rows and view. RefreshNeeded and
 * m_conditionConfirmed decide between them whether to ask and whether to calculate; a finished
 * calculation clears the first.
 */
#include "modules/cash/structure/TAccountTrendDlg.h"

#include "domain/funds/WorkingCapitalItems.h"
#include "framework/controls/TDatePickerBetween.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace orvia::modules::cash {

namespace {

// The limit is inclusive: a range cut into 50 periods passes CheckTimeRange, one of 51 is refused.
constexpr int MaxPeriods = 50;
// The position here is the button id in both unit groups, the case in CountIntervals and, plus
// one, the @CaculType of the procedure. A change of order has to be made in all of these places.
const char* const Units[] = {"日", "周", "旬", "月", "年"};
constexpr int MonthUnit = 3;

// Fills row with one radio button per unit, its id being the index in Units, and checks the month
// so that checkedId() has a valid answer from the start. Both groups are built here, which lets
// AskTimeCondition carry an id from one to the other.
QButtonGroup* unitGroup(QWidget* parent, QHBoxLayout* row, const QString& name)
{
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(Units[i]), parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(button, i);
        row->addWidget(button);
    }
    group->button(MonthUnit)->setChecked(true);
    return group;
}

TDateEdit* dateEdit(QWidget* parent, const QString& name, QDate date)
{
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setDate(date);
    return edit;
}

} // namespace

TAccountTrendDlg::TAccountTrendDlg(TvqDM& dataModule, QWidget* parent) : TvqTrendDialog(parent), m_dm(dataModule)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("AccountTrendDlg"));
    SetTitle(QStringLiteral("营运资金趋势查询"));
    ColumnCaption = QStringLiteral("时间单位");
    RowCaption = QStringLiteral("项目");
    FillAxisFields();
    ClearSeries();
    // Today comes from the database server, so the default range and the pickers' named ranges do
    // not depend on the workstation's clock.
    const QDateTime now = GetServerDateTime(&dataModule.DBConn).toQDateTime();
    const QDate today = now.date();
    // Twelve months back to the same day touches 13 calendar months, as March to the next March
    // does, so the default range with the default unit stays well below the limit.
    const QDate yearAgo = today.addMonths(-12);

    auto* top = new QWidget(ClientArea());
    top->setObjectName(QStringLiteral("Panel3333"));
    auto* row = new QHBoxLayout(top);
    row->addWidget(new QLabel(QStringLiteral("公司名称："), top));
    LabelCom = new QLabel(top);
    LabelCom->setObjectName(QStringLiteral("LabelCom"));
    row->addWidget(LabelCom, 1);
    row->addWidget(new QLabel(QStringLiteral("时间范围："), top));
    FromDateTime = dateEdit(top, QStringLiteral("FromDateTime"), yearAgo);
    row->addWidget(FromDateTime);
    row->addWidget(new QLabel(QStringLiteral("到"), top));
    ToDateTime = dateEdit(top, QStringLiteral("ToDateTime"), today);
    row->addWidget(ToDateTime);
    row->addWidget(new QLabel(QStringLiteral("时间单位："), top));
    RadioGroup1 = unitGroup(top, row, QStringLiteral("RadioGroup1"));
    BitBtnOK = new QPushButton(QStringLiteral("刷新"), top);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    row->addWidget(BitBtnOK);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { Calculate(); });
    // Position 0 puts the condition bar above whatever the base already laid out in the client
    // area.
    if (auto* layout = qobject_cast<QVBoxLayout*>(ClientArea()->layout())) layout->insertWidget(0, top);

    // The time condition: its own window, made here, shown on demand.
    m_timeWindow = new TvqRootForm(this);
    m_timeWindow->setWindowFlag(Qt::Dialog);
    m_timeWindow->setObjectName(QStringLiteral("AccountTrendTimeCondition"));
    m_timeWindow->resize(425, 140);
    Querpanel = new QWidget(m_timeWindow);
    Querpanel->setObjectName(QStringLiteral("Querpanel"));
    auto* whole = new QVBoxLayout(m_timeWindow);
    whole->addWidget(Querpanel);
    auto* panel = new QVBoxLayout(Querpanel);
    auto* dates = new QHBoxLayout;
    FromDateTime1 = dateEdit(Querpanel, QStringLiteral("FromDateTime1"), yearAgo);
    ToDateTime1 = dateEdit(Querpanel, QStringLiteral("ToDateTime1"), today);
    dates->addWidget(FromDateTime1);
    dates->addWidget(new QLabel(QStringLiteral("到"), Querpanel));
    dates->addWidget(ToDateTime1);
    panel->addLayout(dates);
    auto* units = new QHBoxLayout;
    RadioGroup2 = unitGroup(Querpanel, units, QStringLiteral("RadioGroup2"));
    panel->addLayout(units);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), Querpanel);
    ok->setObjectName(QStringLiteral("BitBtn12"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), Querpanel);
    cancel->setObjectName(QStringLiteral("BitBtn4"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    panel->addLayout(buttons);
    // The window closes with OK only when the range passes the check; after a refusal it stays
    // open with its entries for the user to correct.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (CheckTimeRange(FromDateTime1, ToDateTime1, RadioGroup2)) m_timeWindow->setModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { m_timeWindow->setModalResult(mrCancel); });

    // Each pair of pickers takes its ranges ("本月", "上年" …) counted from the server's date.
    new TDatePickerBetween(this, FromDateTime, ToDateTime, now);
    new TDatePickerBetween(this, FromDateTime1, ToDateTime1, now);

    // There is nothing to work on yet; Calculate enables both buttons.
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    BitBtnAdd->hide();
    setGridTitles();
    // Before the first calculation "旋转" only turns the titles; afterwards the base turns the values.
    connect(CircCheckBox, &QCheckBox::toggled, this, [this] {
        if (!m_calculated) setGridTitles();
    });
}

TAccountTrendDlg::~TAccountTrendDlg() = default;

// Lays out the empty grid shown before the first calculation. It is six by six, so the six titles
// fit along the first row or, when rotated, down the first column.
void TAccountTrendDlg::setGridTitles()
{
    static const char* const titles[] = {"时间单位", "账户余额", "往来余额", "存货余额", "资产余额", "合计"};
    Grid->clear();
    Grid->setRowCount(6);
    Grid->setColumnCount(6);
    for (int i = 0; i < 6; ++i) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(titles[i]));
        if (IsRotated()) Grid->setItem(i, 0, item);
        else Grid->setItem(0, i, item);
        Grid->setColumnWidth(i, 80);
    }
}

// Counts the periods a range falls into, both end dates included and a period cut by either end
// counted as a whole one. An invalid date, a reversed range or an unknown unit gives 0.
int TAccountTrendDlg::CountIntervals(QDate from, QDate to, int unit)
{
    if (!from.isValid() || !to.isValid() || to < from) return 0;
    // Calendar months touched, whatever the days: November to the next February is 12 + 2 - 11 + 1
    // = 4. The ten-day count below builds on it too.
    const int months = (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
    switch (unit) {
    case 0: return int(from.daysTo(to)) + 1;
    case 1: {
        // Weeks end on Saturday: the Saturdays in the range, and the week the range ends in.
        const QDate firstSaturday = from.addDays((6 - from.dayOfWeek() + 7) % 7);
        // From Wednesday the 3rd to Wednesday the 17th, the first Saturday is the 6th, 11 days
        // before the end: 11 / 7 + 1 = 2 Saturdays. The range ends in midweek, which adds the
        // unfinished week and makes 3.
        const int saturdays = firstSaturday > to ? 0 : int(firstSaturday.daysTo(to) / 7) + 1;
        return saturdays + (to.dayOfWeek() == 6 ? 0 : 1);
    }
    case 2: {
        // Every month has three parts, up to the 10th, up to the 20th and the rest; the cuts take
        // off those before the start and after the end. 15 January to 5 March is 3 * 3 - 1 - 2 =
        // 6.
        const int startCut = from.day() > 20 ? 2 : from.day() > 10 ? 1 : 0;
        const int endCut = to.day() <= 10 ? 2 : to.day() <= 20 ? 1 : 0;
        return 3 * months - startCut - endCut;
    }
    case 3: return months;
    case 4: return to.year() - from.year() + 1;
    default: return 0;
    }
}

// Shared by both sets of controls, the time window's and the main one's. The empty checks come
// first because the comparison and the count need real dates; the first failed check shows its
// message and ends the test.
bool TAccountTrendDlg::CheckTimeRange(TDateEdit* from, TDateEdit* to, QButtonGroup* unit)
{
    const QString caption = GetPhrase(7008);
    if (from->isEmpty()) {
        MessageBox(this, QStringLiteral("起始日期不能为空！"), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (to->isEmpty()) {
        MessageBox(this, QStringLiteral("结束日期不能为空！"), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (to->date() < from->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选（输）日期！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (CountIntervals(from->date(), to->date(), unit->checkedId()) > MaxPeriods) {
        MessageBox(this, QStringLiteral("按时间单位分割时间范围，产生的区间数不能大于50个。\r\n请重新选择时间范围或时间单位。"), caption,
                   MB_OK | MB_ICONQUESTION);
        return false;
    }
    return true;
}

// Runs the time window and, on OK, copies its dates and unit to the main controls, where Calculate
// reads them. Anything but OK leaves those controls alone and is remembered, so the next ShowTrend
// asks again.
bool TAccountTrendDlg::AskTimeCondition()
{
    m_timeWindow->setWindowTitle(windowTitle() + QStringLiteral("-时间条件"));
    const int answer = runTimeCondition ? runTimeCondition(*m_timeWindow) : m_timeWindow->ShowModal();
    m_conditionConfirmed = answer == mrOk;
    if (!m_conditionConfirmed) return false;
    FromDateTime->setDate(FromDateTime1->date());
    ToDateTime->setDate(ToDateTime1->date());
    RadioGroup1->button(RadioGroup2->checkedId())->setChecked(true);
    // Set even if only an earlier cancel led here, so that showSelf calculates with the new dates.
    RefreshNeeded = true;
    return true;
}

// A refused time condition returns mrCancel without opening the trend. With no change pending and
// the condition confirmed, the last result is shown without a new query.
int TAccountTrendDlg::ShowTrend()
{
    if ((RefreshNeeded || !m_conditionConfirmed) && !AskTimeCondition()) return mrCancel;
    return showSelf();
}

int TAccountTrendDlg::showSelf()
{
    // Calculating before the window opens clears RefreshNeeded, so FormShow does not run the
    // procedure a second time.
    if (RefreshNeeded && m_conditionConfirmed) Calculate();
    return runTrend ? runTrend(*this) : ShowModal();
}

void TAccountTrendDlg::FormShow()
{
    TvqTrendDialog::FormShow();
    if (RefreshNeeded && m_conditionConfirmed) Calculate();
    // Hidden again after the base's own FormShow, so the button stays away whatever that call does
    // with it.
    BitBtnAdd->hide();
}

void TAccountTrendDlg::Calculate()
{
    // Checked again here because the refresh button starts from the main controls, which the user
    // can change without passing through the time window.
    if (!CheckTimeRange(FromDateTime, ToDateTime, RadioGroup1)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on every way out, also when the procedure throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Hidden series are remembered by title, since their indexes shift with the choice: without
    // "往来余额", the stock series moves from 1 of the zero-based list up... to the place before it.
    std::set<QString> hidden;
    for (const auto& series : Series)
        if (!series->Visible) hidden.insert(series->Title);
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);

    TADOStoredProc proc;
    proc.Prepare(m_dm.DBConn, QStringLiteral("CalcuWorkingCapital;1"));
    TParameters& p = proc.Parameters();
    p.ParamByName(QStringLiteral("@LowerDate")).SetValue(Variant(DateTime::fromQDate(FromDateTime->date())));
    p.ParamByName(QStringLiteral("@UpperDate")).SetValue(Variant(DateTime::fromQDate(ToDateTime->date())));
    // The ids 0 to 4 go to the procedure as 1 to 5, so months are sent as 4.
    p.ParamByName(QStringLiteral("@CaculType")).SetValue(Variant(RadioGroup1->checkedId() + 1));
    p.ParamByName(QStringLiteral("@ComAndItemStr")).SetValue(Variant(Choice.items));
    p.ParamByName(QStringLiteral("@ComAndAccountStr")).SetValue(Variant(Choice.accountChoice));
    p.ParamByName(QStringLiteral("@ComAndWLStr")).SetValue(Variant(Choice.currentChoice));
    p.ParamByName(QStringLiteral("@ComAndZCStr")).SetValue(Variant(Choice.assetChoice));
    p.ParamByName(QStringLiteral("@BillStates")).SetValue(Variant(BuildBillStateList(QString::fromLatin1(funds::StockStateBillKinds), 0)));
    // Both flags are sent only when set; otherwise the parameter stays as Prepare left it.
    if (Choice.noRelated) p.ParamByName(QStringLiteral("@NoGL")).SetValue(Variant(1));
    if (Choice.noSuspended) p.ParamByName(QStringLiteral("@NoHang")).SetValue(Variant(1));
    proc.Open();

    struct SeriesOf {
        bool on;
        const char* title;
        const char* field;
    };
    std::vector<SeriesOf> shown;
    for (const SeriesOf& s : {SeriesOf{Choice.accounts, "账户余额", "AccountMoney"}, {Choice.currentAccounts, "往来余额", "WLMoney"},
                              {Choice.stock, "存货余额", "CHMoney"}, {Choice.assets, "资产余额", "ZCMoney"}})
        if (s.on) shown.push_back(s);
    // A total needs at least two kinds; beside a single one it would only repeat the same line.
    if (shown.size() >= 2) shown.push_back({true, "合计", "SumMoney"});
    const int periods = proc.RecordCount();
    // Row 0 holds the period captions and column 0 the titles. Three kinds with their total over
    // 12 periods make 5 rows by 13 columns. The loop below writes one column per record, so the
    // size relies on RecordCount matching the records it walks through.
    SetMatrixSize(int(shown.size()) + 1, periods + 1);
    Matrix[0][0] = Variant(ColumnCaption);
    for (size_t r = 0; r < shown.size(); ++r) Matrix[r + 1][0] = Variant(QString::fromUtf8(shown[r].title));
    int k = 1;
    for (proc.First(); !proc.Eof(); proc.Next(), ++k) {
        Matrix[0][size_t(k)] = Variant(proc.FieldByName(QStringLiteral("PointDt")).AsString());
        for (size_t r = 0; r < shown.size(); ++r) Matrix[r + 1][size_t(k)] = proc.FieldByName(QString::fromLatin1(shown[r].field)).Value();
    }
    RebuildRows();
    // Done after RebuildRows, because the indexes collected here are those of the new series. A
    // remembered title that is no longer charted simply matches nothing.
    if (!hidden.empty()) {
        std::vector<int> visible;
        for (int i = 0; i < SeriesCount(); ++i)
            if (!hidden.count(GetSeries(i)->Title)) visible.push_back(i);
        ApplyVisibility(visible, ShownColumns);
    }
    const auto [low, high] = GetValueRange();
    // The two calls order their values differently: GetValueRange gives the low one first,
    // SetAxisRange takes the high one first.
    SetAxisRange(high, low);
    UpdateView();
    // Reached only when all went through. A refused range or a failed procedure leaves the flag
    // set, and the next ShowTrend asks again.
    RefreshNeeded = false;
    m_calculated = true;
}

void TAccountTrendDlg::SumExecute()
{
    TvqTrendDialog::SumExecute();
    // Read after the base has run, so the caption fits the new state and names what the next click
    // will do.
    const bool on = FSumShown;
    btnSum->setText(on ? QStringLiteral("取消合计") : QStringLiteral("合计"));
    btnSum->setToolTip(btnSum->text());
    btnSum->setFixedWidth(on ? 75 : 45);
}

} // namespace orvia::modules::cash
