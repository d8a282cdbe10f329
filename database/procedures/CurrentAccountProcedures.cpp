// The current accounts' own procedures: automatic matching of open entries
// ("CAAutoVerify;1"), taking a bill's entries out of their verification groups
// ("CA_CancelVerify"), a customer's credit standing ("checkcreditstanding")
// and the totals refreshed after a login ("GetTotal").
//
// A verification group is the set of TCC010 entries that carry one
// MoneyVerifyNo, with its header in TCC009; it balances when the signed sum
// of its members (Sum x Orientation) is zero. A member of a balancing group
// has nothing left open (NoVerifySum 0); an entry that leaves its group, and
// every member of a group that no longer balances, is open again by its own
// amount.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/AgeingReport.h"
#include "database/procedures/current/BalanceReport.h"
#include "database/procedures/current/Adjustments.h"
#include "database/procedures/current/EntryChecks.h"
#include "database/procedures/current/Openings.h"
#include "database/procedures/current/Maintenance.h"
#include "database/procedures/current/QueryProcedures.h"
#include "database/procedures/current/UnfinishedSums.h"
#include "database/procedures/current/VerificationProcedures.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orvia::procedures {

namespace {

// The entries automatic matching may take: in no group, not paid, not
// adjusted, payable and with something open.
const char* const UnmatchedEntries =
    "SELECT ID, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Sum, Orientation FROM TCC010 "
    "WHERE MoneyVerifyNo IS NULL AND PayBN IS NULL AND AdjustBN IS NULL AND PayMark = 1 "
    "AND NoVerifySum IS NOT NULL AND NoVerifySum <> 0 ORDER BY OperationDt, ID";

struct Entry {
    int64_t id = 0;
    Currency signedSum;
};

// Entries are matched inside one company's account with one party and of
// one receivable/payable type.
using PartyKey = std::tuple<QString, QString, QString, QString>;

QString text(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }

std::map<PartyKey, std::vector<Entry>> unmatchedByParty(ProcSql& sql, const std::optional<QStringList>& companies)
{
    std::map<PartyKey, std::vector<Entry>> parties;
    auto rows = sql.open(QString::fromLatin1(UnmatchedEntries));
    while (rows->next()) {
        // Only the companies the operator may work in are matched.
        if (companies && !companies->contains(text(*rows, 1))) continue;
        const Currency sum = rows->isNull(5) ? Currency() : rows->getCurrency(5);
        const int64_t orientation = rows->isNull(6) ? 1 : rows->getInt64(6);
        parties[{text(*rows, 1), text(*rows, 2), text(*rows, 3), text(*rows, 4)}].push_back(
            {rows->getInt64(0), orientation < 0 ? -sum : sum});
    }
    return parties;
}

// "余额为零核销": all of a party's unmatched entries, when they sum to zero.
std::vector<std::vector<Entry>> zeroBalanceGroups(std::vector<Entry>& entries)
{
    Currency total;
    for (const Entry& e : entries) total += e.signedSum;
    if (entries.size() < 2 || total != Currency()) return {};
    std::vector<std::vector<Entry>> groups{std::move(entries)};
    entries.clear();
    return groups;
}

// "等额核销": pairs of entries of equal amount on opposite sides, the earliest
// entry first with the earliest one that matches it.
std::vector<std::vector<Entry>> equalAmountGroups(std::vector<Entry>& entries)
{
    std::vector<std::vector<Entry>> groups;
    std::vector<bool> used(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (used[i] || entries[i].signedSum == Currency()) continue;
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (!used[j] && entries[j].signedSum == -entries[i].signedSum) {
                used[i] = used[j] = true;
                groups.push_back({entries[i], entries[j]});
                break;
            }
    }
    std::vector<Entry> rest;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!used[i]) rest.push_back(entries[i]);
    entries = std::move(rest);
    return groups;
}

// Writes the groups of one run together: their numbers drawn at once, then
// their members marked and their headers written a few hundred at a time, by
// one statement each. Every group made here balances, so its members have nothing
// left open. Should another session have taken one of the entries since
// they were read, each group is settled from the members it did get.
void writeGroups(const ProcedureCall& call, ProcSql& sql, const std::vector<std::vector<Entry>>& groups, const QString& operatorNo)
{
    if (groups.empty()) return;
    const auto count = int64_t(groups.size());
    const int64_t firstNo = drawCounter(call.connection(), QStringLiteral("inc|tcc009"), count) - count + 1;
    const auto number = [&](size_t g) { return QString::number(firstNo + int64_t(g)); };
    // Keys and numbers are the program's own digits, written into the
    // statements so that no chunk meets a backend's limit of parameters; a
    // chunk stays small, as each row looks its number up among the chunk's.
    constexpr size_t MembersPerStatement = 256;
    int64_t members = 0, marked = 0;
    QStringList cases, ids;
    const DateTime now = BusinessClock::now();
    const auto mark = [&] {
        marked += sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = CASE ID %1 END, EntryVerifyDt = ?, NoVerifySum = 0 WHERE ID IN (%2) "
                                             "AND MoneyVerifyNo IS NULL AND PayBN IS NULL AND AdjustBN IS NULL")
                                  .arg(cases.join(u' '), ids.join(u',')),
                              {now});
        cases.clear();
        ids.clear();
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const Entry& e : groups[g]) {
            cases << QStringLiteral("WHEN %1 THEN '%2'").arg(e.id).arg(number(g));
            ids << QString::number(e.id);
            ++members;
        }
        if (size_t(ids.size()) >= MembersPerStatement) mark();
    }
    if (!ids.isEmpty()) mark();
    if (marked != members) {
        for (size_t g = 0; g < groups.size(); ++g) {
            current::calcNoVerifySum(sql, {number(g)}, 1);
            current::writeGroupHeader(sql, number(g), operatorNo);
        }
        return;
    }
    // A header carries the company and party of its first member.
    for (size_t start = 0; start < groups.size(); start += MembersPerStatement) {
        QStringList firsts;
        for (size_t g = start; g < std::min(groups.size(), start + MembersPerStatement); ++g)
            firsts << QString::number(std::min_element(groups[g].begin(), groups[g].end(), [](const Entry& a, const Entry& b) {
                                          return a.id < b.id;
                                      })->id);
        sql.execute(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, VerifyDt, ComNo, SquareManTypeNo, SquareManNo, RecManNo, "
                                   "BlStateMark, FinishState) SELECT MoneyVerifyNo, ?, ComNo, SquareManTypeNo, SquareManNo, ?, 1, 0 "
                                   "FROM TCC010 WHERE ID IN (%1)")
                        .arg(firsts.join(u',')),
                    {now, operatorNo.isEmpty() ? Variant::null() : Variant(operatorNo)});
    }
}

std::unique_ptr<db::Cursor> autoVerify(const ProcedureCall& call)
{
    const int type = intParam(call, "@VerifyType");
    if (type < 0 || type > 2) throw EDatabaseError(QStringLiteral("核销方式只能是0、1或2"));
    const QString operatorNo = textParam(call, "@OperationEmpNo").trimmed();
    ProcSql sql(call.connection());
    const auto companies = current::companiesOfOperator(call.connection(), requireClientLogin(call), CurrentAccountMatchingObject);
    auto parties = unmatchedByParty(sql, companies);
    std::vector<std::vector<Entry>> groups;
    for (auto& [party, entries] : parties) {
        if (type != 2)
            for (auto& g : zeroBalanceGroups(entries)) groups.push_back(std::move(g));
        if (type != 1)
            for (auto& g : equalAmountGroups(entries)) groups.push_back(std::move(g));
    }
    writeGroups(call, sql, groups, operatorNo);
    call.param(QStringLiteral("@GroupCount")).value = int(groups.size());
    call.setReturnValue(0);
    return nullptr;
}

// What stays of the group is settled anew from its members.
void settleGroup(ProcSql& sql, const QString& number, const QString& operatorNo)
{
    current::calcNoVerifySum(sql, {number}, 2);
    current::calcNoVerifySum(sql, {number}, 1);
    current::writeGroupHeader(sql, number, operatorNo);
}

std::unique_ptr<db::Cursor> cancelVerify(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QString bill = textParam(call, "@BlNo").trimmed();
    if (kind.isEmpty() || bill.isEmpty()) throw EDatabaseError(QStringLiteral("取消核销需要单据种类和单据编号"));
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    QStringList groups;
    auto rows = sql.open(QStringLiteral("SELECT DISTINCT MoneyVerifyNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? "
                                        "AND MoneyVerifyNo IS NOT NULL"),
                         {kind, bill});
    while (rows->next()) groups << rows->getString(0);
    rows.reset();
    sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL, EntryVerifyDt = NULL, NoVerifySum = Sum "
                               "WHERE BlKindNo = ? AND BlNo = ? AND MoneyVerifyNo IS NOT NULL"),
                {kind, bill});
    for (const QString& g : groups) settleGroup(sql, g, login ? login->handlerNo : QString());
    call.setReturnValue(0);
    return nullptr;
}

int daysBetween(const DateTime& from, const DateTime& to)
{
    return std::max(0, int(std::floor(to.serial()) - std::floor(from.serial())));
}

// One row for a known customer: his credit limit and account days, what he
// owes (his open receivables less his advances), the age of the debts in days
// (the oldest; the average weighted by amount) and their weighted balance
// (amount x days). No row for a unit the account set does not know.
std::unique_ptr<db::Cursor> creditStanding(const ProcedureCall& call)
{
    const QString unit = textParam(call, "@CAUnitNo").trimmed();
    ProcSql sql(call.connection());
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("CAUnitNo", ftString, 20), column("CreditSumLimit", ftCurrency), column("AccountDt", ftInteger),
        column("receivableaccount", ftCurrency), column("SumWLBase", ftCurrency), column("AverageAccountDt", ftInteger),
        column("MaxAccountDt", ftInteger), column("Ifcreditstanding", ftInteger)});
    auto limits = sql.open(QStringLiteral("SELECT CreditSumLimit, AccountDt FROM TAF071 WHERE CAUnitNo = ?"), {unit});
    if (!limits->next()) return out;
    const Currency limit = limits->isNull(0) ? Currency() : limits->getCurrency(0);
    const int accountDays = limits->isNull(1) ? 0 : int(limits->getInt64(1));
    limits.reset();

    auto entries = sql.open(QStringLiteral("SELECT TCC010.Orientation, TCC010.NoVerifySum, TCC010.OperationDt FROM TCC010 "
                                           "LEFT OUTER JOIN TCC009 ON TCC010.MoneyVerifyNo = TCC009.MoneyVerifyNo "
                                           "WHERE TCC010.SquareManTypeNo = 'WLDW' AND TCC010.SquareManNo = ? "
                                           "AND TCC010.GathPayTypeNo = '1' AND (TCC010.MoneyVerifyNo IS NULL OR "
                                           "TCC009.BlStateMark IS NULL OR TCC009.BlStateMark <> 1) AND TCC010.PayBN IS NULL "
                                           "AND TCC010.AdjustBN IS NULL AND TCC010.PayMark = 1 AND TCC010.NoVerifySum <> 0"),
                            {unit});
    const DateTime today = BusinessClock::today();
    Currency owed, owedDebts, weighted;
    int oldest = 0;
    while (entries->next()) {
        const Currency open = entries->getCurrency(1);
        const Currency amount = (!entries->isNull(0) && entries->getInt64(0) < 0) ? -open : open;
        owed += amount;
        if (amount <= Currency() || entries->isNull(2)) continue;
        const int days = daysBetween(entries->getDateTime(2), today);
        owedDebts += amount;
        weighted += amount * Currency::fromInt(days);
        oldest = std::max(oldest, days);
    }
    const int average = owedDebts > Currency() ? int(std::lround(weighted.toDouble() / owedDebts.toDouble())) : 0;
    const bool controlled = limit > Currency() || accountDays > 0;
    out->addRow({Variant(unit), Variant(limit), Variant(accountDays), Variant(owed), Variant(weighted), Variant(average),
                 Variant(oldest), Variant(controlled ? 1 : 0)});
    return out;
}

} // namespace

std::vector<ProcedureDefinition> currentAccountProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CAAutoVerify;1"),
                   {returnValue(), input("@OperationEmpNo", ftString, 20), input("@VerifyType", ftInteger), output("@GroupCount", ftInteger)},
                   forLoggedInOperator(OperatorParam::HandlerNo, "@OperationEmpNo", autoVerify)});
    out.push_back({QStringLiteral("CA_CancelVerify"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)}, cancelVerify});
    out.push_back({QStringLiteral("checkcreditstanding"), {returnValue(), input("@CAUnitNo", ftString, 50)}, creditStanding});
    // Every balance of the account set is read from its entries when it is
    // asked for: there are no running totals a login would have to renew.
    out.push_back({QStringLiteral("GetTotal"), {returnValue()}, [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    for (ProcedureDefinition& def : verificationProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : currentAccountQueryProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : entryCheckProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : adjustmentProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : openingProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : unfinishedSumProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : ageingReportProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : balanceReportProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : maintenanceProcedures()) out.push_back(std::move(def));
    return out;
}

} // namespace orvia::procedures
