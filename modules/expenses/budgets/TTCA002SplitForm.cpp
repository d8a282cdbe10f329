/*
 * Shows a budget as a grid of subjects by months and lets the user spread its amounts over the
 * months. Load or LoadForBrowse reads the budget and fill rebuilds the grid with the month lists
 * beside it; the tools then change cell texts, and nothing is stored until Save sends the visible
 * months to the rule. Cancelling a split goes to the server directly. Both Save and cancelling end
 * in a fresh Load, which drops marks and unsaved amounts. Most actions return a text for the user,
 * where empty means done or called off.
 */
#include "modules/expenses/budgets/TTCA002SplitForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/budgets/TTCA002Rule.h"
#include "modules/expenses/budgets/split/SplitMonths.h"
#include "modules/expenses/budgets/split/TTCA002AutoSplitDlg.h"
#include "modules/expenses/budgets/split/TTCA002CloseSumDlg.h"
#include "modules/expenses/budgets/split/TTCA002_CancelSplitDlg.h"
#include "modules/expenses/budgets/split/TTCA002_SetSplitYMForm.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

using expenses::moneyOf;
using expenses::textOf;

// Column 0 holds the subject and column 1 its amount, so month i of m_months stands in column 2 +
// i. Code that turns a column into a month, or back, relies on this.
constexpr int FirstMonthColumn = 2;
const QColor ClosedColour(0xEF, 0xEF, 0xEF), UsedColour(0xE7, 0xEE, 0xF8), MarkedColour(0xC0, 0xDC, 0xC0);

QString shortCaption(const QDate& month) { return MonthShortCaption(month); }
QString longCaption(const QDate& month) { return MonthLongCaption(month); }
QDate firstOf(const QDate& day) { return FirstOfMonth(day); }

QString captionsOf(const QList<QDate>& months)
{
    QStringList out;
    for (const QDate& m : months) out << longCaption(m);
    return out.join(u',');
}

// A missing item or a text that is no number counts as zero, so a cell left blank is sent as 0 and
// does not stop a save.
Currency cellAmount(const QTableWidgetItem* item)
{
    const auto v = item ? Currency::parse(item->text().trimmed()) : std::nullopt;
    return v ? *v : Currency();
}

} // namespace

TTCA002SplitForm::TTCA002SplitForm(TTCA002Rule& rule, TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_rule(rule), m_connection(connection)
{
    setObjectName(QStringLiteral("TCA002SplitForm"));
    setWindowTitle(QStringLiteral("预算分解窗"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    m_head = new QLabel(ClientArea());
    m_head->setObjectName(QStringLiteral("labHead"));
    top->addWidget(m_head, 1);
    // New month budgets are executable; the boxes only say so.
    for (const auto& [caption, on] : {std::pair{"可执行", true}, {"不可执行", false}}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), ClientArea());
        box->setChecked(on);
        box->setEnabled(false);
        top->addWidget(box);
    }
    column->addLayout(top);
    m_grid = new QTableWidget(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    column->addWidget(m_grid, 1);
    auto* legend = new QLabel(QStringLiteral("<span style='color:#C0C0C0'>■</span> 月预算已关闭（不能编辑、取消分解）&nbsp;&nbsp;"
                                             "<span style='color:#87CEEB'>■</span> 月预算已报销或付款（不能取消分解）"),
                              ClientArea());
    legend->setObjectName(QStringLiteral("labLegend"));
    column->addWidget(legend);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicks on the two leading headers are ignored; they would give a negative month index.
        if (column >= FirstMonthColumn && column - FirstMonthColumn < int(m_months.size())) ToggleMark(m_months[size_t(column - FirstMonthColumn)]);
    });
    // Only what the user types is checked at once; what the tools write waits for the save.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this] {
        const QModelIndex at = m_grid->currentIndex();
        if (const QString refusal = at.isValid() ? CheckTypedCell(at.row(), at.column()) : QString(); !refusal.isEmpty())
            MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    // The actions return an empty text both on success and when their dialog was cancelled;
    // neither shows a message.
    auto guardedMessage = [this](const QString& message) {
        if (!message.isEmpty()) MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    connect(AddButton(QStringLiteral("btnSetSplitYearMonth"), QStringLiteral("选择月份")), &QPushButton::clicked, this, [this] { ChooseMonths(); });
    connect(AddButton(QStringLiteral("btnAutoSplit"), QStringLiteral("自动分解")), &QPushButton::clicked, this,
            [this, guardedMessage] { guardedMessage(RunAutoSplit()); });
    connect(AddButton(QStringLiteral("btnDelMonth"), QStringLiteral("取消分解")), &QPushButton::clicked, this,
            [this, guardedMessage] { guardedMessage(RunCancelSplit()); });
    connect(AddButton(QStringLiteral("btnAddCloseSum"), QStringLiteral("继承结余金额")), &QPushButton::clicked, this,
            [this, guardedMessage] { guardedMessage(AddCloseSum()); });
    connect(AddButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新")), &QPushButton::clicked, this, [this] {
        if (!m_budget.isEmpty()) Load(m_budget);
    });
    connect(AddButton(QStringLiteral("btnSave"), QStringLiteral("保存")), &QPushButton::clicked, this, [this, guardedMessage] {
        if (const QString refusal = Save(); !refusal.isEmpty()) return guardedMessage(refusal);
        // Any answer other than yes ends the dialog with mrOk; yes leaves it open on the grid that
        // Save has just reloaded.
        if (MessageBox(this, QStringLiteral("保存成功！您是否继续进行预算分解？"), QStringLiteral("消息"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            setModalResult(mrOk);
    });
    btnCancel()->setText(QStringLiteral("退出"));
    resize(900, 520);
}

// Lists the first day of each month the period touches: 15 January to 10 March gives 1 January, 1
// February and 1 March. An invalid date, or an end before the first month begins, gives an empty
// list.
std::vector<QDate> TTCA002SplitForm::SplitMonths(const QDate& from, const QDate& to)
{
    std::vector<QDate> out;
    if (!from.isValid() || !to.isValid()) return out;
    for (QDate month = firstOf(from); month <= to; month = month.addMonths(1)) out.push_back(month);
    return out;
}

// Works out one cell. Way 1 spreads the adjusted budget evenly over the months, way 2 spreads what
// is not split yet over the unsplit months, way 3 takes a factor of the adjusted budget and way 4
// a factor of the rest. With budget 1000, adjustment 200, split 300, closing 50 included and 4
// unsplit months, the rest is 950 and way 2 gives 237.5, cut to 237.
std::optional<Currency> TTCA002SplitForm::MonthAmount(int way, const Currency& budget, const Currency& adjusted, const Currency& split,
                                                      int months, int unsplit, const Currency& closing, bool include, const Currency& factor)
{
    const Currency rest = budget + adjusted - split + (include ? closing : Currency());
    Currency amount;
    if (way == 1) {
        // Way 1 without months is the one case with no result; way 2 without unsplit months gives
        // zero.
        if (months <= 0) return std::nullopt;
        amount = (budget + adjusted) / Currency::fromInt(months);
    } else if (way == 2) {
        if (unsplit > 0) amount = rest / Currency::fromInt(unsplit);
    } else if (way == 3) {
        amount = (budget + adjusted) * factor;
    } else if (way == 4) {
        amount = rest * factor;
    }
    // When more was split than budgeted the rest is negative; the ways built on it then give zero,
    // not a negative month.
    if ((way == 2 || way == 4) && amount < Currency()) amount = Currency();
    // Whole currency units, cut toward zero; what is left stays unsplit.
    return Currency::fromScaled(amount.scaled() / Currency::Scale * Currency::Scale);
}

// Tests whether the budget may be split before anything on screen changes, so a refused budget
// leaves the grid as it was. Type 2 is a month budget, which cannot be divided further.
QString TTCA002SplitForm::Load(const QString& budgetNo)
{
    auto head = bills::openRows(m_connection,
                                QStringLiteral("SELECT AreaCourseTypeNo, IfAdmissPerform, BlProcStateNo, BlActStateNo, BudgetStartDt, BudgetCloseDt, IfRepeatUsed "
                                               "FROM TCA002 WHERE BlNo = :B"),
                                {{QStringLiteral("B"), Variant(budgetNo)}});
    if (head->IsEmpty()) return QStringLiteral("预算单%1不存在！").arg(budgetNo);
    if (textOf(*head, "AreaCourseTypeNo") == u"2") return QStringLiteral("不能对月预算单进行分解！");
    if (head->FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return QStringLiteral("只能对不可执行的预算单进行分解！");
    if (textOf(*head, "BlProcStateNo").toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单进行分解！");
    if (textOf(*head, "BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0) return QStringLiteral("只能对未关闭的预算单进行分解！");
    fill(budgetNo, *head);
    return {};
}

// Skips the state tests of Load, so a closed budget can be looked at too. False means there is no
// such budget, and the form is then unchanged.
bool TTCA002SplitForm::LoadForBrowse(const QString& budgetNo)
{
    auto head = bills::openRows(m_connection, QStringLiteral("SELECT BudgetStartDt, BudgetCloseDt, IfRepeatUsed FROM TCA002 WHERE BlNo = :B"),
                                {{QStringLiteral("B"), Variant(budgetNo)}});
    if (head->IsEmpty()) return false;
    // Browsing shows the split as it stands: nothing is typed, generated, cancelled or saved here.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const char* name : {"btnSetSplitYearMonth", "btnAutoSplit", "btnDelMonth", "btnAddCloseSum", "btnSave"})
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name))) button->hide();
    btnCancel()->hide();
    fill(budgetNo, *head);
    return true;
}

// Rebuilds the whole window from the database. The head row must carry the period dates and the
// reuse flag, which both callers select. The subject, sum and adjustment lists get one entry per
// grid row in the same order, so a row number indexes each of them.
void TTCA002SplitForm::fill(const QString& budgetNo, TDataSet& head)
{
    m_budget = budgetNo;
    auto view = bills::openRows(m_connection, QStringLiteral("SELECT BudgetKindName, BlNo, DeptNm, AreaCourseTypeName FROM VCA002 WHERE BlNo = :B"),
                                {{QStringLiteral("B"), Variant(budgetNo)}});
    if (!view->IsEmpty())
        m_head->setText(QStringLiteral("预算种类:%1    父预算单号:%2    预算部门:%3    预算类型:%4")
                            .arg(textOf(*view, "BudgetKindName"), textOf(*view, "BlNo"), textOf(*view, "DeptNm"), textOf(*view, "AreaCourseTypeName")));
    m_reusable = head.FieldByName(QStringLiteral("IfRepeatUsed")).AsBoolean();
    m_monthBudgets.clear();
    m_months = SplitMonths(head.FieldByName(QStringLiteral("BudgetStartDt")).AsDateTime().toQDateTime().date(),
                           head.FieldByName(QStringLiteral("BudgetCloseDt")).AsDateTime().toQDateTime().date());
    MarkedMonths.clear();
    m_closed.clear();
    m_used.clear();
    m_split.clear();
    const bills::SqlArgs of{{QStringLiteral("B"), Variant(budgetNo)}};
    // Adjustments count only when their bill is in state REA and they shift money to this budget
    // and subject; with none the sum is 0. The outer join keeps a line whose subject has no row in
    // TAC001.
    auto lines = bills::openRows(m_connection,
                                 QStringLiteral("SELECT L.BudgetSubjectNo, S.ChargeSubjectName, L.BudgetSum, "
                                                "(SELECT COALESCE(SUM(A.AdjSum), 0) FROM TCA011 A INNER JOIN TCA010 H ON H.BlNo = A.BlNo "
                                                "WHERE H.BlProcStateNo = 'REA' AND A.ShiftToBN = L.BlNo AND A.PayOutChargeSubjectNo = L.BudgetSubjectNo) AS Adjusted "
                                                "FROM TCA003 L LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo WHERE L.BlNo = :B ORDER BY L.RowNo"),
                                 of);
    m_subjects.clear();
    m_budgetSums.clear();
    m_adjusted.clear();
    m_grid->clear();
    m_grid->setRowCount(int(lines->RecordCount()));
    m_grid->setColumnCount(FirstMonthColumn + int(m_months.size()));
    QStringList titles{QStringLiteral("支出科目"), QStringLiteral("预算金额")};
    for (const QDate& m : m_months) titles << shortCaption(m);
    m_grid->setHorizontalHeaderLabels(titles);
    int row = 0;
    for (lines->First(); !lines->Eof(); lines->Next(), ++row) {
        m_subjects << textOf(*lines, "BudgetSubjectNo");
        m_budgetSums.push_back(moneyOf(*lines, "BudgetSum"));
        m_adjusted.push_back(moneyOf(*lines, "Adjusted"));
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            // Column 1 shows budget plus adjustments, so 1000 with 200 shifted in reads 1200.
            // Month cells start at "0" and are overwritten below where a month budget has a line.
            auto* item = new QTableWidgetItem(c == 0 ? textOf(*lines, "ChargeSubjectName")
                                              : c == 1 ? (m_budgetSums.back() + m_adjusted.back()).toString()
                                                       : QStringLiteral("0"));
            if (c < FirstMonthColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(row, c, item);
        }
    }
    // A month budget is a row whose parent is this budget and which has a month date. Uses adds
    // its claims and payments; one of either is enough to lock the month against cancelling.
    auto months = bills::openRows(m_connection,
                                  QStringLiteral("SELECT M.BlNo, M.TimeTypeBudgetDt, M.BlActStateNo, "
                                                 "(SELECT COUNT(*) FROM TCA004 C WHERE C.BudgetBlNo = M.BlNo) + "
                                                 "(SELECT COUNT(*) FROM TCB002 P WHERE P.BudgetBlNo = M.BlNo) AS Uses "
                                                 "FROM TCA002 M WHERE M.ParentBudgetNo = :B AND M.TimeTypeBudgetDt IS NOT NULL"),
                                  of);
    for (months->First(); !months->Eof(); months->Next()) {
        // Dates are brought to the first of the month because the months are compared by exact
        // date.
        const QDate month = firstOf(months->FieldByName(QStringLiteral("TimeTypeBudgetDt")).AsDateTime().toQDateTime().date());
        m_split << month;
        m_monthBudgets[month] = textOf(*months, "BlNo");
        if (textOf(*months, "BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0) m_closed << month;
        if (months->FieldByName(QStringLiteral("Uses")).AsInteger() > 0) m_used << month;
    }
    auto cells = bills::openRows(m_connection,
                                 QStringLiteral("SELECT M.TimeTypeBudgetDt, L.BudgetSubjectNo, L.BudgetSum FROM TCA003 L INNER JOIN TCA002 M ON M.BlNo = L.BlNo "
                                                "WHERE M.ParentBudgetNo = :B AND M.TimeTypeBudgetDt IS NOT NULL"),
                                 of);
    for (cells->First(); !cells->Eof(); cells->Next()) {
        const int column = columnOf(firstOf(cells->FieldByName(QStringLiteral("TimeTypeBudgetDt")).AsDateTime().toQDateTime().date()));
        const QString subject = textOf(*cells, "BudgetSubjectNo");
        int r = -1;
        for (int i = 0; i < m_subjects.size() && r < 0; ++i)
            if (m_subjects[i].compare(subject, Qt::CaseInsensitive) == 0) r = i;
        // Amounts of a month outside the period, or of a subject the budget has no line for, have
        // no cell and are passed over.
        if (column >= 0 && r >= 0) m_grid->item(r, column)->setText(moneyOf(*cells, "BudgetSum").toString());
    }
    // Without a split yet every month of the period is offered.
    for (size_t i = 0; i < m_months.size(); ++i)
        m_grid->setColumnHidden(FirstMonthColumn + int(i), !m_split.isEmpty() && !m_split.contains(m_months[i]));
    paint();
}

int TTCA002SplitForm::columnOf(const QDate& month) const
{
    for (size_t i = 0; i < m_months.size(); ++i)
        if (m_months[i] == month) return FirstMonthColumn + int(i);
    return -1;
}

// Colours follow a fixed precedence: marked, then closed, then used. A closed month that is marked
// therefore looks marked, but its cells stay locked because the flag depends on closing alone.
void TTCA002SplitForm::paint()
{
    for (size_t i = 0; i < m_months.size(); ++i) {
        const QDate month = m_months[i];
        const int column = FirstMonthColumn + int(i);
        const bool marked = MarkedMonths.contains(month), closed = m_closed.contains(month), used = m_used.contains(month);
        if (QTableWidgetItem* title = m_grid->horizontalHeaderItem(column)) title->setText((marked ? QStringLiteral("☑") : QString()) + shortCaption(month));
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            QTableWidgetItem* item = m_grid->item(r, column);
            item->setBackground(marked ? MarkedColour : closed ? ClosedColour : used ? UsedColour : QColor(Qt::white));
            item->setFlags(closed ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
        }
    }
}

// Any month can be marked, closed ones included; the tools that cannot work on a closed month test
// for it themselves.
void TTCA002SplitForm::ToggleMark(const QDate& month)
{
    if (MarkedMonths.contains(month)) MarkedMonths.removeAll(month);
    else MarkedMonths << month;
    paint();
}

int TTCA002SplitForm::VisibleMonthCount() const
{
    int shown = 0;
    for (size_t i = 0; i < m_months.size(); ++i) shown += m_grid->isColumnHidden(FirstMonthColumn + int(i)) ? 0 : 1;
    return shown;
}

QString TTCA002SplitForm::RunAutoSplit()
{
    if (MarkedMonths.isEmpty()) return QStringLiteral("请勾选需要自动分解的月份！");
    QList<QDate> closed;
    for (const QDate& m : MarkedMonths)
        if (m_closed.contains(m)) closed << m;
    if (!closed.isEmpty()) return captionsOf(closed) + QStringLiteral("\r\n已关闭，不能执行当前操作！");
    TTCA002AutoSplitDlg dialog(this);
    dialog.Months = MarkedMonths;
    dialog.ShowFirstPage();
    // A handler set from outside answers in place of the modal dialog. Calling it off returns an
    // empty text, so no message appears.
    if ((runAutoSplitDialog ? runAutoSplitDialog(dialog) : dialog.ShowModal()) != mrOk) return {};
    return AutoSplit(dialog.ChosenWay(), dialog.IncludeClosed(), dialog.Factors());
}

// Fills the chosen months with amounts reckoned from the server's figures, in the grid only. The
// tests of RunAutoSplit are repeated so that a direct call is held to them too.
QString TTCA002SplitForm::AutoSplit(int way, bool includeClosed, const QList<std::pair<QDate, Currency>>& factors)
{
    if (MarkedMonths.isEmpty()) return QStringLiteral("请勾选需要自动分解的月份！");
    QList<QDate> closed;
    for (const QDate& m : MarkedMonths)
        if (m_closed.contains(m)) closed << m;
    if (!closed.isEmpty()) return captionsOf(closed) + QStringLiteral("\r\n已关闭，不能执行当前操作！");
    QList<QDate> months;
    // When the dialog gives factors, their months are the ones filled, in the same order;
    // otherwise the marked months are.
    if (!factors.isEmpty())
        for (const auto& [month, factor] : factors) months << month;
    else months = MarkedMonths;
    // What the server counts: the period's months, those not split yet, and per subject what was budgeted, split and left by closed months.
    TADOStoredProc proc;
    proc.SetConnection(&m_connection);
    proc.SetProcedureName(QStringLiteral("RCA002_GetBudgetSpliter"));
    proc.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(m_budget);
    // Both counts are output parameters: they are set to 0 here and read after Open.
    proc.Parameters().ParamByName(QStringLiteral("@aMonthCount")).SetValue(Variant(0));
    proc.Parameters().ParamByName(QStringLiteral("@aUnSpliterMonthCount")).SetValue(Variant(0));
    proc.Open();
    const int count = int(proc.Parameters().ParamByName(QStringLiteral("@aMonthCount")).Value.toInt64());
    const int unsplit = int(proc.Parameters().ParamByName(QStringLiteral("@aUnSpliterMonthCount")).Value.toInt64());
    struct Figures {
        Currency budget, adjusted, split, closing;
    };
    QMap<QString, Figures> bySubject;
    // Keys are lower case because subject numbers are matched without regard to case. A subject
    // the procedure does not return gets zero figures and so zero amounts.
    for (proc.First(); !proc.Eof(); proc.Next())
        bySubject[textOf(proc, "BudgetSubjectNo").toLower()] = {moneyOf(proc, "BudgetSum"), moneyOf(proc, "AdjSum"), moneyOf(proc, "MonthBudgetSum"),
                                                                moneyOf(proc, "CloseSum")};
    // The amounts are worked out in full before the first cell is written, so a refusal halfway
    // leaves the grid untouched.
    std::vector<std::vector<Currency>> amounts;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const Figures f = bySubject.value(m_subjects[r].toLower());
        std::vector<Currency> row;
        for (int i = 0; i < months.size(); ++i) {
            const Currency factor = factors.size() == months.size() ? factors[i].second : Currency();
            const auto amount = MonthAmount(way, f.budget, f.adjusted, f.split, count, unsplit, f.closing, includeClosed, factor);
            // Nothing is written when there is no month to divide by.
            if (!amount) return QStringLiteral("没有可分解的月份，不能自动分解！");
            row.push_back(*amount);
        }
        amounts.push_back(std::move(row));
    }
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int i = 0; i < months.size(); ++i)
            if (const int column = columnOf(months[i]); column >= 0) m_grid->item(r, column)->setText(amounts[size_t(r)][size_t(i)].toString());
    return {};
}

void TTCA002SplitForm::ChooseMonths()
{
    if (m_budget.isEmpty()) return;
    TTCA002_SetSplitYMForm chooser(m_connection, this);
    chooser.BudgetNo = m_budget;
    QDate start, close;
    chooser.ReadBudgetPeriod(start, close);
    chooser.ListPeriodMonths(close, start);
    chooser.ShowBudgetPeriod(close, start);
    // The boxes start out as the grid stands: ticked where the month's column is visible.
    for (QCheckBox* box : chooser.Boxes())
        if (const int column = columnOf(TTCA002_SetSplitYMForm::MonthOf(*box)); column >= 0) box->setChecked(!m_grid->isColumnHidden(column));
    if ((runMonthChooser ? runMonthChooser(chooser) : chooser.ShowModal()) != mrOk) return;
    for (QCheckBox* box : chooser.Boxes()) {
        const QDate month = TTCA002_SetSplitYMForm::MonthOf(*box);
        const int column = columnOf(month);
        if (column < 0) continue;
        // Hiding a column keeps its amounts in the grid, so they reappear when the month is chosen
        // again, but Save leaves hidden months out. The mark is removed too, or the tools would
        // still work on a month nobody sees.
        m_grid->setColumnHidden(column, !box->isChecked());
        if (!box->isChecked()) MarkedMonths.removeAll(month);
    }
    paint();
}

// Carries what closed months left over into one marked open month. It needs a budget whose
// balances may be reused, at least one closed month and exactly one mark; the tests run in that
// order and the first that fails gives the message.
QString TTCA002SplitForm::AddCloseSum()
{
    if (!m_reusable) return QStringLiteral("被分解预算的关闭结余金额不可重用,不能进行当前操作！");
    if (m_closed.isEmpty()) return QStringLiteral("被分解预算尚无已关闭的分解预算,不能进行当前操作！");
    if (MarkedMonths.isEmpty()) return QStringLiteral("请勾选结余金额的继承月份！");
    if (MarkedMonths.size() > 1) return QStringLiteral("只能勾选一个继承月份！");
    const QDate target = MarkedMonths.first();
    if (m_closed.contains(target)) return QStringLiteral("已关闭的预算不能继承关闭结余金额！");
    QList<QDate> closed;
    QStringList numbers;
    for (const QDate& m : m_months)
        if (m_closed.contains(m) && !m_monthBudgets.value(m).isEmpty()) {
            closed << m;
            numbers << m_monthBudgets.value(m);
        }
    // What each closed month budget holds and used per subject, as the checks read it.
    TADOStoredProc proc;
    proc.SetConnection(&m_connection);
    proc.SetProcedureName(QStringLiteral("RCA002_GetBudgetDetail"));
    proc.Parameters().ParamByName(QStringLiteral("@BlNos")).SetValue(numbers.join(u','));
    proc.Open();
    QMap<QString, Currency> left; // "budget|subject"
    for (proc.First(); !proc.Eof(); proc.Next()) {
        const Currency rest = moneyOf(proc, "BudgetSum") - moneyOf(proc, "DoSum");
        // Only positive balances are kept: 500 budgeted and 380 used leaves 120, while an
        // overspent subject is absent from the map and reads as zero below.
        if (rest > Currency()) left[textOf(proc, "BlNo") + u'|' + textOf(proc, "BudgetSubjectNo").toLower()] = rest;
    }
    std::vector<TTCA002CloseSumDlg::Row> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        TTCA002CloseSumDlg::Row row{m_subjects[r], m_grid->item(r, 0)->text(), {}};
        // The balances follow the order of the closed months, which is also the order Fill gets
        // them in.
        for (const QDate& m : closed) row.balances.push_back(left.value(m_monthBudgets.value(m) + u'|' + m_subjects[r].toLower()));
        rows.push_back(std::move(row));
    }
    TTCA002CloseSumDlg window(this);
    window.Fill(closed, rows);
    if ((runBalanceWindow ? runBalanceWindow(window) : window.ShowModal()) != mrOk) return {};
    const int column = columnOf(target);
    for (int r = 0; r < m_grid->rowCount() && column >= 0; ++r)
        m_grid->item(r, column)->setText((cellAmount(m_grid->item(r, column)) + window.Selected(r)).toString());
    return {};
}

// Sends the whole month column and not just the typed cell, so the server can judge the month with
// its other subjects. Column 3 is month index 1; the two leading columns give a negative index and
// are not checked. A refused amount stays in the cell.
QString TTCA002SplitForm::CheckTypedCell(int row, int column)
{
    const int month = column - FirstMonthColumn;
    if (m_budget.isEmpty() || month < 0 || month >= int(m_months.size()) || row < 0 || row >= m_grid->rowCount()) return {};
    QStringList cells;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        cells << m_months[size_t(month)].toString(Qt::ISODate) + u'|' + m_subjects[r] + u'=' + cellAmount(m_grid->item(r, column)).toString();
    try {
        return m_rule.CheckSplit(m_budget, cells.join(u';'));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Sends each visible cell, zeros included, in the form "2024-03-01|subject=amount" joined by ";".
// When the rule raises, its text is returned and the grid keeps what was typed.
QString TTCA002SplitForm::Save()
{
    QStringList cells;
    for (size_t i = 0; i < m_months.size(); ++i) {
        const int column = FirstMonthColumn + int(i);
        if (m_grid->isColumnHidden(column)) continue;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            cells << m_months[i].toString(Qt::ISODate) + u'|' + m_subjects[r] + u'=' + cellAmount(m_grid->item(r, column)).toString();
    }
    try {
        m_rule.SaveSplit(m_budget, cells.join(u';'));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Set before the reload and not reset here, so it tells that something was stored while the
    // window was open. The reload also brings in the month budgets just made.
    Saved = true;
    Load(m_budget);
    return {};
}

// Refuses at once when a marked month is closed or used; otherwise the dialog lets the user settle
// the months, starting from the marks.
QString TTCA002SplitForm::RunCancelSplit()
{
    if (VisibleMonthCount() == 0 || m_split.isEmpty()) return QStringLiteral("尚无分解预算，不能执行取消分解操作！");
    QList<QDate> locked, shown;
    for (const QDate& m : MarkedMonths)
        if (m_closed.contains(m) || m_used.contains(m)) locked << m;
    if (!locked.isEmpty()) return captionsOf(locked) + QStringLiteral("\r\n已关闭或已报销、付款，不能被取消分解！");
    // The list is reused with a wider meaning: first the marked months that are locked, now all
    // closed or used ones, which the dialog must know. A month that is both stands in it twice.
    locked = m_closed + m_used;
    for (const QDate& m : m_months)
        if (!m_grid->isColumnHidden(columnOf(m))) shown << m;
    TTCA002_CancelSplitDlg dialog(this);
    dialog.Fill(shown, MarkedMonths, locked);
    if ((runCancelDialog ? runCancelDialog(dialog) : dialog.ShowModal()) != mrOk) return {};
    const QList<QDate> chosen = dialog.ChosenMonths();
    return chosen.isEmpty() ? QString() : cancelMonths(chosen);
}

// Cancels the marked months without a dialog, and what the server says of them is the answer.
QString TTCA002SplitForm::CancelMarked()
{
    if (m_split.isEmpty()) return QStringLiteral("尚无分解预算，不能执行取消分解操作！");
    if (MarkedMonths.isEmpty()) return QStringLiteral("请勾选需要取消分解的月份！");
    return cancelMonths(MarkedMonths);
}

// Common end of both ways to cancel. The grid is read again even when nothing was removed, so
// unsaved amounts are lost either way; if the call raises, the method returns before that and they
// stay.
QString TTCA002SplitForm::cancelMonths(const QList<QDate>& chosen)
{
    QStringList months;
    for (const QDate& m : chosen) months << m.toString(Qt::ISODate);
    QString answer;
    int done = 0;
    try {
        answer = m_rule.CancelSplit(m_budget, months, &done);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // A partial result counts as a change: with three months sent and one removed, done is 1,
    // Saved is set and the answer tells of the others.
    if (done > 0) Saved = true;
    Load(m_budget);
    return answer;
}

} // namespace orvia::modules::budgets
