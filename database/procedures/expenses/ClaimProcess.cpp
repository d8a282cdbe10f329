#include "database/procedures/expenses/ClaimProcess.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/approval/ExamineListFilters.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/expenses/BudgetUsage.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <algorithm>
#include <optional>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TCA004");

namespace Ops {
constexpr int Save = 0, Submit = 2, OverStandard = 3, BudgetCut = 4, CancelOverStandard = 8, OverBudget = 5, OutsideBudget = 6, Withdraw = 9,
              CancelBudgetCut = 16, CancelOverBudget = 22, CancelOutsideBudget = 27;
}

// The operation each process action is run under; none for the saves' own steps.
int handleOf(int operation)
{
    switch (operation) {
    case Ops::OverStandard: return 3711;
    case Ops::CancelOverStandard: return 3712;
    case Ops::BudgetCut: return 3713;
    case Ops::CancelBudgetCut: return 3714;
    case Ops::OverBudget: return 3715;
    case Ops::CancelOverBudget: return 3716;
    case Ops::OutsideBudget: return 3717;
    case Ops::CancelOutsideBudget: return 3718;
    case Ops::Withdraw: return 291;
    default: return 0;
    }
}

struct Claim {
    QString no, state, budgetNo, sourceKind, subject, company;
    Currency amount;
    int control = 0;
    std::optional<DateTime> reported; // RenderAccountDt
    std::optional<DateTime> happened; // pDt
    QString employee, travelNo;
    int overStandard = 0; // OverStandardExamineMark
};

// What the user reads of an operation in a refusal.
QString operationName(int operation)
{
    switch (operation) {
    case Ops::Withdraw: return QStringLiteral("取消提交");
    case Ops::OverStandard: return QStringLiteral("超标审批");
    case Ops::CancelOverStandard: return QStringLiteral("取消超标审批");
    case Ops::BudgetCut: return QStringLiteral("冲减预算");
    case Ops::CancelBudgetCut: return QStringLiteral("取消冲减预算");
    case Ops::OverBudget: return QStringLiteral("超预算审批");
    case Ops::CancelOverBudget: return QStringLiteral("取消超预算审批");
    case Ops::OutsideBudget: return QStringLiteral("预算外报销");
    case Ops::CancelOutsideBudget: return QStringLiteral("取消预算外报销");
    default: return QStringLiteral("提交");
    }
}

QString text(const std::unique_ptr<db::Cursor>& c, int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); }

Claim readClaim(ProcSql& sql, const QString& no)
{
    // Writing the row first makes two processes of one claim wait for each other.
    if (sql.execute(QStringLiteral("UPDATE TCA004 SET ChargeExpenseNo = ChargeExpenseNo WHERE ChargeExpenseNo = ?"), {Variant(no)}) != 1)
        throw EDatabaseError(QStringLiteral("报销单%1不存在！").arg(no));
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, ExpenseSum, "
                                     "COALESCE(ExpenseContlNo, 0), ComNo, RenderAccountDt, pDt, EmpNo, TravelNo, COALESCE(OverStandardExamineMark, 0) "
                                     "FROM TCA004 WHERE ChargeExpenseNo = ?"),
                      {Variant(no)});
    c->next();
    Claim claim{no, text(c, 0), text(c, 1), text(c, 2), text(c, 3), text(c, 6), c->isNull(4) ? Currency() : c->getCurrency(4),
                int(c->getInt64(5)), c->isNull(7) ? std::nullopt : std::optional<DateTime>(c->getDateTime(7)),
                c->isNull(8) ? std::nullopt : std::optional<DateTime>(c->getDateTime(8)), text(c, 9), text(c, 10), int(c->getInt64(11))};
    return claim;
}

// Whether the month of the claim's reporting day is closed for expenses for its company.
bool monthClosed(ProcSql& sql, const Claim& claim)
{
    if (!claim.reported) return false;
    const QDate day = claim.reported->toQDateTime().date();
    return bool(sql.scalar(QStringLiteral("SELECT ID FROM TCC004 WHERE (ComNo = ? OR ComNo IS NULL) AND YearFen = ? AND MonthFen = ? "
                                          "AND ChargeCheckoutState = 1"),
                           {Variant(claim.company), Variant(day.year()), Variant(day.month())}));
}

bool functionInUse(ProcSql& sql, const char* no)
{
    const auto on = sql.scalar(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = ?"), {Variant(QString::fromLatin1(no))});
    return on && !on->isEmpty() && on->toInt64() != 0;
}

QString configText(ProcSql& sql, const char* no)
{
    const auto v = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(QString::fromLatin1(no))});
    return v && !v->isEmpty() ? v->toString().trimmed() : QString();
}

// The process actions a control's switch-off stops for the claim kind's object (TAS088).
std::vector<const char*> controlHandles(const QString& control)
{
    if (control == u"YS") return {"3713", "3715"};
    if (control == u"CL") return {"3711"};
    throw EDatabaseError(QStringLiteral("未知的报销控制“%1”。").arg(control));
}

// A control is off while every process action it governs is stopped for the claim kind's object.
bool controlStopped(ProcSql& sql, const QString& control)
{
    const int object = objectOfKind(sql.connection(), Kind);
    for (const char* handle : controlHandles(control))
        if (!sql.scalar(QStringLiteral("SELECT ID FROM TAS088 WHERE ObjectNo = ? AND HandleNo = ?"), {Variant(object), Variant(QString::fromLatin1(handle))}))
            return false;
    return true;
}

bool approvalFlowStarted(ProcSql& sql)
{
    const auto on = sql.scalar(QStringLiteral("SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = ?"), {Variant(Kind)});
    return on && !on->isEmpty() && on->toInt64() != 0;
}

// Why the claim's budget does not carry it, empty when it does. The deepest
// line of the budget at or above the claim's subject decides: what it has
// left to use (BudgetUsage.h) without the claim itself.
QString budgetShortfall(ProcSql& sql, const Claim& claim)
{
    auto subject = sql.open(QStringLiteral("SELECT COALESCE(BudgetContlMark, 0), Nopath FROM TAC001 WHERE ChargeSubjectNo = ?"),
                            {Variant(claim.subject)});
    const bool found = subject->next();
    const bool controlled = found && subject->getInt64(0) != 0;
    const QString path = found ? text(subject, 1) : QString();
    if (claim.budgetNo.isEmpty() || claim.sourceKind != u"TCA002")
        return controlled ? QStringLiteral("无关联预算单,预算科目受控,预算处理不通过!") : QString();
    // Writing the budget's row first makes two claims checked against one budget wait for each other,
    // so that both cannot take its last amount.
    sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(claim.budgetNo)});
    const std::vector<BudgetFigure> figures = budgetSubjectFigures(sql, claim.budgetNo, claim.no);
    const BudgetFigure* line = nullptr;
    int depth = -1;
    for (const BudgetFigure& f : figures) {
        const int at = path.indexOf(u'/' + f.subject + u'/', 0, Qt::CaseInsensitive);
        if (at < 0 || at <= depth) continue;
        depth = at;
        line = &f;
    }
    if (!line) return QStringLiteral("无预算明细,预算处理不通过!");
    return claim.amount > budgetBalance(budgetMarks(sql, claim.budgetNo), *line) ? QStringLiteral("预算不够,预算处理不通过!") : QString();
}

// Writing a source's row first makes two claims checked against it wait for each other, so that both
// cannot take its last amount.
void lockRow(ProcSql& sql, const char* table, const QString& no)
{
    sql.execute(QStringLiteral("UPDATE %1 SET BlNo = BlNo WHERE BlNo = ?").arg(QLatin1String(table)), {Variant(no)});
}

// A claim from an expense contract: with the other claims on it, no more than the contract's amount.
void checkContract(ProcSql& sql, const Claim& claim)
{
    if (claim.sourceKind.compare(u"TBC046_2", Qt::CaseInsensitive) != 0 || claim.budgetNo.isEmpty()) return;
    lockRow(sql, "TBC046", claim.budgetNo);
    const auto rest = sql.scalar(QStringLiteral("SELECT COALESCE((SELECT ContractSum FROM TBC046 WHERE BlKindNo = 'TBC046_2' AND BlNo = ?), 0) - "
                                                "COALESCE((SELECT SUM(ExpenseSum) FROM TCA004 WHERE ShiftToBlKindNo = 'TBC046_2' AND BudgetBlNo = ? "
                                                "AND ChargeExpenseNo <> ?), 0)"),
                                 {Variant(claim.budgetNo), Variant(claim.budgetNo), Variant(claim.no)});
    if (claim.amount > (rest && !rest->isEmpty() ? rest->toCurrency() : Currency()))
        throw EDatabaseError(QStringLiteral("报销金额不可以大于合同金额"));
}

// A claim against an expense application: no more than what the submitted claims on it leave.
void checkApplication(ProcSql& sql, const Claim& claim, bool fromSave)
{
    if (claim.sourceKind.compare(u"TCA027", Qt::CaseInsensitive) != 0 || claim.budgetNo.isEmpty()) return;
    lockRow(sql, "TCA027", claim.budgetNo);
    auto row = sql.open(QStringLiteral("SELECT A.ApplySum - COALESCE((SELECT SUM(C.ExpenseSum) FROM TCA004 C WHERE C.ShiftToBlKindNo = 'TCA027' "
                                       "AND C.BudgetBlNo = A.BlNo AND C.BlProcStateNo <> 'MAK' AND C.ChargeExpenseNo <> ?), 0) FROM TCA027 A "
                                       "WHERE A.BlNo = ?"),
                        {Variant(claim.no), Variant(claim.budgetNo)});
    if (!row->next()) return;
    const Currency rest = row->isNull(0) ? Currency() : row->getCurrency(0);
    if (claim.amount > rest)
        throw EDatabaseError(QStringLiteral("报销金额已超过申请余额") + (fromSave ? QStringLiteral(",不能保存数据！") : QStringLiteral(",不能提交！")) +
                             u'\r' + QStringLiteral("支出申请单%1的余额为%2。").arg(claim.budgetNo, rest.rounded(2).toString()));
}

// The first day of the quota period (0 month, 1 quarter, 2 year) the day lies in, and of the next one.
std::pair<QDate, QDate> quotaPeriod(const QDate& day, int period)
{
    if (period == 2) return {QDate(day.year(), 1, 1), QDate(day.year() + 1, 1, 1)};
    const int months = period == 1 ? 3 : 1;
    const QDate first(day.year(), (day.month() - 1) / months * months + 1, 1);
    return {first, first.addMonths(months)};
}

QString padded(const QString& text)
{
    // Columns line up in a fixed-width font: a Chinese character takes two places.
    QString out = text;
    while (toGbk(out, GbkUnencodable::Replace).size() < 10) out += u' ';
    return out;
}

// A subject under quota control: each employee the claim is shared to takes in the period of its day no
// more than his quota in force on that day leaves after his other submitted claims on the subject. An
// employee without a quota on the subject is not limited by it.
void checkQuota(ProcSql& sql, const Claim& claim, bool fromSave)
{
    auto subject = sql.open(QStringLiteral("SELECT COALESCE(SectionRationMark, 0), COALESCE(SectionRationContlType, 0) FROM TAC001 "
                                           "WHERE ChargeSubjectNo = ?"),
                            {Variant(claim.subject)});
    if (!subject->next() || subject->getInt64(0) == 0 || !claim.happened) return;
    const QDate day = claim.happened->toQDateTime().date();
    const auto [from, to] = quotaPeriod(day, int(subject->getInt64(1)));
    auto shares = sql.open(QStringLiteral("SELECT S.EmpNo, SUM(S.ApportSum), MAX(E.EmpNm) FROM TCA006 S LEFT OUTER JOIN TAF074 E ON E.EmpNo = S.EmpNo "
                                          "WHERE S.ChargeExpenseNo = ? GROUP BY S.EmpNo ORDER BY S.EmpNo"),
                           {Variant(claim.no)});
    struct Share {
        QString emp, name;
        Currency sum;
    };
    std::vector<Share> claimed;
    while (shares->next()) claimed.push_back({text(shares, 0), text(shares, 2), shares->isNull(1) ? Currency() : shares->getCurrency(1)});
    QStringList over;
    for (const Share& s : claimed) {
        auto quota = sql.open(QStringLiteral("SELECT StandardSum FROM TCA029 WHERE SubjectNo = ? AND EmpNo = ? AND StopUseMark = 1 AND StartDt <= ? "
                                             "ORDER BY StartDt DESC, ID DESC"),
                              {Variant(claim.subject), Variant(s.emp), Variant(DateTime::fromQDate(day))});
        if (!quota->next()) continue;
        const Currency standard = quota->isNull(0) ? Currency() : quota->getCurrency(0);
        const auto used = sql.scalar(QStringLiteral("SELECT SUM(S.ApportSum) FROM TCA006 S INNER JOIN TCA004 C ON C.ChargeExpenseNo = S.ChargeExpenseNo "
                                                    "WHERE S.EmpNo = ? AND C.BudgetSubjectNo = ? AND C.BlProcStateNo <> 'MAK' "
                                                    "AND C.ChargeExpenseNo <> ? AND C.pDt >= ? AND C.pDt < ?"),
                                     {Variant(s.emp), Variant(claim.subject), Variant(claim.no), Variant(DateTime::fromQDate(from)),
                                      Variant(DateTime::fromQDate(to))});
        const Currency usedSum = used && !used->isEmpty() ? used->toCurrency() : Currency();
        const Currency rest = standard - usedSum;
        if (s.sum <= rest) continue;
        over << padded(s.name.isEmpty() ? s.emp : s.name) + padded(standard.rounded(2).toString()) + padded(usedSum.rounded(2).toString()) +
                    padded(rest.rounded(2).toString());
    }
    if (over.isEmpty()) return;
    throw EDatabaseError(QStringLiteral("已超定额") + (fromSave ? QStringLiteral(",不能保存数据！") : QStringLiteral(",不能提交！")) + u'\r' +
                         QStringLiteral("员工    定额金额  已报金额  可报金额\r") + over.join(u'\r') + u'\r');
}

// Travel control is on: function 41 in use, its actions not stopped, and some subject's bill type held to the standards
// (mark 2 "标准控制" or 3 "自动计算"; 0 is a link nobody marked, as free as 1 "不受控").
bool travelControlActive(ProcSql& sql)
{
    return functionInUse(sql, "41") && !controlStopped(sql, QStringLiteral("CL")) &&
           sql.scalar(QStringLiteral("SELECT ID FROM TAC007 WHERE ContlMark IN (2, 3)"));
}

// A phrase of the account set with its "%s" filled in order by the values.
QString phraseText(ProcSql& sql, int no, const QStringList& values)
{
    const auto stored = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    QString out = stored && !stored->isEmpty() ? stored->toString().trimmed() : QString();
    for (const QString& v : values) {
        const qsizetype at = out.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        out.replace(at, 2, v);
    }
    return out;
}

// The first thing the travel standards lack for the employee's stays (city, bill type), empty when
// nothing: his expense level, a city's level, or the standard of a bill type at those levels.
QString travelLevelGap(ProcSql& sql, const QString& employee, const std::vector<std::pair<QString, QString>>& stays)
{
    auto level = sql.open(QStringLiteral("SELECT E.EmpNm, L.ExpenseLeveledNo, L.ExpenseLeveledName FROM TAF074 E LEFT JOIN TCA020 R ON R.EmpNo = E.EmpNo "
                                         "LEFT JOIN TCA019 L ON L.ExpenseLeveledNo = R.ExpenseLeveledNo WHERE E.EmpNo = ?"),
                          {Variant(employee)});
    QString name = employee, levelNo, levelName;
    if (level->next()) {
        name = text(level, 0);
        levelNo = text(level, 1);
        levelName = text(level, 2);
    }
    level.reset();
    if (levelNo.isEmpty()) return phraseText(sql, 7572, {name});
    struct CityLevel {
        QString no, name;
    };
    std::vector<CityLevel> cities;
    for (const auto& [city, type] : stays) {
        auto c = sql.open(QStringLiteral("SELECT C.CityLeveledNo, K.CityLeveledName FROM TCA018 C LEFT JOIN TCA017 K ON K.CityLeveledNo = C.CityLeveledNo "
                                         "WHERE C.AdminAreaNo = ?"),
                          {Variant(city)});
        CityLevel found;
        if (c->next()) found = {text(c, 0), text(c, 1)};
        c.reset();
        if (found.no.isEmpty()) {
            const auto area = sql.scalar(QStringLiteral("SELECT AdminAreaName FROM TAD004 WHERE AdminAreaNo = ?"), {Variant(city)});
            return phraseText(sql, 7573, {area && !area->isEmpty() ? area->toString().trimmed() : city});
        }
        cities.push_back(found);
    }
    for (std::size_t i = 0; i < stays.size(); ++i) {
        const QString& type = stays[i].second;
        if (sql.scalar(QStringLiteral("SELECT ID FROM TCA021 WHERE ExpenseLeveledNo = ? AND CityLeveledNo = ? AND BillNo = ?"),
                       {Variant(levelNo), Variant(cities[i].no), Variant(type)}))
            continue;
        const auto typeName = sql.scalar(QStringLiteral("SELECT BillTypeName FROM TAC004 WHERE BillTypeNo = ?"), {Variant(type)});
        return phraseText(sql, 7574, {typeName && !typeName->isEmpty() ? typeName->toString().trimmed() : type, cities[i].name, levelName});
    }
    return {};
}

// Why the claim's stays cost more than the travel standards allow its employee, empty when they do not.
// A stay is a leg of the claim's itinerary in one city (no end city); its receipts of a bill type held to
// the standards for the subject add up, and may cost the standard of the employee's level in a city of
// that level for each of its days (the days of its first receipt). A stay without a standard has none.
QString travelExcess(ProcSql& sql, const Claim& claim)
{
    const auto travel = sql.scalar(QStringLiteral("SELECT COALESCE(TravelMark, 0) FROM TAC001 WHERE ChargeSubjectNo = ?"), {Variant(claim.subject)});
    if (!travel || travel->isEmpty() || travel->toInt64() == 0 || claim.travelNo.isEmpty()) return {};
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA023 WHERE EmpNo = ?"), {Variant(claim.employee)})) return {};
    auto rows = sql.open(QStringLiteral("SELECT R.TravelPathNo, R.BillTypeNo, R.Sum, R.DayNum, P.StartCity FROM TCA026 R "
                                        "INNER JOIN TCA025 P ON P.TravelPathNo = R.TravelPathNo AND P.AscrpTravelNo = ? "
                                        "WHERE R.ChargeExpenseNo = ? AND (P.EndCity IS NULL OR P.EndCity = '') AND R.BillTypeNo IN "
                                        "(SELECT BillTypeNo FROM TAC007 WHERE ChargeSubjectNo = ? AND ContlMark IN (2, 3)) ORDER BY R.ID"),
                         {Variant(claim.travelNo), Variant(claim.no), Variant(claim.subject)});
    struct Stay {
        QString path, type, city;
        Currency sum;
        double days = 0;
    };
    std::vector<Stay> stays;
    while (rows->next()) {
        const QString path = text(rows, 0), type = text(rows, 1);
        const Currency sum = rows->isNull(2) ? Currency() : rows->getCurrency(2);
        auto same = std::find_if(stays.begin(), stays.end(), [&](const Stay& s) { return s.path == path && s.type == type; });
        if (same != stays.end()) same->sum = same->sum + sum;
        else stays.push_back({path, type, text(rows, 4), sum, rows->isNull(3) ? 0.0 : rows->getDouble(3)});
    }
    for (const Stay& s : stays) {
        const auto standard = sql.scalar(QStringLiteral("SELECT S.StandardSum FROM TCA021 S INNER JOIN TCA020 E ON E.ExpenseLeveledNo = S.ExpenseLeveledNo "
                                                        "INNER JOIN TCA018 C ON C.CityLeveledNo = S.CityLeveledNo "
                                                        "WHERE E.EmpNo = ? AND C.AdminAreaNo = ? AND S.BillNo = ?"),
                                         {Variant(claim.employee), Variant(s.city), Variant(s.type)});
        const Currency perDay = standard && !standard->isEmpty() ? standard->toCurrency() : Currency();
        const Currency allowed = perDay * Currency::fromDouble(s.days);
        if (s.sum > allowed) {
            // What the standards lack for the stays tells the most; else the stay over its standard.
            std::vector<std::pair<QString, QString>> cityTypes;
            for (const Stay& t : stays) cityTypes.emplace_back(t.city, t.type);
            const QString gap = travelLevelGap(sql, claim.employee, cityTypes);
            if (!gap.isEmpty()) return gap;
            return QStringLiteral("行程%1的票据类型%2金额%3超过标准%4（每天%5，%6天）").arg(s.path, s.type, s.sum.rounded(2).toString(), allowed.rounded(2).toString(),
                                                                         perDay.rounded(2).toString(), QString::number(s.days));
        }
    }
    return {};
}

class ClaimRun {
public:
    ClaimRun(ProcSql& sql, Claim claim, approval::ExamineLogin login, QString product)
        : m_sql(sql), m_claim(std::move(claim)), m_handler(login.handlerNo), m_stored(m_claim.state), m_login(std::move(login)),
          m_product(std::move(product))
    {
    }

    QString message;

    void run(int operation, bool fromSave)
    {
        m_operation = operation;
        stages(operation, fromSave);
        flush();
    }

private:
    // Whether the claim's budget is closed ("Pause") or gone.
    bool budgetPaused()
    {
        if (m_claim.budgetNo.isEmpty() || m_claim.sourceKind.compare(u"TCA002", Qt::CaseInsensitive) != 0) return false;
        auto c = m_sql.open(QStringLiteral("SELECT BlActStateNo FROM TCA002 WHERE BlNo = ?"), {Variant(m_claim.budgetNo)});
        return !c->next() || text(c, 0).compare(u"Pause", Qt::CaseInsensitive) == 0;
    }

    // What a save leaves to the process: the client writes none of the process columns, so a new claim
    // arrives without a state and is made ("MAK") here, and a claim saved again waits for the travel
    // standard's check afresh. Only a claim still open to change is saved.
    void takeSaved()
    {
        if (m_claim.state.isEmpty()) {
            if (m_sql.execute(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK', ExpenseContlNo = COALESCE(ExpenseContlNo, 0) "
                                             "WHERE ChargeExpenseNo = ? AND BlProcStateNo IS NULL"),
                              {Variant(m_claim.no)}) != 1)
                throw EDatabaseError(QStringLiteral("报销单%1已被其他操作修改，请刷新后重试！").arg(m_claim.no));
            m_claim.state = m_stored = QStringLiteral("MAK");
        }
        if (m_claim.state != u"MAK" && m_claim.state != u"UBD") throw EDatabaseError(QStringLiteral("当前记录不允许修改！"));
        m_sql.execute(QStringLiteral("UPDATE TCA004 SET OverStandardExamineMark = 0 WHERE ChargeExpenseNo = ?"), {Variant(m_claim.no)});
        m_claim.overStandard = 0;
    }

    void stages(int operation, bool fromSave)
    {
        if (fromSave && (operation == Ops::Save || operation == Ops::Submit)) takeSaved();
        // A saved claim's subject becomes a line of its budget (and of the budgets split with it) unless one carries it.
        if (fromSave && (operation == Ops::Save || operation == Ops::Submit) && m_claim.sourceKind.compare(u"TCA002", Qt::CaseInsensitive) == 0)
            addSubjectsToBudget(m_sql, m_claim.budgetNo, {m_claim.subject});
        // A closed expense month keeps its claims as they are.
        if (operation != Ops::Save && monthClosed(m_sql, m_claim))
            throw EDatabaseError(QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能执行“%1”操作！")
                                     .arg(operation == Ops::CancelBudgetCut ? QStringLiteral("取消冲减") : operationName(operation)));
        switch (operation) {
        case Ops::Save:
            if (m_claim.state != u"MAK" && m_claim.state != u"UBD") throw EDatabaseError(QStringLiteral("当前记录不允许修改！"));
            checkContract(m_sql, m_claim);
            moveTo(QStringLiteral("MAK"));
            return;
        case Ops::Withdraw: withdraw(); return;
        case Ops::CancelBudgetCut:
        case Ops::CancelOverBudget:
        case Ops::CancelOutsideBudget: cancelBudget(operation); return;
        case Ops::CancelOverStandard: cancelOverStandard(); return;
        case Ops::OverStandard:
            requireState(u"UBD");
            if (m_claim.overStandard != 1) throw EDatabaseError(QStringLiteral("当前单据不需要超标审批！"));
            m_sql.execute(QStringLiteral("UPDATE TCA004 SET OverStandardExamineMark = 2, OverStandardExamineMan = ?, OverStandardExamineTime = ? "
                                         "WHERE ChargeExpenseNo = ?"),
                          {Variant(m_handler), Variant(BusinessClock::now()), Variant(m_claim.no)});
            budgetStage(operation, fromSave);
            return;
        case Ops::BudgetCut:
        case Ops::OverBudget:
        case Ops::OutsideBudget:
            requireState(u"UBD");
            // A closed budget takes no more from its claims; a claim outside the budget does not ask it.
            if (operation != Ops::OutsideBudget && budgetPaused())
                throw EDatabaseError(QStringLiteral("预算单已关闭，不能执行%1操作！").arg(operationName(operation)));
            budgetStage(operation, fromSave);
            return;
        default:
            if (m_claim.state != u"MAK" && m_claim.state != u"UBD") throw EDatabaseError(QStringLiteral("当前单据状态不能提交！"));
            checkContract(m_sql, m_claim);
            checkApplication(m_sql, m_claim, fromSave);
            checkQuota(m_sql, m_claim, fromSave);
            if (approvalFlowStarted(m_sql)) {
                moveTo(QStringLiteral("STA"));
                startApproval();
                return;
            }
            moveTo(QStringLiteral("UBD"));
            if (!overStandardStage(fromSave)) return;
            budgetStage(operation, fromSave);
        }
    }

    // Whether the claim's stays keep to the travel standards; held in "UBD" with mark 1 until the
    // over-standard approval when they do not, unless the style refuses it outright.
    bool overStandardStage(bool fromSave)
    {
        if (m_claim.overStandard == 2 || !travelControlActive(m_sql)) return true;
        const QString excess = travelExcess(m_sql, m_claim);
        if (excess.isEmpty()) return true;
        if (configText(m_sql, "TCA004_CL") == u"0")
            throw EDatabaseError(QStringLiteral("报销金额已超过差旅标准") + (fromSave ? QStringLiteral(",不能保存数据！") : QStringLiteral(",不能提交！")) + u'\r' +
                                 excess);
        moveTo(m_claim.state, QStringLiteral(", OverStandardExamineMark = 1"));
        message = QStringLiteral("报销金额已超过差旅标准：") + excess;
        return false;
    }

    void requireState(QStringView state) const
    {
        if (m_claim.state != state) throw EDatabaseError(QStringLiteral("当前单据状态不能执行该操作！"));
    }

    // A step of the run: the claim's state and what goes with it, written by the next flush.
    void moveTo(const QString& state, const QString& extra = {}, std::initializer_list<Variant> extraArgs = {})
    {
        m_claim.state = state;
        m_sets += extra;
        m_setArgs.insert(m_setArgs.end(), extraArgs.begin(), extraArgs.end());
        m_pending = true;
    }

    // The steps so far in one conditional update: the claim must still be in the state it was read in.
    void flush()
    {
        if (!m_pending) return;
        std::vector<Variant> args{Variant(m_claim.state)};
        args.insert(args.end(), m_setArgs.begin(), m_setArgs.end());
        args.insert(args.end(), {Variant(m_claim.no), Variant(m_stored)});
        const QString sql = QStringLiteral("UPDATE TCA004 SET BlProcStateNo = ?%1 WHERE ChargeExpenseNo = ? AND BlProcStateNo = ?").arg(m_sets);
        if (m_sql.execute(sql, std::span<const Variant>(args)) != 1)
            throw EDatabaseError(QStringLiteral("报销单%1已被其他操作修改，请刷新后重试！").arg(m_claim.no));
        m_stored = m_claim.state;
        m_sets.clear();
        m_setArgs.clear();
        m_pending = false;
    }

    void budgetStage(int operation, bool fromSave)
    {
        if (operation == Ops::OverBudget || operation == Ops::OutsideBudget) {
            moveTo(QStringLiteral("STA"), QStringLiteral(", ExpenseContlNo = ?, BudgetTransactExamineMan = ?, BudgetTransactExamineTime = ?"),
                   {Variant(operation == Ops::OverBudget ? 4 : 3), Variant(m_handler), Variant(BusinessClock::now())});
        } else {
            if (functionInUse(m_sql, "40") && !controlStopped(m_sql, QStringLiteral("YS"))) {
                if (const QString reason = budgetShortfall(m_sql, m_claim); !reason.isEmpty()) {
                    if (configText(m_sql, "TCA004_YS") == u"0")
                        throw EDatabaseError(QStringLiteral("报销金额已超过预算金额") +
                                             (fromSave ? QStringLiteral(",不能保存数据！") : QStringLiteral(",不能提交！")) + u'\r' + reason);
                    message = reason;
                    return; // held in "UBD" until a process action
                }
            }
            // Only a claim on a budget has its budget processed.
            if (m_claim.budgetNo.isEmpty() || m_claim.sourceKind.compare(u"TCA002", Qt::CaseInsensitive) != 0) moveTo(QStringLiteral("STA"));
            else moveTo(QStringLiteral("STA"), QStringLiteral(", ExpenseContlNo = 2"));
        }
        flowStage();
    }

    void flowStage()
    {
        if (approvalFlowStarted(m_sql)) {
            startApproval();
            return;
        }
        if (kindNeedsCheckStep(m_sql, Kind)) return;
        moveTo(QStringLiteral("REA"));
        flush();
        enterBillPool(m_sql.connection(), Kind, m_claim.no);
    }

    // A claim in approval gets its steps; with none to take it is in force at once, and owed.
    void startApproval()
    {
        flush();
        QString notStarted, started;
        approval::CreateExamineFlowForBills(m_sql.connection(), m_product, Kind, notStarted, started, QStringLiteral("BlProcStateNo"),
                                            QStringLiteral("ChargeExpenseNo"), m_claim.no, &m_login);
    }

    bool paid()
    {
        return bool(m_sql.scalar(QStringLiteral("SELECT ID FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? AND ((PayBN IS NOT NULL AND PayBN <> '') "
                                                "OR COALESCE(NoVerifySum, Sum) <> Sum)"),
                                 {Variant(Kind), Variant(m_claim.no)}));
    }

    void leavePool()
    {
        if (paid()) throw EDatabaseError(QStringLiteral("该单据已付款,不能进行“%1”操作!").arg(operationName(m_operation)));
        removeBillPool(m_sql.connection(), Kind, m_claim.no);
    }

    void withdraw()
    {
        if (m_claim.state == u"MAK") throw EDatabaseError(QStringLiteral("该单据尚未提交！"));
        if (m_claim.state == u"INS" || (m_claim.state == u"REA" && kindNeedsCheckStep(m_sql, Kind)))
            throw EDatabaseError(QStringLiteral("当前单据状态不能执行“取消提交”操作！"));
        if (m_claim.state == u"STA" || m_claim.state == u"REA") {
            if (m_claim.control == 3 || m_claim.control == 4) throw EDatabaseError(QStringLiteral("当前单据状态不能执行“取消提交”操作！"));
        }
        leavePool();
        moveTo(QStringLiteral("MAK"), QStringLiteral(", OverStandardExamineMark = 0"));
    }

    // The over-standard approval taken back: the claim waits for it again, out of the current accounts.
    void cancelOverStandard()
    {
        const bool allowed = m_claim.overStandard == 2 &&
                             (m_claim.state == u"UBD" ||
                              ((m_claim.state == u"STA" || (m_claim.state == u"REA" && !kindNeedsCheckStep(m_sql, Kind))) && m_claim.control != 3 &&
                               m_claim.control != 4));
        if (!allowed) throw EDatabaseError(QStringLiteral("当前单据状态不能执行取消超标审批操作！"));
        if (m_claim.state == u"REA") leavePool();
        moveTo(QStringLiteral("UBD"), QStringLiteral(", OverStandardExamineMark = 1, OverStandardExamineMan = NULL, OverStandardExamineTime = NULL"));
    }

    void cancelBudget(int operation)
    {
        const bool allowed = m_claim.state == u"STA" || (m_claim.state == u"REA" && !kindNeedsCheckStep(m_sql, Kind));
        const int expected = operation == Ops::CancelBudgetCut ? 2 : operation == Ops::CancelOverBudget ? 4 : 3;
        if (!allowed || m_claim.control != expected) {
            throw EDatabaseError(operation == Ops::CancelOutsideBudget ? QStringLiteral("当前单据状态不能执行取消预算外报销操作！")
                                 : operation == Ops::CancelOverBudget  ? QStringLiteral("当前单据状态不能执行取消超预算审批操作！")
                                                                       : QStringLiteral("当前单据状态不能执行取消冲减预算操作！"));
        }
        leavePool();
        if (operation == Ops::CancelBudgetCut) moveTo(QStringLiteral("UBD"), QStringLiteral(", ExpenseContlNo = 0"));
        else
            moveTo(QStringLiteral("UBD"), QStringLiteral(", ExpenseContlNo = 0, BudgetTransactExamineMan = NULL, BudgetTransactExamineTime = NULL"));
    }

    ProcSql& m_sql;
    Claim m_claim;
    QString m_handler;
    QString m_stored; // the state the claim is in in the database
    approval::ExamineLogin m_login;
    QString m_product;
    int m_operation = 0;
    QString m_sets;
    std::vector<Variant> m_setArgs;
    bool m_pending = false;
};

std::unique_ptr<db::Cursor> processClaim(const ProcedureCall& call)
{
    const int operation = intParam(call, "@Operation");
    const QString no = textParam(call, "@ClaimNo").trimmed();
    if (no.isEmpty()) throw EDatabaseError(QStringLiteral("请指定报销单号！"));
    std::optional<OperatorLogin> login;
    if (const int handle = handleOf(operation)) login = requireHandleOnKind(call, Kind, handle);
    else requireRightOnKind(call, Kind);
    if (!login) login = call.client() ? call.client()->current() : std::nullopt;
    ProcSql sql(call.connection());
    const Variant fromSave = call.param(QStringLiteral("@FromSave")).value;
    approval::ExamineLogin examiner;
    if (login) {
        examiner.handlerNo = login->handlerNo;
        examiner.loginId = login->loginId;
    }
    ClaimRun run(sql, readClaim(sql, no), examiner, textParam(call, "@PrdNo"));
    run.run(operation, !fromSave.isEmpty() && fromSave.toInt64() != 0);
    call.param(QStringLiteral("@Message")).value = run.message;
    call.setReturnValue(0);
    return nullptr;
}

// Switches a claim control on or off and sets its style, in the call's one
// transaction: off stops the process actions it governs, and is refused while
// claims wait for them; a refusal changes nothing, the style included.
std::unique_ptr<db::Cursor> setClaimControl(const ProcedureCall& call)
{
    requireHandleOnKind(call, Kind, 3719);
    const QString control = textParam(call, "@Control").trimmed().toUpper();
    const bool enabled = intParam(call, "@Enabled") != 0;
    const int style = intParam(call, "@Style");
    if (style != 0 && style != 1) throw EDatabaseError(QStringLiteral("控制方式只能是“不能提交”或“需审批”。"));
    const QString product = textParam(call, "@PrdNo").trimmed();
    ProcSql sql(call.connection());
    const std::vector<const char*> handles = controlHandles(control);
    const int object = objectOfKind(call.connection(), Kind);
    if (!enabled) {
        const bool budget = control == u"YS";
        if (sql.scalar(budget ? QStringLiteral("SELECT ID FROM TCA004 WHERE BlProcStateNo = 'UBD'")
                              : QStringLiteral("SELECT ID FROM TCA004 WHERE BlProcStateNo = 'UBD' AND OverStandardExamineMark = 1")))
            throw EDatabaseError(budget ? QStringLiteral("存在待预算单据，不能停用预算控制!") : QStringLiteral("存在需超标审批单据，不能停用超标审批设置！"));
        for (const char* handle : handles)
            if (!sql.scalar(QStringLiteral("SELECT ID FROM TAS088 WHERE ObjectNo = ? AND HandleNo = ?"), {Variant(object), Variant(QString::fromLatin1(handle))}))
                sql.execute(QStringLiteral("INSERT INTO TAS088 (ObjectNo, HandleNo, PrdNo) VALUES (?, ?, ?)"),
                            {Variant(object), Variant(QString::fromLatin1(handle)), product.isEmpty() ? Variant::null() : Variant(product)});
    } else {
        for (const char* handle : handles)
            sql.execute(QStringLiteral("DELETE FROM TAS088 WHERE ObjectNo = ? AND HandleNo = ?"), {Variant(object), Variant(QString::fromLatin1(handle))});
    }
    storeKeyedValue(sql, "TAS007", "CfgText", Variant(control == u"YS" ? QStringLiteral("TCA004_YS") : QStringLiteral("TCA004_CL")),
                    Variant(QString::number(style)), Variant(), false);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> claimProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ProcessClaim;1"),
                   {returnValue(), input("@Operation", ftInteger), input("@ClaimNo", ftString, 30), input("@FromSave", ftInteger),
                    output("@Message", ftString, 500), input("@PrdNo", ftString, 200)},
                   processClaim});
    out.push_back({QStringLiteral("SetClaimControl;1"),
                   {returnValue(), input("@Control", ftString, 10), input("@Enabled", ftInteger), input("@Style", ftInteger),
                    input("@PrdNo", ftString, 20)},
                   setClaimControl});
    return out;
}

} // namespace orvia::procedures
