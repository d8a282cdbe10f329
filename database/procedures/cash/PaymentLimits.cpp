#include "database/procedures/cash/PaymentLimits.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"

namespace orvia::procedures {

namespace {

enum Mode { Append = 0, Modify = 1, Delete = 2, CancelConfirm = 4 };

const QString Application = QStringLiteral("TCB020");

QString money(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

// What the money-carrying payments of the application pay, leaving one payment out.
Currency paidFrom(ProcSql& sql, const QString& application, const QString& except = {})
{
    auto row = sql.open(QStringLiteral("SELECT SUM(SquareSum) FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo = ? AND PayBN <> ? "
                                       "AND NOT (COALESCE(UniteSplitMark, '') = 'T' AND UniteSplitBlNo IS NOT NULL) "
                                       "AND NOT (COALESCE(UniteSplitMark, '') = 'F' AND UniteSplitBlNo IS NULL)"),
                        {Variant(application), Variant(except)});
    return row->next() && !row->isNull(0) ? row->getCurrency(0) : Currency();
}

// A payment charged to a budget pays no more than the budget has left less what the
// applications on it that no payment took over yet ask (its own application aside). The
// budget's row is held until the commit, so that two payments on one budget are counted in turn.
QString paymentBudgetRefusal(ProcSql& sql, const QString& budget, const QString& application, const Currency& amount, const QString& state)
{
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(budget)}) == 0)
        return QStringLiteral("预算单%1不存在！").arg(budget);
    const auto left = sql.scalar(QStringLiteral("SELECT Balance FROM VCA002_04 WHERE BlNo = ?"), {Variant(budget)});
    const auto asked = sql.scalar(QStringLiteral("SELECT SUM(ApplyPaySum) FROM TCB020 WHERE BudgetBlNo = ? AND BlNo <> ? AND BlNo NOT IN "
                                                 "(SELECT OriginBlNo FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo IS NOT NULL)"),
                                  {Variant(budget), Variant(application.isEmpty() ? QStringLiteral("-1") : application)});
    // The budget's balance already counts this payment while it is in effect or on its way there.
    const bool counted = state == u"REA" || state == u"INS" || state == u"STA";
    const Currency available = (left && !left->isNull() ? left->toCurrency() : Currency()) + (counted ? amount : Currency()) -
                               (asked && !asked->isNull() ? asked->toCurrency() : Currency());
    if (amount > available) return QStringLiteral("付款金额%1超过预算单%2的可付款金额%3！").arg(money(amount), budget, money(available));
    return {};
}

QString paymentRefusal(ProcSql& sql, const QString& kind, const QString& no, int mode)
{
    // A payment merged into another, or split into pieces, stands paid by them.
    if (mode == CancelConfirm) {
        auto row = sql.open(QStringLiteral("SELECT COALESCE(UniteSplitMark, ''), UniteSplitBlNo FROM TCB002 WHERE BlKindNo = ? AND PayBN = ?"),
                            {Variant(kind), Variant(no)});
        if (!row->next()) return {};
        const QString mark = row->getString(0).trimmed();
        const bool into = !row->isNull(1) && !row->getString(1).trimmed().isEmpty();
        if ((mark == u"T" && into) || (mark == u"F" && !into)) return QStringLiteral("该付款单已合并或拆分，不能取消付款！");
        return {};
    }
    if (mode != Append && mode != Modify) return {};
    // A merged payment stays what its sources make it: their payee, company, account and sum.
    if (mode == Modify) {
        auto merged = sql.open(QStringLiteral("SELECT M.SquareSum, SUM(S.SquareSum), COUNT(*) FROM TCB002 M JOIN TCB002 S ON S.UniteSplitBlNo = M.PayBN "
                                              "AND S.UniteSplitMark = 'T' WHERE M.BlKindNo = ? AND M.PayBN = ? AND S.ComNo = M.ComNo "
                                              "AND S.SquareManTypeNo = M.SquareManTypeNo AND S.SquareManNo = M.SquareManNo "
                                              "AND COALESCE(S.AccountNo, '') = COALESCE(M.AccountNo, '') GROUP BY M.SquareSum"),
                               {Variant(kind), Variant(no)});
        const bool found = merged->next();
        const bool agrees = found && merged->getCurrency(0) == merged->getCurrency(1);
        merged.reset();
        const auto sources = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE UniteSplitBlNo = ? AND UniteSplitMark = 'T'"), {Variant(no)});
        const int64_t count = sources ? sources->toInt64() : 0;
        if (count > 0 && !agrees) return QStringLiteral("合并单据只能修改部门和员工！");
    }
    auto bill = sql.open(QStringLiteral("SELECT OriginBlKindNo, OriginBlNo, SquareSum, BudgetBlNo, BlProcStateNo FROM TCB002 WHERE BlKindNo = ? AND PayBN = ?"),
                         {Variant(kind), Variant(no)});
    if (!bill->next()) return {};
    const bool fromApplication = !bill->isNull(1) && bill->getString(0).trimmed().compare(Application, Qt::CaseInsensitive) == 0;
    const QString application = fromApplication ? bill->getString(1).trimmed() : QString();
    const Currency amount = bill->isNull(2) ? Currency() : bill->getCurrency(2);
    const QString budget = bill->isNull(3) ? QString() : bill->getString(3).trimmed();
    const QString payState = bill->isNull(4) ? QString() : bill->getString(4).trimmed().toUpper();
    bill.reset();
    if (!budget.isEmpty() && functionInUse(sql.connection(), QStringLiteral("131"))) {
        if (QString refused = paymentBudgetRefusal(sql, budget, application, amount, payState); !refused.isEmpty()) return refused;
    }
    if (!fromApplication) return {};
    // Held until the commit: a second payment of the application waits and reads what the first paid.
    if (sql.execute(QStringLiteral("UPDATE TCB020 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(application)}) == 0)
        return QStringLiteral("付款申请单%1不存在！").arg(application);
    auto row = sql.open(QStringLiteral("SELECT ApplyPaySum, BlProcStateNo, BlActStateNo FROM TCB020 WHERE BlNo = ?"), {Variant(application)});
    row->next();
    const Currency applied = row->isNull(0) ? Currency() : row->getCurrency(0);
    const QString state = row->isNull(1) ? QString() : row->getString(1).trimmed();
    const QString action = row->isNull(2) ? QString() : row->getString(2).trimmed();
    row.reset();
    if (mode == Append && state.compare(u"REA", Qt::CaseInsensitive) != 0) return QStringLiteral("付款申请单%1尚未生效，不能付款！").arg(application);
    if (mode == Append && action.compare(u"Pause", Qt::CaseInsensitive) == 0) return QStringLiteral("付款申请单%1已关闭，不能付款！").arg(application);
    const Currency open = applied - paidFrom(sql, application, no);
    if (amount > open)
        return QStringLiteral("付款金额%1超过付款申请单%2的未付金额%3！").arg(money(amount), application, money(open));
    return {};
}

// An application charged to a budget asks no more than the budget has left after
// what it paid and what the other applications not yet taken over by a payment ask.
// The budget's row is held until the commit, so that a second application waits and
// reads what the first asked.
QString budgetRefusal(ProcSql& sql, const QString& application, const QString& budget, const Currency& open)
{
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(budget)}) == 0)
        return QStringLiteral("预算单%1不存在！").arg(budget);
    const auto left = sql.scalar(QStringLiteral("SELECT Balance FROM VCA002_04 WHERE BlNo = ?"), {Variant(budget)});
    const auto asked = sql.scalar(QStringLiteral("SELECT SUM(ApplyPaySum) FROM TCB020 WHERE BudgetBlNo = ? AND BlNo <> ? AND BlNo NOT IN "
                                                 "(SELECT OriginBlNo FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo IS NOT NULL)"),
                                  {Variant(budget), Variant(application)});
    const Currency payable = (left && !left->isNull() ? left->toCurrency() : Currency()) - (asked && !asked->isNull() ? asked->toCurrency() : Currency());
    if (open > payable)
        return QStringLiteral("申请金额%1超过预算单%2的可申请付款金额%3！").arg(money(open), budget, money(payable));
    return {};
}

// An application linked to a contract's payment stage asks no more than the stage's
// sum less what the other applications linked to it ask. The stage's row is held
// until the commit, so that two applications of one stage are counted in turn.
QString stageRefusal(ProcSql& sql, const QString& application, const Currency& applied)
{
    auto link = sql.open(QStringLiteral("SELECT ContractNo, RowMark FROM TCB019 WHERE PayApplyNo = ? AND RowTableName = 'TBF002' AND PayBN IS NULL"),
                         {Variant(application)});
    if (!link->next() || link->isNull(0) || link->isNull(1)) return {};
    const QString contract = link->getString(0).trimmed();
    const Variant mark(int(link->getInt64(1)));
    link.reset();
    sql.execute(QStringLiteral("UPDATE TBF002 SET RowMark = RowMark WHERE RowMark = ? AND BlNo IN (SELECT BlNo FROM TBC046 WHERE ContractNo = ?)"),
                {mark, Variant(contract)});
    const auto stage = sql.scalar(QStringLiteral("SELECT S.Sum FROM TBF002 S INNER JOIN TBC046 C ON C.BlKindNo = S.BlKindNo AND C.BlNo = S.BlNo "
                                                 "WHERE C.ContractNo = ? AND S.RowMark = ?"),
                                  {Variant(contract), mark});
    const auto others = sql.scalar(QStringLiteral("SELECT SUM(T.ApplyPaySum) FROM (SELECT DISTINCT PayApplyNo FROM TCB019 WHERE ContractNo = ? "
                                                  "AND RowMark = ? AND RowTableName = 'TBF002' AND PayApplyNo <> ?) L "
                                                  "INNER JOIN TCB020 T ON T.BlNo = L.PayApplyNo"),
                                   {Variant(contract), mark, Variant(application)});
    const Currency left = (stage && !stage->isNull() ? stage->toCurrency() : Currency()) - (others && !others->isNull() ? others->toCurrency() : Currency());
    if (applied > left) return QStringLiteral("申请金额不能大于合同分期剩余金额！（申请金额%1，分期剩余金额%2）").arg(money(applied), money(left));
    return {};
}

QString applicationRefusal(ProcSql& sql, const QString& no, int mode)
{
    const Currency paid = paidFrom(sql, no);
    if (mode == Delete) {
        if (sql.scalar(QStringLiteral("SELECT PayBN FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo = ?"), {Variant(no)}))
            return QStringLiteral("付款申请单%1已生成付款单，不能删除！").arg(no);
        return {};
    }
    auto row = sql.open(QStringLiteral("SELECT ApplyPaySum, BudgetBlNo FROM TCB020 WHERE BlNo = ?"), {Variant(no)});
    if (!row->next()) return QStringLiteral("付款申请单%1不存在！").arg(no);
    const Currency applied = row->isNull(0) ? Currency() : row->getCurrency(0);
    const QString budget = row->isNull(1) ? QString() : row->getString(1).trimmed();
    row.reset();
    if (applied <= Currency()) return QStringLiteral("申请金额必须大于0！");
    if (applied < paid) return QStringLiteral("申请金额%1不能小于已付金额%2！").arg(money(applied), money(paid));
    if (QString refused = stageRefusal(sql, no, applied); !refused.isEmpty()) return refused;
    return budget.isEmpty() ? QString() : budgetRefusal(sql, no, budget, applied - paid);
}

} // namespace

std::vector<ProcedureDefinition> paymentLimitProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckPaymentLimits"),
                               {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftInteger)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   requireClientLogin(call);
                                   const QString kind = textParam(call, "@BlKindNo").trimmed(), no = textParam(call, "@BlNo").trimmed();
                                   const int mode = intParam(call, "@Mode");
                                   if (kind.compare(Application, Qt::CaseInsensitive) == 0) return applicationRefusal(sql, no, mode);
                                   if (kind.startsWith(QLatin1String("TCB002"), Qt::CaseInsensitive)) return paymentRefusal(sql, kind, no, mode);
                                   return QString();
                               }));
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
