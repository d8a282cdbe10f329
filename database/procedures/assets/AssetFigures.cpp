/*
 * Works out asset units' values by reading their registered rows and then laying later changes
 * over them in memory. unitFigures first builds one entry per unit and an index by unit number,
 * then adds depreciation and adjustments, replaces the parameters and notes disposals through that
 * index. The steps after the first query rely on the index, and each query binds its own copy of
 * the unit condition. Two small readers give a company's last closed month and opening date.
 */
#include "database/procedures/assets/AssetFigures.h"

#include "database/procedures/ProcedureSupport.h"

#include <QHash>

namespace orvia::procedures::assets {

namespace {

// A null amount counts as zero, so a sum is never broken by a missing value.
Scaled money(const db::Cursor& c, int i) { return c.isNull(i) ? 0 : c.getCurrency(i).scaled(); }

QDate dateOf(const db::Cursor& c, int i) { return c.isNull(i) ? QDate() : c.getDateTime(i).date(); }

// The part of a row amount that falls to the unit of serial `sn` of `num`.
Scaled share(Scaled total, int num, int sn)
{
    // This also keeps a count of zero away from the division below.
    if (num <= 1) return total;
    const Scaled each = roundHalfEven(total, num);
    // 100 scaled units over 3 give 33, 33 and 34; 200 give 67, 67 and 66. The last serial takes
    // the remainder, so the rounding never changes the row's total.
    return sn >= num ? total - each * (num - 1) : each;
}

// Bound marks for the values, the values appended to the arguments.
QString boundList(const QStringList& values, std::vector<Variant>& args)
{
    // An empty list would give an empty IN (); unitCondition passes only lists with at least one
    // value.
    QStringList marks;
    for (const QString& s : values) {
        marks << QStringLiteral("?");
        args.push_back(s);
    }
    return marks.join(u',');
}

// The condition naming the units of the query, over a unit alias, and its arguments.
QString unitCondition(const FiguresQuery& q, const QString& unit, std::vector<Variant>& args)
{
    // Named units win over companies, and the company list wins over the single company. The
    // values are appended to args here, so a caller must push the arguments of later marks only
    // after this call.
    if (!q.sysNos.isEmpty()) return QStringLiteral("%1.SysNo IN (%2)").arg(unit, boundList(q.sysNos, args));
    const QString companies = q.comNos.isEmpty() ? boundList({q.comNo}, args) : boundList(q.comNos, args);
    return QStringLiteral("%1.SysNo IN (SELECT X.SysNo FROM TCD009 X INNER JOIN TCD003 XB ON XB.BlNo = X.BankrollBlNo "
                          "AND XB.BlKindNo = 'TCD003' WHERE XB.ComNo IN (%2))").arg(unit, companies);
}

// Sums per unit of an amount column of a change table dated before t.
QHash<QString, Scaled> sums(ProcSql& sql, const FiguresQuery& q, const QString& select)
{
    // The select carries %1 for the unit condition, followed by one mark for the date; the
    // arguments are filled in that same order.
    std::vector<Variant> args;
    const QString units = unitCondition(q, QStringLiteral("U"), args);
    args.push_back(q.at);
    QHash<QString, Scaled> out;
    auto c = sql.open(select.arg(units), args);
    while (c->next()) out[c->getString(0)] += money(*c, 1);
    return out;
}

} // namespace

std::vector<UnitFigures> unitFigures(ProcSql& sql, const FiguresQuery& q)
{
    std::vector<Variant> args;
    const QString units = unitCondition(q, QStringLiteral("U"), args);
    args.push_back(q.registeredBefore);
    // Only units registered before the given time are read, and U.ID fixes the order of the
    // result.
    auto c = sql.open(QStringLiteral("SELECT U.SysNo, B.ComNo, B.OperationDt, R.UsedMonth, R.Num, U.BankrollSn, R.PrimalValue, "
                                     "R.StartAddupDepreci, R.UsedYear, R.RemainderRate, R.DepreciMeansNo, R.BankrollNo "
                                     "FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark "
                                     "INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003' "
                                     "WHERE %1 AND B.OperationDt < ? ORDER BY U.ID").arg(units),
                      args);
    std::vector<UnitFigures> out;
    QHash<QString, size_t> at;
    while (c->next()) {
        UnitFigures u;
        u.sysNo = c->getString(0);
        u.comNo = c->isNull(1) ? QString() : c->getString(1);
        u.registered = dateOf(*c, 2);
        u.purchased = dateOf(*c, 3);
        // The count is stored as a fraction and rounded to the nearest whole, so 2.6 becomes 3;
        // null or anything below one counts as 1.
        const int num = c->isNull(4) ? 1 : std::max(1, int(c->getDouble(4) + 0.5));
        // A unit without a serial is treated as the last one and takes the remainder share.
        const int sn = c->isNull(5) ? num : int(c->getInt64(5));
        u.basis.primal = share(money(*c, 6), num, sn);
        u.accumulated = share(money(*c, 7), num, sn);
        u.registeredLife = c->isNull(8) ? 0 : int(c->getInt64(8));
        // registeredLife keeps this value, while basis.life may be replaced by a parameter change
        // below.
        u.basis.life = u.registeredLife;
        u.basis.rate = c->isNull(9) ? 0 : scaledRate(c->getDouble(9));
        u.basis.method = c->isNull(10) ? QString() : c->getString(10).trimmed();
        u.code = c->isNull(11) ? QString() : c->getString(11).trimmed();
        // The size before the push is the position the unit is about to take. Positions are kept
        // rather than pointers because the vector may move its elements as it grows.
        at.insert(u.sysNo, out.size());
        out.push_back(std::move(u));
    }
    if (out.empty()) return out;

    // The change queries do not test registeredBefore, so they can return units that the first
    // query left out; those are skipped here.
    const auto add = [&](const QHash<QString, Scaled>& amounts, bool primal) {
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            if (auto f = at.constFind(it.key()); f != at.constEnd())
                (primal ? out[*f].basis.primal : out[*f].accumulated) += it.value();
    };
    // False sends the sum to the accumulated depreciation, true to the original value.
    add(sums(sql, q, QStringLiteral("SELECT D.BankrollID, SUM(D.DepreciSum) FROM TCD006 D INNER JOIN TCD009 U ON U.SysNo = D.BankrollID "
                                    "WHERE %1 AND D.DepreciMonth < ? GROUP BY D.BankrollID")),
        false);
    add(sums(sql, q, QStringLiteral("SELECT R.BankrollSysNo, SUM(R.IncreasePrimalValue) FROM TCD011 R INNER JOIN TCD010 M ON M.BlNo = R.BlNo "
                                    "INNER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo WHERE %1 AND M.ChangeDt < ? "
                                    "GROUP BY R.BankrollSysNo")),
        true);
    add(sums(sql, q, QStringLiteral("SELECT R.BankrollSysNo, SUM(R.IncreaseDepreci) FROM TCD013 R INNER JOIN TCD012 M ON M.BlNo = R.BlNo "
                                    "INNER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo WHERE %1 AND M.ChangeDt < ? "
                                    "GROUP BY R.BankrollSysNo")),
        false);

    std::vector<Variant> pargs;
    const QString punits = unitCondition(q, QStringLiteral("U"), pargs);
    pargs.push_back(q.at);
    // The latest change wins: rows in order of their date, then of their entry.
    auto p = sql.open(QStringLiteral("SELECT R.BankrollSysNo, R.UsedYear, R.RemainderRate, R.DepreciMeansNo FROM TCD017 R "
                                     "INNER JOIN TCD016 M ON M.BlNo = R.BlNo INNER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo "
                                     "WHERE %1 AND M.ChangeDt < ? ORDER BY M.ChangeDt, R.ID").arg(punits),
                      pargs);
    // Each later row overwrites life, rate and method together. A null in the change becomes zero
    // or empty and does not fall back to the earlier value.
    while (p->next())
        if (auto f = at.constFind(p->getString(0)); f != at.constEnd()) {
            DepreciationBasis& b = out[*f].basis;
            b.life = p->isNull(1) ? 0 : int(p->getInt64(1));
            b.rate = p->isNull(2) ? 0 : scaledRate(p->getDouble(2));
            b.method = p->isNull(3) ? QString() : p->getString(3).trimmed();
        }

    // No date limit applies here, so disposedOn can lie after q.at. Callers must compare it with
    // their own date before leaving a unit out.
    std::vector<Variant> dargs;
    const QString dunits = unitCondition(q, QStringLiteral("U"), dargs);
    auto d = sql.open(QStringLiteral("SELECT R.BankrollSysNo, M.ChangeDt FROM TCD015 R INNER JOIN TCD014 M ON M.BlNo = R.BlNo "
                                     "INNER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo WHERE %1").arg(dunits),
                      dargs);
    while (d->next())
        if (auto f = at.constFind(d->getString(0)); f != at.constEnd()) {
            const QDate on = dateOf(*d, 1);
            // Of several disposal rows the earliest date stays: 10 May and 3 April give 3 April.
            if (!out[*f].disposedOn.isValid() || on < out[*f].disposedOn) out[*f].disposedOn = on;
        }
    return out;
}

QDate lastClosedAssetMonth(ProcSql& sql, const QString& comNo)
{
    // Newest first, so the first row alone answers the question.
    auto c = sql.open(QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = ? AND BankrollCheckoutState = 1 "
                                     "ORDER BY YearFen DESC, MonthFen DESC"),
                      {Variant(comNo)});
    if (!c->next() || c->isNull(0) || c->isNull(1)) return {};
    return QDate(int(c->getInt64(0)), int(c->getInt64(1)), 1);
}

QDate assetOpeningDate(ProcSql& sql, const QString& comNo)
{
    // A missing company row and a null date both give an invalid date.
    auto c = sql.open(QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = ?"), {Variant(comNo)});
    return c->next() ? dateOf(*c, 0) : QDate();
}

} // namespace orvia::procedures::assets
