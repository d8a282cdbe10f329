/*
 * Makes bills of one kind periodic and lists the periodic ones with the bills due from them, in
 * one window that switches between a settings and a list layout. Execute stores the connection,
 * kind and bill numbers the other methods rely on, so it comes before them. SaveSettings writes
 * one TAF329 row per bill and, when asked to show the list, turns the same window into the list.
 * There LoadPeriodicBills fills ViewDataSet, and RefreshSchedule fills the schedule for the chosen
 * bills or else the current row. GeneratePeriodBill records each bill it makes in TAF330, and
 * CancelPeriodicBill removes both kinds of row.
 */
#include "modules/sales-returns/service/TSeasonSetDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/sales-returns/service/TSeasonQueryDlg.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia::modules::sales_returns {

namespace {

// The most bills ToggleCheckAll ticks in one go. RefreshSchedule joins the chosen numbers into one
// procedure parameter, so this also bounds the text that a tick of the box can produce. ChooseBill
// does not apply it.
constexpr int MaxChosen = 500;
// Handed to TOperation::OfBill by saving, generating and cancelling alike, so the three changes
// are made under the same handle.
constexpr int SettingsHandle = 203;

} // namespace

// Builds both layouts at once, each in its own panel, and leaves it to setDialogMode to show one
// of them. No data is touched here, as the connection arrives only with Execute.
TSeasonSetDlg::TSeasonSetDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SeasonSetDlg"));
    setWindowTitle(QStringLiteral("周期单据显示窗"));
    ViewDataSet.SetName(QStringLiteral("ViewDataSet"));
    Schedule.SetName(QStringLiteral("RAF330"));
    auto* layout = new QVBoxLayout(ClientArea());
    // Settings.
    m_settingsPanel = new QWidget(ClientArea());
    auto* rows = new QFormLayout(m_settingsPanel);
    MeanType = new QComboBox(m_settingsPanel);
    MeanType->setObjectName(QStringLiteral("MeanType"));
    // The item data, not the caption, is what PeriodRange and setPeriodLayout compare and what is
    // stored in MeasType. QMeanType below has to carry the same codes, or its filter would find
    // nothing.
    MeanType->addItem(QStringLiteral("月"), QStringLiteral("3"));
    MeanType->addItem(QStringLiteral("季"), QStringLiteral("4"));
    MeanType->addItem(QStringLiteral("年"), QStringLiteral("5"));
    rows->addRow(QStringLiteral("周期类型:"), MeanType);
    StartMonth = new TDateEdit(m_settingsPanel);
    StartMonth->setObjectName(QStringLiteral("StartMonth"));
    EndMonth = new TDateEdit(m_settingsPanel);
    EndMonth->setObjectName(QStringLiteral("EndMonth"));
    for (TDateEdit* d : {StartMonth, EndMonth}) d->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // Quarters are held to 1 to 4 and years to 1900 to 9999 by the boxes themselves; PeriodRange
    // does no range check of its own beyond the validity and order of the resulting days.
    const auto spin = [this](const char* name, int min, int max) {
        auto* box = new QSpinBox(m_settingsPanel);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(min, max);
        return box;
    };
    StartYear = spin("StartYear", 1900, 9999);
    EndYear = spin("EndYear", 1900, 9999);
    StartSequen = spin("StartSequen", 1, 4);
    EndSequen = spin("EndSequen", 1, 4);
    // Month, year and quarter controls share one row per end of the period; setPeriodLayout shows
    // only those the period type needs.
    auto* start = new QHBoxLayout;
    start->addWidget(StartMonth);
    start->addWidget(StartYear);
    start->addWidget(StartSequen);
    auto* end = new QHBoxLayout;
    end->addWidget(EndMonth);
    end->addWidget(EndYear);
    end->addWidget(EndSequen);
    LStart = new QLabel(m_settingsPanel);
    LStart->setObjectName(QStringLiteral("LStart"));
    LEnd = new QLabel(m_settingsPanel);
    LEnd->setObjectName(QStringLiteral("LEnd"));
    rows->addRow(LStart, start);
    rows->addRow(LEnd, end);
    // Connected after the items were added, so filling the box does not call setPeriodLayout while
    // the labels are still missing. The first layout therefore has to be set by the direct call
    // that follows.
    connect(MeanType, &QComboBox::currentIndexChanged, this, [this] { setPeriodLayout(); });
    setPeriodLayout();
    layout->addWidget(m_settingsPanel);
    // List.
    m_listPanel = new QWidget(ClientArea());
    auto* list = new QVBoxLayout(m_listPanel);
    auto* strip = new QHBoxLayout;
    QMeanType = new QComboBox(m_listPanel);
    QMeanType->setObjectName(QStringLiteral("QMeanType"));
    QMeanType->addItem(QStringLiteral("全部"), QString());
    QMeanType->addItem(QStringLiteral("月"), QStringLiteral("3"));
    QMeanType->addItem(QStringLiteral("季"), QStringLiteral("4"));
    QMeanType->addItem(QStringLiteral("年"), QStringLiteral("5"));
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), m_listPanel);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    strip->addWidget(new QLabel(QStringLiteral("周期类型:"), m_listPanel));
    strip->addWidget(QMeanType);
    strip->addWidget(IfCheckAll);
    strip->addStretch();
    list->addLayout(strip);
    auto* grids = new QHBoxLayout;
    auto* masterSource = new TDataSource(this);
    masterSource->setDataSet(&ViewDataSet);
    GridMaster = new TDBGrid(m_listPanel);
    GridMaster->setObjectName(QStringLiteral("GridMaster"));
    GridMaster->SetDataSource(masterSource);
    auto* detailSource = new TDataSource(this);
    detailSource->setDataSet(&Schedule);
    GridDetail = new TDBGrid(m_listPanel);
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetDataSource(detailSource);
    grids->addWidget(GridMaster);
    grids->addWidget(GridDetail);
    list->addLayout(grids);
    layout->addWidget(m_listPanel);
    // A change of the type filter reads the list again from the database; nothing is filtered in
    // memory.
    connect(QMeanType, &QComboBox::currentIndexChanged, this, [this] { LoadPeriodicBills(); });
    connect(IfCheckAll, &QCheckBox::clicked, this, [this](bool on) { ToggleCheckAll(on); });
    // Moving in the list brings up the schedule of the new row, unless bills are ticked: then
    // RefreshSchedule goes by the ticked ones whatever row is current.
    m_scrollLink = ViewDataSet.AfterScroll.connect([this](TDataSet&) { RefreshSchedule(); });
    // Buttons.
    m_ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    // A refused save leaves the window open so that the entry can be corrected. With m_showList
    // set, a successful save leaves it open too, because SaveSettings has by then turned it into
    // the list.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_mode == ListMode) {
            setModalResult(mrOk);
            return;
        }
        if (SaveSettings() && !m_showList) setModalResult(mrOk);
    });
    m_query = AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询"));
    // Does nothing without a QueryDlg, and a query that is given up leaves the list as it was.
    connect(m_query, &QPushButton::clicked, this, [this] {
        if (QueryDlg && (runDialog ? runDialog(*QueryDlg) : QueryDlg->ShowModal()) == mrOk) LoadPeriodicBills();
    });
    m_cancelBill = AddButton(QStringLiteral("btnDelete"), QStringLiteral("取消"));
    connect(m_cancelBill, &QPushButton::clicked, this, [this] { CancelPeriodicBill(); });
    m_edit = AddButton(QStringLiteral("btnEdit"), QStringLiteral("修改"));
    connect(m_edit, &QPushButton::clicked, this, [this] { EditPeriodicBill(); });
    m_generate = AddButton(QStringLiteral("btnAppend"), QStringLiteral("生成"));
    connect(m_generate, &QPushButton::clicked, this, [this] { GeneratePeriodBill(); });
}

TSeasonSetDlg::~TSeasonSetDlg() = default;

// Shows the text through showNotice when that is set, so a caller that supplies it gets no message
// box.
void TSeasonSetDlg::notice(const QString& text)
{
    if (showNotice) showNotice(text);
    else MessageBox(this, text, GetPhrase(7008), MB_OK);
}

// "No" is the default button of the box, so pressing Enter without reading neither deletes a
// periodic bill nor ticks the first rows of a long list.
bool TSeasonSetDlg::ask(const QString& text)
{
    if (confirm) return confirm(text);
    return MessageBox(this, text, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Turns the controls of either layout into whole days, both ends included. Only the arguments of
// the given type are used; a type other than "3" or "4" is taken as years. An invalid day, or an
// end before the start, gives nullopt. A single period is valid, as its last day is not before its
// first.
std::optional<std::pair<QDate, QDate>> TSeasonSetDlg::PeriodRange(const QString& measType, QDate startMonth, QDate endMonth, int startYear,
                                                                   int startQuarter, int endYear, int endQuarter)
{
    QDate first, last;
    // The day typed within the month does not count. From and to 2024-02 give 2024-02-01 and, by
    // way of 2024-03-01 less one day, 2024-02-29, so the length of the month needs no table.
    if (measType == u"3") {
        first = QDate(startMonth.year(), startMonth.month(), 1);
        last = QDate(endMonth.year(), endMonth.month(), 1).addMonths(1).addDays(-1);
    } else if (measType == u"4") {
        // The start goes to the first month of its quarter, the end to the day before the next
        // quarter. Quarter 2 of 2024 adds 3 months and starts on 2024-04-01; quarter 4 adds 12
        // months, reaches 2025-01-01 and ends on 2024-12-31.
        first = QDate(startYear, 1, 1).addMonths(3 * startQuarter - 3);
        last = QDate(endYear, 1, 1).addMonths(3 * endQuarter).addDays(-1);
    } else {
        first = QDate(startYear, 1, 1);
        last = QDate(endYear, 12, 31);
    }
    if (!first.isValid() || !last.isValid() || last < first) return std::nullopt;
    return std::pair{first, last};
}

// Shows the controls of the chosen period type and names the two rows after it. Years are used by
// quarters as well, so the year boxes are hidden only for months. Hidden controls keep their
// values, and PeriodRange ignores them.
void TSeasonSetDlg::setPeriodLayout()
{
    const QString type = MeanType->currentData().toString();
    const bool months = type == u"3", quarters = type == u"4";
    StartMonth->setVisible(months);
    EndMonth->setVisible(months);
    StartYear->setVisible(!months);
    EndYear->setVisible(!months);
    StartSequen->setVisible(quarters);
    EndSequen->setVisible(quarters);
    const QString period = months ? QStringLiteral("年月") : quarters ? QStringLiteral("季度") : QStringLiteral("年");
    LStart->setText(QStringLiteral("起始%1:").arg(period));
    LEnd->setText(QStringLiteral("结束%1:").arg(period));
}

// Only switches what is visible and remembers the mode for the OK button; it loads nothing.
// Whoever switches to the list calls LoadPeriodicBills afterwards.
void TSeasonSetDlg::setDialogMode(int mode)
{
    m_mode = mode;
    const bool settings = mode == SettingsMode;
    m_settingsPanel->setVisible(settings);
    m_listPanel->setVisible(!settings);
    m_ok->setVisible(settings);
    for (QPushButton* b : {m_generate, m_edit, m_cancelBill, m_query}) b->setVisible(!settings);
    // In the list layout "取消" is the button that ends a bill's periodic state, so the window's own
    // closing button is named "退出" there to keep the two apart.
    btnCancel()->setText(settings ? QStringLiteral("取消") : QStringLiteral("退出"));
    resize(settings ? QSize(470, 300) : QSize(700, 450));
}

// Sets the state for one run, fills in the default period and then shows the window. runDialog,
// showNotice, QueryDlg and PopeWhere have to be set beforehand, because the list is loaded and the
// dialog run in here.
bool TSeasonSetDlg::Execute(TADOConnection& connection, const QString& kind, bool showList, int mode, const QStringList& billNos)
{
    m_connection = &connection;
    m_kind = kind;
    m_showList = showList;
    m_billNos = billNos;
    // The server's day is used, so the defaults do not depend on the clock of the workstation.
    const QDate today = GetServerDateTime(&connection).toQDateTime().date();
    // Start and end fall in the same month, which PeriodRange widens to that whole month. For
    // quarters the default is the first quarter of this year.
    StartMonth->setDate(QDate(today.year(), today.month(), 1));
    EndMonth->setDate(today);
    for (QSpinBox* y : {StartYear, EndYear}) y->setValue(today.year());
    for (QSpinBox* q : {StartSequen, EndSequen}) q->setValue(1);
    setPeriodLayout();
    setDialogMode(mode);
    if (mode == ListMode) LoadPeriodicBills();
    return (runDialog ? runDialog(*this) : ShowModal()) == mrOk;
}

// Checks first, then replaces the settings of the handed-in bills as one operation. Returns false
// without a box when there is no connection or no bill, and with one when a bill is already taken
// or the period is reversed. The check for taken bills covers them together, so one such bill
// refuses them all.
bool TSeasonSetDlg::SaveSettings()
{
    if (!m_connection || m_billNos.isEmpty()) return false;
    const bills::SqlArgs kind{{QStringLiteral("Kind"), Variant(m_kind)}};
    // A nested window edits a bill that has its TAF329 row already; this check would find that row
    // and refuse the edit.
    if (!m_nested) {
        // Neither periodic already nor made from a periodic bill.
        QStringList marks;
        bills::SqlArgs args = kind;
        for (int i = 0; i < m_billNos.size(); ++i) {
            marks << QStringLiteral(":N%1").arg(i);
            args.push_back({QStringLiteral("N%1").arg(i), Variant(m_billNos[i])});
        }
        // Each number is bound a second time under its own name. Two bills give ":N0,:N1" for the
        // settings and ":P0,:P1" for the bills made, and the arguments are added in the order in
        // which the markers stand in the statement.
        for (int i = 0; i < m_billNos.size(); ++i) args.push_back({QStringLiteral("P%1").arg(i), Variant(m_billNos[i])});
        QStringList particular;
        for (int i = 0; i < m_billNos.size(); ++i) particular << QStringLiteral(":P%1").arg(i);
        // The bills made are reached through the setting of the periodic bill they came from. The
        // join can count one setting several times, once per bill made from it; only whether the
        // count is above zero matters.
        auto taken = bills::openRows(*m_connection,
                                     QStringLiteral("SELECT COUNT(*) AS N FROM TAF329 S LEFT OUTER JOIN TAF330 G ON G.BlKindNo = S.BlKindNo AND "
                                                    "G.BlNo = S.BlNo WHERE S.BlKindNo = :Kind AND (S.BlNo IN (%1) OR G.ParticularBlNo IN (%2))")
                                         .arg(marks.join(u','), particular.join(u',')),
                                     args);
        if (taken->Fields(0).AsInteger() > 0) {
            notice(QStringLiteral("当前勾选记录已经存在周期记录,不能保存"));
            return false;
        }
    }
    const QString type = MeanType->currentData().toString();
    const auto range = PeriodRange(type, StartMonth->date(), EndMonth->date(), StartYear->value(), StartSequen->value(), EndYear->value(),
                                   EndSequen->value());
    if (!range) {
        notice(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        return false;
    }
    // Opened after both checks, so a refusal starts no operation. The commit stands behind the
    // loop and is reached only when the rows of all the bills have been written.
    TOperationScope scope(*m_connection, TOperation::OfBill(m_kind, SettingsHandle, m_billNos));
    // The chosen type and days go to each bill alike. For a bill without a setting the delete
    // finds nothing; for an edited one it clears the old row before the insert.
    for (const QString& no : m_billNos) {
        const bills::SqlArgs row{{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(no)},
                                 {QStringLiteral("Type"), Variant(type)},    {QStringLiteral("Start"), Variant(DateTime::fromQDate(range->first))},
                                 {QStringLiteral("End"), Variant(DateTime::fromQDate(range->second))}};
        // By kind and number: one setting per bill, changed in place.
        bills::execute(*m_connection, QStringLiteral("DELETE FROM TAF329 WHERE BlKindNo = :Kind AND BlNo = :No"),
                       {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(no)}});
        bills::execute(*m_connection,
                       QStringLiteral("INSERT INTO TAF329 (BlKindNo, BlNo, MeasType, StartDt, EndDt) VALUES (:Kind, :No, :Type, :Start, :End)"), row);
    }
    scope.commit();
    // The layout is switched before loading, so the bills just saved appear in the same window if
    // they meet the list's conditions.
    if (m_showList) {
        setDialogMode(ListMode);
        LoadPeriodicBills();
    }
    return true;
}

// Reads the periodic bills of the kind, narrowed by the type box and the query dialog, then drops
// chosen numbers that are no longer listed. Called on opening the list and after a save, edit,
// cancel, query or change of type.
void TSeasonSetDlg::LoadPeriodicBills()
{
    if (!m_connection) return;
    ViewDataSet.Close();
    ViewDataSet.SetConnection(m_connection);
    TSqlCondition c(QStringLiteral("SsC"));
    c.sql(QStringLiteral("BlKindNo = ")).value(Variant(m_kind));
    if (const QString type = QMeanType->currentData().toString(); !type.isEmpty()) c.sql(QStringLiteral(" AND MeasType = ")).value(Variant(type));
    // The settings carry no company, party or day to ask for, so the query is put to the bills
    // themselves in TBC003 through a subquery. Its condition goes in as literal text, since only
    // the parameters of c are bound below. PopeWhere is added within the same subquery and
    // therefore takes effect only with a QueryDlg; a blank one is skipped, as it would leave a
    // dangling AND.
    if (QueryDlg) {
        const TSqlCondition query = QueryDlg->GetCondition();
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC003 WHERE BlKindNo = ")).value(Variant(m_kind));
        c.sql(QStringLiteral(" AND ") + query.LiteralText());
        if (!PopeWhere.trimmed().isEmpty()) c.sql(QStringLiteral(" AND ") + PopeWhere);
        c.sql(QStringLiteral(")"));
    }
    ViewDataSet.SetCommandText(QStringLiteral("SELECT * FROM VAF329 WHERE ") + c.Text() + QStringLiteral(" ORDER BY BlNo"));
    c.Bind(ViewDataSet.Parameters());
    ViewDataSet.Open();
    if (TField* id = ViewDataSet.FindField(QStringLiteral("ID"))) id->SetVisible(false);
    if (TField* k = ViewDataSet.FindField(QStringLiteral("BlKindNo"))) k->SetVisible(false);
    // Locate moves the list's cursor with each number it looks for, which is why the list is put
    // back on its first row afterwards.
    m_chosen.erase(std::remove_if(m_chosen.begin(), m_chosen.end(), [this](const QString& no) { return !ViewDataSet.Locate(QStringLiteral("BlNo"), Variant(no)); }),
                   m_chosen.end());
    ViewDataSet.First();
    // Called outright because an empty list has to clear the schedule and disable the buttons as
    // well.
    RefreshSchedule();
}

// Runs RAF330 for the ticked bills or, with none ticked, for the current row, and sets the buttons
// by the result. With A1 and A2 ticked the list passed is "A1,A2"; with none ticked and the cursor
// on A3 it is "A3"; with an empty list it is "-1".
void TSeasonSetDlg::RefreshSchedule()
{
    if (!m_connection) return;
    QStringList numbers = m_chosen;
    if (numbers.isEmpty() && ViewDataSet.Active() && !ViewDataSet.IsEmpty())
        numbers << ViewDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    Schedule.Close();
    Schedule.SetConnection(m_connection);
    Schedule.SetProcedureName(QStringLiteral("RAF330"));
    // Fetches the parameters of the procedure, so it has to follow the connection and the name and
    // precede ParamByName.
    Schedule.Parameters().Refresh();
    Schedule.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(m_kind));
    Schedule.Parameters().ParamByName(QStringLiteral("@BlNoList")).SetValue(Variant(numbers.isEmpty() ? QStringLiteral("-1") : numbers.join(u',')));
    Schedule.Open();
    for (const char* hidden : {"BlKindNo", "StateNo", "ID"})
        if (TField* f = Schedule.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    if (TField* f = Schedule.FindField(QStringLiteral("OperationDt"))) {
        f->SetDisplayLabel(QStringLiteral("业务日期"));
        f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    }
    if (TField* f = Schedule.FindField(QStringLiteral("ParticularBlNo"))) f->SetDisplayLabel(QStringLiteral("周期单据号码"));
    if (TField* f = Schedule.FindField(QStringLiteral("StateName"))) f->SetDisplayLabel(QStringLiteral("状态"));
    // A single blank in ParticularBlNo marks a period that has no bill yet, so the text is
    // compared untrimmed. This looks at the row the schedule opens on; GeneratePeriodBill tests
    // the then current row again.
    const bool open = !Schedule.IsEmpty() && Schedule.FieldByName(QStringLiteral("ParticularBlNo")).AsString() == u" ";
    m_generate->setEnabled(open);
    const bool listed = ViewDataSet.Active() && !ViewDataSet.IsEmpty();
    m_edit->setEnabled(listed);
    m_cancelBill->setEnabled(listed);
}

// The number is removed before it is added, so ticking a bill twice does not list it twice.
void TSeasonSetDlg::ChooseBill(const QString& billNo, bool on)
{
    m_chosen.removeAll(billNo);
    if (on) m_chosen << billNo;
    RefreshSchedule();
}

// Starts from nothing, so single ticks made before are lost either way. 500 rows are taken without
// a question; 501 rows ask first, and a "no" takes none.
void TSeasonSetDlg::ToggleCheckAll(bool on)
{
    m_chosen.clear();
    if (on && ViewDataSet.Active()) {
        const int rows = ViewDataSet.RecordCount();
        bool take = rows <= MaxChosen;
        if (!take) take = ask(QStringLiteral("当前的记录数为%1，是否只勾选前%2条记录？").arg(rows).arg(MaxChosen));
        if (take) {
            // A clone is walked instead of the list, so the user's row stays current and the
            // schedule is not read again for each row passed.
            TDataSet all;
            all.Clone(ViewDataSet);
            for (all.First(); !all.Eof() && m_chosen.size() < MaxChosen; all.Next())
                m_chosen << all.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        }
    }
    // The box ends up showing what was really taken: after a "no", or with an empty list, it is
    // unticked again.
    if (IfCheckAll->isChecked() != !m_chosen.isEmpty()) {
        const QSignalBlocker quiet(IfCheckAll);
        IfCheckAll->setChecked(!m_chosen.isEmpty());
    }
    RefreshSchedule();
}

// Copies the periodic bill and records the copy against the period of the current schedule row.
// Returns an empty text when there is no row, the period has its bill already or the copy was
// given up.
QString TSeasonSetDlg::GeneratePeriodBill()
{
    if (!m_connection || !Schedule.Active() || Schedule.IsEmpty()) return {};
    if (Schedule.FieldByName(QStringLiteral("ParticularBlNo")).AsString() != u" ") return {};
    // Number and day are read before the copy runs, so the record is of the period the user
    // started from.
    const QString periodic = Schedule.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const Variant day = Schedule.FieldByName(QStringLiteral("OperationDt")).Value();
    // Only the default copy's number is trimmed here; a copyBill function has to return its number
    // without padding, or the comparison with the periodic bill would miss.
    const QString made = copyBill ? copyBill(m_kind, periodic) : CopyBillByCode(this, m_kind, periodic).toStringOr(QString()).trimmed();
    // A copy given up records nothing.
    if (made.isEmpty() || made == periodic) return {};
    TOperationScope scope(*m_connection, TOperation::OfBill(m_kind, SettingsHandle, {periodic}));
    // This record ties the new bill to its period, and it is also what makes SaveSettings refuse
    // to turn the new bill into a periodic one.
    bills::execute(*m_connection,
                   QStringLiteral("INSERT INTO TAF330 (BlKindNo, BlNo, OperationDt, ParticularBlNo) VALUES (:Kind, :No, :Day, :Made)"),
                   {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(periodic)}, {QStringLiteral("Day"), day},
                    {QStringLiteral("Made"), Variant(made)}});
    scope.commit();
    RefreshSchedule();
    return made;
}

// Removes the setting of the current list row, not of the ticked bills, after a question. Returns
// false when there is no row or the answer is no.
bool TSeasonSetDlg::CancelPeriodicBill()
{
    if (!m_connection || !ViewDataSet.Active() || ViewDataSet.IsEmpty()) return false;
    if (!ask(QStringLiteral("你确定要删除当前周期单据吗？"))) return false;
    const QString no = ViewDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(no)}};
    // By kind and number; the bills made from it stay.
    TOperationScope scope(*m_connection, TOperation::OfBill(m_kind, SettingsHandle, {no}));
    // The records of the bills made go together with the setting. Afterwards those bills count as
    // ordinary ones, and SaveSettings would accept them.
    bills::execute(*m_connection, QStringLiteral("DELETE FROM TAF330 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    bills::execute(*m_connection, QStringLiteral("DELETE FROM TAF329 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    scope.commit();
    m_chosen.removeAll(no);
    LoadPeriodicBills();
    return true;
}

// Opens a second window in its settings layout for the current row and reads the list again if it
// was saved. Execute fills that window with its default period, so the settings are entered anew
// rather than loaded from TAF329.
bool TSeasonSetDlg::EditPeriodicBill()
{
    if (!m_connection || !ViewDataSet.Active() || ViewDataSet.IsEmpty()) return false;
    TSeasonSetDlg nested(nullptr);
    nested.setDataModule(DataModule());
    nested.Initialize();
    // Has to be set before Execute, as SaveSettings would otherwise refuse the bill for being
    // periodic already.
    nested.m_nested = true;
    nested.runDialog = runDialog;
    nested.showNotice = showNotice;
    // With showList false the nested window closes on a successful save instead of becoming a
    // second list.
    const bool saved = nested.Execute(*m_connection, m_kind, false, SettingsMode,
                                      {ViewDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()});
    if (saved) LoadPeriodicBills();
    return saved;
}

} // namespace orvia::modules::sales_returns
