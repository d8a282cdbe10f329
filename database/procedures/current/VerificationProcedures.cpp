/*
 * Maintains the groups that tie entries in TCC010 together by MoneyVerifyNo, each with a header
 * row in TCC009. Saving moves entries between groups and then settles every group it touched,
 * releasing unlinks the members and deletes the header, and finishing changes only the header's
 * FinishState. Claiming works apart from the groups, on PayBN. Refusals are thrown as
 * EDatabaseError, in some procedures after rows have already been written, so a refused call
 * depends on its transaction being rolled back.
 */
#include "database/procedures/current/VerificationProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/Adjustments.h"
#include "platform/core/Exceptions.h"

#include <set>

namespace orvia::procedures {

namespace {

using current::calcNoVerifySum;
using current::writeGroupHeader;

// Null and blank both come back as an empty string, so one isEmpty test covers them.
QString cell(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }

// Drops blanks and repeats and keeps the order: "5, 7,5," gives 5 and 7. Callers compare the size
// of this list with a count of rows, and a repeated number would make that comparison fail.
QStringList numberList(const QString& text)
{
    QStringList out;
    for (const QString& n : text.split(u',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty() && !out.contains(n.trimmed())) out << n.trimmed();
    return out;
}

// Every group touched is settled from its members and its header renewed.
void resettle(ProcSql& sql, const std::set<QString>& groups, const QString& operatorNo)
{
    // The set names each group once, however many entries point to it. The header is renewed last,
    // after both recalculations of the group's amounts.
    for (const QString& g : groups) {
        calcNoVerifySum(sql, {g}, 2);
        calcNoVerifySum(sql, {g}, 1);
        writeGroupHeader(sql, g, operatorNo);
    }
}

// The order matters: the amounts are recalculated by group number, so this has to happen while the
// members still carry it. After the UPDATE no entry can be found by that number.
void release(ProcSql& sql, const QString& number)
{
    calcNoVerifySum(sql, {number}, 2);
    sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL, EntryVerifyDt = NULL WHERE MoneyVerifyNo = ?"), {number});
    sql.execute(QStringLiteral("DELETE FROM TCC009 WHERE MoneyVerifyNo = ?"), {number});
}

// A group with no header, or with a FinishState that is null or not 1, passes.
void refuseFinished(ProcSql& sql, const QString& number)
{
    if (sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC009 WHERE MoneyVerifyNo = ? AND FinishState = 1"), {number}))
        throw EDatabaseError(QStringLiteral("核销号%1已结案，不能再改变").arg(number));
}

std::unique_ptr<db::Cursor> saveVerify(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // The logged-in operator's number wins; the parameter counts only when there is no login.
    const QString operatorNo = login ? login->handlerNo : textParam(call, "@OperationEmpNo").trimmed();
    ProcSql sql(call.connection());
    QString number = textParam(call, "@MoneyVerifyNo").trimmed();
    const std::vector<int64_t> ids = current::idList(textParam(call, "@IDs"), QStringLiteral("往来记录"));
    // Only a new group needs entries. An existing number with no IDs is a valid call that empties
    // the group.
    if (number.isEmpty() && ids.empty()) throw EDatabaseError(QStringLiteral("在新增核销记录时,至少勾选一条细表记录"));
    if (!number.isEmpty()) {
        // Members or a header are enough for a number to count as existing.
        if (!sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC010 WHERE MoneyVerifyNo = ?"), {number}) &&
            !sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC009 WHERE MoneyVerifyNo = ?"), {number}))
            throw EDatabaseError(QStringLiteral("核销号%1不存在").arg(number));
        refuseFinished(sql, number);
        current::refuseAdjustedGroup(sql, number);
    }

    // Collects the other groups that lose entries to this save, since their amounts and headers
    // must be settled again too.
    std::set<QString> touched;
    if (!ids.empty()) {
        std::vector<Variant> args;
        for (int64_t id : ids) args.emplace_back(id);
        auto rows = sql.open(QStringLiteral("SELECT ID, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, MoneyVerifyNo, PayBN, "
                                            "AdjustBN FROM TCC010 WHERE ID IN (%1)").arg(parameterMarks(ids.size())),
                             std::span<const Variant>(args));
        std::set<QString> parties;
        std::set<QString> companies;
        size_t found = 0;
        while (rows->next()) {
            ++found;
            const QString caNo = cell(*rows, 1);
            if (!cell(*rows, 8).isEmpty()) throw EDatabaseError(QStringLiteral("往来记录%1已调整，不能核销").arg(caNo));
            // Company, party kind, party and type form one key, so more than one key in the set
            // means the selection is mixed.
            parties.insert(cell(*rows, 2) + u'|' + cell(*rows, 3) + u'|' + cell(*rows, 4) + u'|' + cell(*rows, 5));
            companies.insert(cell(*rows, 2));
            const QString from = cell(*rows, 6);
            // Saving an entry of group 12 into group 15 puts 12 on the list. For a new group the
            // number is still empty, so every group an entry comes from is listed.
            if (!from.isEmpty() && from != number) touched.insert(from);
        }
        rows.reset();
        // The IN list silently passes over IDs that no longer exist; only the count shows that
        // some are missing.
        if (found != ids.size()) throw EDatabaseError(QStringLiteral("勾选的往来记录已不存在，请刷新后重新勾选"));
        if (parties.size() > 1) throw EDatabaseError(QStringLiteral("一次核销的往来记录必须属于同一公司、同一结算人和同一往来类型"));
        // No value here means no company limit, while an empty list would refuse every company.
        if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountMatchingObject))
            for (const QString& c : companies)
                if (!allowed->contains(c)) throw EDatabaseError(QStringLiteral("没有公司%1的往来核销权限").arg(c));
        // Taking an entry away changes the group it leaves, so that group must pass the same two
        // checks as the target.
        for (const QString& g : touched) {
            refuseFinished(sql, g);
            current::refuseAdjustedGroup(sql, g);
        }
    }

    // The number is drawn only after the checks above, so a selection they refuse does not use the
    // counter.
    if (number.isEmpty()) number = QString::number(drawCounter(call.connection(), QStringLiteral("inc|tcc009")));
    // Members left out are open again by their own amounts.
    {
        std::vector<Variant> args{Variant(number)};
        for (int64_t id : ids) args.emplace_back(id);
        const QString notIn = ids.empty() ? QString() : QStringLiteral(" AND ID NOT IN (%1)").arg(parameterMarks(ids.size()));
        // If the group holds 1, 2 and 3 and the call names 2, 3 and 4, entry 1 is opened here and
        // 4 joins below. Without IDs the NOT IN part is missing and all members leave. For a newly
        // drawn number there is normally nothing to match.
        sql.execute(QStringLiteral("UPDATE TCC010 SET NoVerifySum = Sum, MoneyVerifyNo = NULL, EntryVerifyDt = NULL WHERE MoneyVerifyNo = ?") + notIn,
                    std::span<const Variant>(args));
    }
    if (!ids.empty()) {
        // A member already in the group keeps its day; one coming from another group or none joins now.
        std::vector<Variant> args{Variant(number), Variant(number)};
        for (int64_t id : ids) args.emplace_back(id);
        // The number is bound twice, for the new value and for the comparison with the old one.
        // The CASE has no ELSE, so an entry that joins gets a null EntryVerifyDt.
        const int64_t taken = sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = ?, EntryVerifyDt = CASE WHEN MoneyVerifyNo = ? "
                                                         "THEN EntryVerifyDt END WHERE ID IN (%1) AND AdjustBN IS NULL")
                                              .arg(parameterMarks(ids.size())),
                                          std::span<const Variant>(args));
        // AdjustBN is tested again in the UPDATE itself, so an entry adjusted since the read is
        // not taken and the count falls short.
        if (taken != int64_t(ids.size())) throw EDatabaseError(QStringLiteral("勾选的往来记录已被调整，请刷新后重新勾选"));
    }
    // The target joins the set only now, because its own checks ran at the start and the loop
    // above was for the other groups.
    touched.insert(number);
    resettle(sql, touched, operatorNo);
    // Whether a header is left after settling decides the answer: the number if there is one, an
    // empty string if not.
    const bool kept = sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC009 WHERE MoneyVerifyNo = ?"), {number}).has_value();
    call.param(QStringLiteral("@NewMoneyVerifyNo")).value = kept ? Variant(number) : Variant(QString());
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> releaseVerify(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QStringList numbers = numberList(textParam(call, "@MoneyVerifyNos"));
    if (numbers.isEmpty()) throw EDatabaseError(QStringLiteral("请选择要取消的核销记录"));
    const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountMatchingObject);
    // Groups are checked and dissolved one at a time, so a refusal at the third comes when the
    // first two are already dissolved in this transaction.
    for (const QString& n : numbers) {
        refuseFinished(sql, n);
        current::refuseAdjustedGroup(sql, n);
        if (allowed) {
            // The companies are read from the members, which must happen before release clears
            // their group number.
            auto rows = sql.open(QStringLiteral("SELECT DISTINCT ComNo FROM TCC010 WHERE MoneyVerifyNo = ?"), {n});
            while (rows->next())
                if (!allowed->contains(cell(*rows, 0)))
                    throw EDatabaseError(QStringLiteral("没有公司%1的往来核销权限").arg(cell(*rows, 0)));
        }
        release(sql, n);
    }
    call.setReturnValue(0);
    return nullptr;
}

// A payment or receipt settles the entries it names: its earlier claims are
// released, then each entry is taken only while nothing else has paid or
// adjusted it, so two bills never settle one entry.
std::unique_ptr<db::Cursor> claimEntries(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString payBn = textParam(call, "@PayBN").trimmed();
    if (payBn.isEmpty()) throw EDatabaseError(QStringLiteral("付款需要单据编号"));
    // The bill's own claims have to go first, or entries it keeps would fail the test for an empty
    // PayBN below. A bill that held A and B and now names B and C frees A and takes B and C. With
    // no entries named, the call only frees.
    sql.execute(QStringLiteral("UPDATE TCC010 SET PayBN = NULL WHERE PayBN = ?"), {payBn});
    // Quotes are removed from the whole text, so quoted and bare lists work alike.
    const QStringList keys = numberList(textParam(call, "@CANos").remove(u'\''));
    if (!keys.isEmpty()) {
        std::vector<Variant> args{Variant(payBn)};
        for (const QString& k : keys) args.emplace_back(k);
        // The test and the claim are one statement, so there is no gap between them in which
        // another bill could take the entry. The count check below relies on each CANo naming one
        // row.
        const int64_t taken = sql.execute(QStringLiteral("UPDATE TCC010 SET PayBN = ? WHERE CANo IN (%1) AND (PayBN IS NULL OR PayBN = '') "
                                                         "AND AdjustBN IS NULL").arg(parameterMarks(size_t(keys.size()))),
                                          std::span<const Variant>(args));
        if (taken != keys.size()) {
            std::vector<Variant> held;
            for (const QString& k : keys) held.emplace_back(k);
            held.emplace_back(payBn);
            // Runs only to name a culprit in the message: the first entry, by CANo, that another
            // bill holds or that is adjusted.
            auto rows = sql.open(QStringLiteral("SELECT CANo FROM TCC010 WHERE CANo IN (%1) AND ((PayBN IS NOT NULL AND PayBN <> '' "
                                                "AND PayBN <> ?) OR AdjustBN IS NOT NULL) ORDER BY CANo").arg(parameterMarks(size_t(keys.size()))),
                                 std::span<const Variant>(held));
            const QString first = rows->next() ? cell(*rows, 0) : QString();
            throw EDatabaseError(QStringLiteral("往来记录%1已被其他单据付款或调整，请刷新后重新选择").arg(first));
        }
    }
    call.setReturnValue(0);
    return nullptr;
}

// Closes (@Finish 1) or reopens (0) groups: only balanced groups close, and
// only closed ones reopen; every group named must be the operator's and
// still as it was read when the marks are written.
std::unique_ptr<db::Cursor> finishVerify(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const bool finish = intParam(call, "@Finish") != 0;
    const QString notBalanced = QStringLiteral("只有已核完的记录，才能进行完结！");
    const QString notFinished = QStringLiteral("只有已结案的记录，才能取消完结！");
    const QStringList numbers = numberList(textParam(call, "@MoneyVerifyNos"));
    if (numbers.isEmpty()) throw EDatabaseError(QStringLiteral("请先勾选要处理的核销记录！"));
    // The number "0" is refused before the table is read, with the message that fits the direction
    // asked for.
    if (numbers.contains(QStringLiteral("0"))) throw EDatabaseError(finish ? notBalanced : notFinished);
    std::vector<Variant> args;
    for (const QString& n : numbers) args.emplace_back(n);
    const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountMatchingObject);
    auto rows = sql.open(QStringLiteral("SELECT MoneyVerifyNo, ComNo, COALESCE(BlStateMark, 0), COALESCE(FinishState, 0) FROM TCC009 "
                                        "WHERE MoneyVerifyNo IN (%1)").arg(parameterMarks(numbers.size())),
                         std::span<const Variant>(args));
    // The loop only gathers the state of the groups; the decision needs all of them, because "all
    // already closed" and "none closed" cannot be told from a single row.
    size_t found = 0, finished = 0;
    bool unbalanced = false;
    while (rows->next()) {
        ++found;
        if (allowed && !allowed->contains(cell(*rows, 1)))
            throw EDatabaseError(QStringLiteral("没有公司%1的往来核销权限").arg(cell(*rows, 1)));
        if (rows->getInt64(2) == 0) unbalanced = true;
        if (rows->getInt64(3) != 0) ++finished;
    }
    rows.reset();
    // Works because numberList has removed repeats; each number must bring back one header.
    if (found != size_t(numbers.size())) throw EDatabaseError(QStringLiteral("勾选的核销记录已不存在，请刷新后重新勾选"));
    // One unbalanced group refuses the whole call in both directions. A mix of closed and open
    // groups passes: with one of three balanced groups closed, closing sets all three to 1 and
    // reopening sets all three to 0.
    if (finish) {
        if (unbalanced) throw EDatabaseError(notBalanced);
        if (finished == found) throw EDatabaseError(QStringLiteral("所勾选记录全部已完结,请勾选未完结记录"));
    } else if (unbalanced || finished == 0) {
        throw EDatabaseError(notFinished);
    }
    std::vector<Variant> update{Variant(finish ? 1 : 0)};
    update.insert(update.end(), args.begin(), args.end());
    // The balance is tested again in the UPDATE, so a group that lost it after the read is not
    // marked.
    sql.execute(QStringLiteral("UPDATE TCC009 SET FinishState = ? WHERE MoneyVerifyNo IN (%1) AND BlStateMark = 1").arg(parameterMarks(numbers.size())),
                std::span<const Variant>(update));
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> calcProcedure(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    // Unlike a save, this does not call writeGroupHeader; a caller that changes members needs
    // resettle instead.
    calcNoVerifySum(sql, numberList(textParam(call, "@MoneyVerifyNos")), intParam(call, "@OperationType"));
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> verificationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CA_CalcNoVerifySum;1"),
                   {returnValue(), input("@MoneyVerifyNos", ftString, 4000), input("@OperationType", ftInteger)}, calcProcedure});
    out.push_back({QStringLiteral("CA_SaveVerify;1"),
                   {returnValue(), input("@MoneyVerifyNo", ftString, 30), input("@IDs", ftString, 8000),
                    input("@OperationEmpNo", ftString, 20), output("@NewMoneyVerifyNo", ftString, 30)},
                   forLoggedInOperator(OperatorParam::HandlerNo, "@OperationEmpNo", saveVerify)});
    out.push_back({QStringLiteral("CA_ClaimEntries;1"), {returnValue(), input("@PayBN", ftString, 40), input("@CANos", ftString, 8000)},
                   claimEntries});
    out.push_back({QStringLiteral("CA_ReleaseVerify;1"), {returnValue(), input("@MoneyVerifyNos", ftString, 4000)}, releaseVerify});
    out.push_back({QStringLiteral("CA_FinishVerify;1"), {returnValue(), input("@MoneyVerifyNos", ftString, 4000), input("@Finish", ftInteger)},
                   finishVerify});
    // Runs after the last push_back, so a procedure added above is covered as well. Several of
    // them write before their last check and need this.
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
