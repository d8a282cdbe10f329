/*
 * Builds one WHERE text from the caller's filters, uses it first to set the apportioned amounts in
 * scope to 0 and then to read the open entries, and nets these in memory in two queues per key.
 * Rows that the SELECT leaves out, or that the netting uses up, keep the 0 of the reset; only
 * remainders are written back. The reset must therefore run before the write-backs and cover the
 * same scope.
 */
#include "database/procedures/current/UnfinishedSums.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/VerificationProcedures.h"
#include "platform/core/Currency.h"

#include <deque>
#include <map>

namespace orvia::procedures {

namespace {

// The items of a quoted comma list; nullopt for "%" or nothing (no limit).
std::optional<QStringList> items(const QString& text)
{
    // Takes quoted and bare items alike: "'1', 2,,3" gives 1, 2 and 3. A "%" anywhere lifts the
    // limit, even beside other items.
    QStringList out;
    for (QString item : text.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) item = item.mid(1, item.size() - 2);
        if (item == u"%") return std::nullopt;
        if (!item.isEmpty()) out << item;
    }
    if (out.isEmpty()) return std::nullopt;
    return out;
}

// Adds a condition and its values in one step, so the marks stay in the order of the arguments.
// The column goes into the SQL as text and must be a fixed name. An empty list would give "IN ()",
// so callers pass one empty string instead.
void limit(QStringList& where, std::vector<Variant>& args, const char* column, const std::optional<QStringList>& values)
{
    if (!values) return;
    QStringList marks;
    for (const QString& v : *values) {
        marks << QStringLiteral("?");
        args.emplace_back(v);
    }
    where << QStringLiteral("TCC010.%1 IN (%2)").arg(QLatin1String(column), marks.join(u','));
}

// One open entry during the netting: the amount without its sign, and the sign kept apart for the
// write-back.
struct Open {
    int64_t id = 0;
    Currency left; // unsigned
    bool negative = false;
};

std::unique_ptr<db::Cursor> calculate(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    QStringList where{QStringLiteral("1=1")};
    std::vector<Variant> args;
    limit(where, args, "ComNo", items(textParam(call, "@ComNos")));
    // This is a second condition on ComNo, joined by AND, so only companies both asked for and
    // allowed remain.
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountMatchingObject))
        limit(where, args, "ComNo", allowed->isEmpty() ? QStringList{QString()} : *allowed);
    limit(where, args, "SquareManTypeNo", items(textParam(call, "@SquareManTypeNo")));
    limit(where, args, "SquareManNo", items(textParam(call, "@SquareManNos")));
    // Type 4 is never apportioned.
    QStringList types = items(textParam(call, "@Types")).value_or(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    types.removeAll(QStringLiteral("4"));
    // With @Types "4" nothing is left here. Handing on no list at all would lift the type limit
    // instead of narrowing it.
    limit(where, args, "GathPayTypeNo", types.isEmpty() ? QStringList{QString()} : types);
    const QString scope = where.join(QStringLiteral(" AND "));

    sql.execute(QStringLiteral("UPDATE TCC010 SET ApportNoVerifySum = 0 WHERE %1").arg(scope), std::span<const Variant>(args));
    // The LEFT JOIN keeps entries without a group or whose group has no header. The sort order
    // matters, because each queue is filled in it and used up from the front.
    auto rows = sql.open(QStringLiteral("SELECT TCC010.ID, TCC010.ComNo, TCC010.SquareManTypeNo, TCC010.SquareManNo, TCC010.GathPayTypeNo, "
                                        "TCC010.Orientation, TCC010.Sum, TCC010.NoVerifySum FROM TCC010 LEFT OUTER JOIN TCC009 "
                                        "ON TCC009.MoneyVerifyNo = TCC010.MoneyVerifyNo WHERE %1 AND (TCC010.MoneyVerifyNo IS NULL OR "
                                        "TCC009.BlStateMark IS NULL OR TCC009.BlStateMark <> 1) AND TCC010.PayBN IS NULL AND "
                                        "TCC010.AdjustBN IS NULL AND TCC010.PayMark = 1 AND TCC010.NoVerifySum <> 0 "
                                        "ORDER BY TCC010.OperationDt, TCC010.CANo, TCC010.ID")
                             .arg(scope),
                         std::span<const Variant>(args));
    std::map<QString, std::pair<std::deque<Open>, std::deque<Open>>> parties; // debits, credits
    std::vector<Open> all;
    while (rows->next()) {
        Open o;
        o.id = rows->getInt64(0);
        const Currency open = rows->getCurrency(7);
        o.negative = open < Currency();
        o.left = o.negative ? -open : open;
        // A null Orientation counts as debit. Orientation 1 with 100 open is a debit; Orientation
        // -1 with -50 open is credit and negative, so it joins the debits with 50.
        const bool credit = !rows->isNull(5) && rows->getInt64(5) < 0;
        // A red entry counts on the other side.
        const bool debitSide = credit == o.negative;
        // The separator keeps neighbouring values apart: "1" and "12" must not give the same key
        // as "11" and "2".
        QString key;
        for (int c = 1; c <= 4; ++c) key += (rows->isNull(c) ? QString() : rows->getString(c).trimmed()) + u'|';
        auto& sides = parties[key];
        (debitSide ? sides.first : sides.second).push_back(o);
    }
    rows.reset();
    for (auto& [key, sides] : parties) {
        auto& [debits, credits] = sides;
        auto d = debits.begin();
        auto c = credits.begin();
        // Each round uses up at least one front entry, so the loop ends. Debits 100 and 50 against
        // a credit of 120: the first round takes 100 and leaves 20 of the credit, the second takes
        // 20 and leaves 30 of the second debit, which is its apportioned amount.
        while (d != debits.end() && c != credits.end()) {
            const Currency x = std::min(d->left, c->left);
            d->left -= x;
            c->left -= x;
            if (d->left == Currency()) ++d;
            if (c->left == Currency()) ++c;
        }
        // Only one of the two queues can still hold amounts here. The sign taken off on reading is
        // put back, so a remainder of 30 on a negative entry is stored as -30.
        for (const auto* side : {&debits, &credits})
            for (const Open& o : *side)
                if (o.left != Currency())
                    sql.execute(QStringLiteral("UPDATE TCC010 SET ApportNoVerifySum = ? WHERE ID = ?"), {o.negative ? -o.left : o.left, o.id});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> unfinishedSumProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CAUnfinishedCalculate_Ex;1"),
                   {returnValue(), input("@ComNos", ftString, 4000), input("@SquareManTypeNo", ftString, 100),
                    input("@SquareManNos", ftString, 8000), input("@Types", ftString, 100)},
                   calculate});
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
