#include "modules/expenses/budgets/TTCA002SplitForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/budgets/TTCA002Rule.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

using expenses::moneyOf;
using expenses::textOf;

constexpr int FirstMonthColumn = 2;
const QColor ClosedColour(0xEF, 0xEF, 0xEF), UsedColour(0xE7, 0xEE, 0xF8), MarkedColour(0xC0, 0xDC, 0xC0);

QString shortCaption(const QDate& month) { return QStringLiteral("%1年%2月").arg(month.year() % 100, 2, 10, QLatin1Char('0')).arg(month.month()); }
QString longCaption(const QDate& month) { return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month()); }
QDate firstOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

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
    m_grid = new QTableWidget(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    (new QVBoxLayout(ClientArea()))->addWidget(m_grid);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= FirstMonthColumn && column - FirstMonthColumn < int(m_months.size())) ToggleMark(m_months[size_t(column - FirstMonthColumn)]);
    });
    auto guardedMessage = [this](const QString& message) {
        if (!message.isEmpty()) MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    connect(AddButton(QStringLiteral("btnSave"), QStringLiteral("保存")), &QPushButton::clicked, this, [this, guardedMessage] {
        const QString refusal = Save();
        guardedMessage(refusal.isEmpty() ? QStringLiteral("保存成功！") : refusal);
    });
    connect(AddButton(QStringLiteral("btnDelMonth"), QStringLiteral("取消分解")), &QPushButton::clicked, this,
            [this, guardedMessage] { guardedMessage(CancelMarked()); });
    connect(AddButton(QStringLiteral("btnAutoSplit"), QStringLiteral("自动分解")), &QPushButton::clicked, this,
            [this, guardedMessage] { guardedMessage(AutoSplit(1)); });
    resize(900, 520);
}

std::vector<QDate> TTCA002SplitForm::SplitMonths(const QDate& from, const QDate& to)
{
    std::vector<QDate> out;
    if (!from.isValid() || !to.isValid()) return out;
    for (QDate month = firstOf(from); month <= to; month = month.addMonths(1)) out.push_back(month);
    return out;
}

std::optional<Currency> TTCA002SplitForm::MonthAmount(int way, const Currency& budget, const Currency& adjusted, const Currency& split,
                                                      int months, int unsplit)
{
    Currency amount;
    if (way == 1) {
        if (months <= 0) return std::nullopt;
        amount = (budget + adjusted) / Currency::fromInt(months);
    } else if (way == 2) {
        if (unsplit <= 0) return std::nullopt;
        amount = (budget + adjusted - split) / Currency::fromInt(unsplit);
        if (amount < Currency()) amount = Currency();
    }
    // Whole currency units, cut toward zero; what is left stays unsplit.
    return Currency::fromScaled(amount.scaled() / Currency::Scale * Currency::Scale);
}

QString TTCA002SplitForm::Load(const QString& budgetNo)
{
    auto head = bills::openRows(m_connection,
                                QStringLiteral("SELECT AreaCourseTypeNo, IfAdmissPerform, BlProcStateNo, BlActStateNo, BudgetStartDt, BudgetCloseDt "
                                               "FROM TCA002 WHERE BlNo = :B"),
                                {{QStringLiteral("B"), Variant(budgetNo)}});
    if (head->IsEmpty()) return QStringLiteral("预算单%1不存在！").arg(budgetNo);
    if (textOf(*head, "AreaCourseTypeNo") == u"2") return QStringLiteral("不能对月预算单进行分解！");
    if (head->FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return QStringLiteral("只能对不可执行的预算单进行分解！");
    if (textOf(*head, "BlProcStateNo").toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单进行分解！");
    if (textOf(*head, "BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0) return QStringLiteral("只能对未关闭的预算单进行分解！");
    m_budget = budgetNo;
    m_months = SplitMonths(head->FieldByName(QStringLiteral("BudgetStartDt")).AsDateTime().toQDateTime().date(),
                           head->FieldByName(QStringLiteral("BudgetCloseDt")).AsDateTime().toQDateTime().date());
    MarkedMonths.clear();
    m_closed.clear();
    m_used.clear();
    m_split.clear();
    const bills::SqlArgs of{{QStringLiteral("B"), Variant(budgetNo)}};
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
            auto* item = new QTableWidgetItem(c == 0 ? textOf(*lines, "ChargeSubjectName")
                                              : c == 1 ? (m_budgetSums.back() + m_adjusted.back()).toString()
                                                       : QStringLiteral("0"));
            if (c < FirstMonthColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(row, c, item);
        }
    }
    auto months = bills::openRows(m_connection,
                                  QStringLiteral("SELECT M.BlNo, M.TimeTypeBudgetDt, M.BlActStateNo, "
                                                 "(SELECT COUNT(*) FROM TCA004 C WHERE C.BudgetBlNo = M.BlNo) + "
                                                 "(SELECT COUNT(*) FROM TCB002 P WHERE P.BudgetBlNo = M.BlNo) AS Uses "
                                                 "FROM TCA002 M WHERE M.ParentBudgetNo = :B AND M.TimeTypeBudgetDt IS NOT NULL"),
                                  of);
    for (months->First(); !months->Eof(); months->Next()) {
        const QDate month = firstOf(months->FieldByName(QStringLiteral("TimeTypeBudgetDt")).AsDateTime().toQDateTime().date());
        m_split << month;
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
        if (column >= 0 && r >= 0) m_grid->item(r, column)->setText(moneyOf(*cells, "BudgetSum").toString());
    }
    // Without a split yet every month of the period is offered.
    for (size_t i = 0; i < m_months.size(); ++i)
        m_grid->setColumnHidden(FirstMonthColumn + int(i), !m_split.isEmpty() && !m_split.contains(m_months[i]));
    paint();
    return {};
}

int TTCA002SplitForm::columnOf(const QDate& month) const
{
    for (size_t i = 0; i < m_months.size(); ++i)
        if (m_months[i] == month) return FirstMonthColumn + int(i);
    return -1;
}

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

void TTCA002SplitForm::ToggleMark(const QDate& month)
{
    if (MarkedMonths.contains(month)) MarkedMonths.removeAll(month);
    else MarkedMonths << month;
    paint();
}

QString TTCA002SplitForm::AutoSplit(int way)
{
    if (MarkedMonths.isEmpty()) return QStringLiteral("请勾选需要自动分解的月份！");
    QStringList closed;
    for (const QDate& m : MarkedMonths)
        if (m_closed.contains(m)) closed << longCaption(m);
    if (!closed.isEmpty()) return closed.join(u',') + QStringLiteral("\r\n已关闭，不能执行当前操作！");
    int shown = 0, unsplit = 0;
    for (size_t i = 0; i < m_months.size(); ++i) {
        if (m_grid->isColumnHidden(FirstMonthColumn + int(i))) continue;
        ++shown;
        if (!m_split.contains(m_months[i])) ++unsplit;
    }
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        Currency split;
        for (const QDate& m : m_split) split += cellAmount(m_grid->item(r, columnOf(m)));
        const auto amount = MonthAmount(way, m_budgetSums[size_t(r)], m_adjusted[size_t(r)], split, shown, unsplit);
        if (!amount) return QStringLiteral("没有可分解的月份，不能自动分解！");
        for (const QDate& m : MarkedMonths) m_grid->item(r, columnOf(m))->setText(amount->toString());
    }
    return {};
}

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
    Saved = true;
    Load(m_budget);
    return {};
}

QString TTCA002SplitForm::CancelMarked()
{
    if (m_split.isEmpty()) return QStringLiteral("尚无分解预算，不能执行取消分解操作！");
    QStringList months;
    for (const QDate& m : MarkedMonths) months << m.toString(Qt::ISODate);
    if (months.isEmpty()) return QStringLiteral("请勾选需要取消分解的月份！");
    QString answer;
    int done = 0;
    try {
        answer = m_rule.CancelSplit(m_budget, months, &done);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    if (done > 0) Saved = true;
    Load(m_budget);
    return answer;
}

} // namespace orvia::modules::budgets
