/*
 * Builds the fixed-asset ledger in two forms: one row per asset code for a month, and one row per
 * code and month up to a month. Both check the operator's right on the ledger kind first, then
 * narrow the companies to those the operator may see, and take the unit values from unitFigures.
 * They sum per code in ordered maps and write the result into an in-memory cursor whose columns
 * are set before any data is read. The two functions at the end tie each form to its procedure
 * name and parameters.
 */
#include "database/procedures/assets/AssetLedger.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/assets/AssetFigures.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <map>

namespace orvia::procedures::assets {

namespace {

const QString LedgerKind = QStringLiteral("TCD003_3");
constexpr int QueryHandle = 104;

// Amounts stay scaled integers while they are summed and become Currency only when the rows are
// written.
struct CodeSums {
    int num = 0, disposed = 0;
    Scaled primal = 0, accumulated = 0, month = 0, primalChange = 0;
};

// The values go into args in the order of their marks, so later arguments must be pushed after
// this call. Callers must not pass an empty list, which would leave IN () in the statement.
QString marks(const QStringList& values, std::vector<Variant>& args)
{
    QStringList out;
    for (const QString& v : values) {
        out << QStringLiteral("?");
        args.push_back(v);
    }
    return out.join(u',');
}

} // namespace

QStringList ledgerCompanies(const ProcedureCall& call, const std::optional<OperatorLogin>& login, const QString& ledgerKind)
{
    ProcSql sql(call.connection());
    QStringList asked;
    for (const QString& c : textParam(call, "@ComNos").split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) asked << c.trimmed();
    // No company named, or only blanks and commas, means all companies of TAF022.
    if (asked.isEmpty()) {
        auto all = sql.open(QStringLiteral("SELECT ComNo FROM TAF022 ORDER BY ComNo"));
        while (all->next()) asked << all->getString(0).trimmed();
    }
    // Without a login there is no operator to restrict, so the list stands as asked.
    if (!login) return asked;
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, objectOfKind(call.connection(), ledgerKind));
    // An unset company list means the operator is not restricted by company, which differs from a
    // set but empty list that allows none.
    if (!r.companies) return asked;
    // Companies outside the restriction are dropped without an error, so the result may be empty
    // and callers must handle that.
    QStringList kept;
    for (const QString& c : asked)
        if (r.companies->contains(c)) kept << c;
    return kept;
}

namespace {

// Per asset code, a money column's sum over the companies' units between two times.
void addPerCode(ProcSql& sql, const QString& select, const QStringList& companies, const DateTime& from, const DateTime& to,
                std::map<QString, CodeSums>& sums, Scaled CodeSums::*target)
{
    // The arguments follow the marks in the select: the companies, then the start, which is
    // included, then the end, which is not.
    std::vector<Variant> args;
    const QString list = marks(companies, args);
    args.push_back(from);
    args.push_back(to);
    auto c = sql.open(select.arg(list), args);
    // The member pointer chooses which sum is filled, so one function serves several columns. A
    // code not seen before gets a new entry of zeros first.
    while (c->next())
        if (!c->isNull(1)) sums[c->getString(0).trimmed()].*target += c->getCurrency(1).scaled();
}

// The first day of the month of the call's @Month.
QDate askedMonth(const ProcedureCall& call)
{
    const Variant& asked = call.param(QStringLiteral("@Month")).value;
    // The month is required; without it the call ends with an error instead of falling back to a
    // current month.
    if (asked.isEmpty()) throw EDatabaseError(QStringLiteral("没有指定截止年月。"));
    const QDate day = asked.toDateTime().date();
    // Any day of the month will do: 17 March 2024 becomes 1 March 2024.
    return QDate(day.year(), day.month(), 1);
}

DateTime startOf(const QDate& month) { return DateTime::fromDate(month.year(), month.month(), 1); }

std::unique_ptr<db::Cursor> ledgerSummary(const ProcedureCall& call)
{
    // The login returned by the right check is the one that later limits the companies.
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, LedgerKind, QueryHandle);
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BankrollNo", ftString, 20), column("EquipmentName", ftString, 200), column("BankrollTypeNo", ftString, 20),
        column("BankrollTypeName", ftString, 50), column("NoPath", ftString, 400), column("EquipmentMark", ftBoolean),
        column("TEMPYearMonth", ftString, 6), column("Num", ftInteger), column("PrimalValue", ftCurrency),
        column("AddupDepreciSum", ftCurrency), column("CleanValue", ftCurrency), column("DepreciSum", ftCurrency),
        column("PrimalValueChange", ftCurrency), column("CZNum", ftInteger)});
    call.setReturnValue(0);
    // For March 2024 the range runs from 1 March up to but not including 1 April, so times on the
    // last day still count.
    const QDate month = askedMonth(call), next = month.addMonths(1);
    const DateTime from = startOf(month), to = startOf(next);

    const QStringList companies = ledgerCompanies(call, login, LedgerKind);
    ProcSql sql(call.connection());
    std::map<QString, CodeSums> sums;
    // With no company left the queries are skipped, but the codes are still listed below with
    // zeros.
    if (!companies.isEmpty()) {
        FiguresQuery q;
        q.comNos = companies;
        // Both limits are the end of the month, so a unit registered during the month is included
        // with its value at month end.
        q.registeredBefore = to;
        q.at = to;
        for (const UnitFigures& u : unitFigures(sql, q)) {
            CodeSums& s = sums[u.code];
            // The count takes in disposals of earlier months as well as this one. A disposed unit
            // adds nothing to the number held, the original value or the accumulated depreciation.
            if (u.disposedOn.isValid() && u.disposedOn < next) {
                ++s.disposed;
                continue;
            }
            ++s.num;
            s.primal += u.basis.primal;
            s.accumulated += u.accumulated;
        }
        // %1 is the column holding the unit number. %2 is filled with the text "%1", so that the
        // finished select still has a place for the company marks that addPerCode puts in. Both
        // must be given in one arg call, because a second call would replace the new "%1" instead.
        const QString units = QStringLiteral("INNER JOIN TCD009 U ON U.SysNo = %1 "
                                             "INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark "
                                             "INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003' WHERE B.ComNo IN (%2) ");
        // This sum does not look at disposals, so depreciation booked in the month for a unit
        // since disposed still counts in the month's column.
        addPerCode(sql,
                   QStringLiteral("SELECT R.BankrollNo, SUM(D.DepreciSum) FROM TCD006 D ") + units.arg(QStringLiteral("D.BankrollID"), QStringLiteral("%1")) +
                       QStringLiteral("AND D.DepreciMonth >= ? AND D.DepreciMonth < ? GROUP BY R.BankrollNo"),
                   companies, from, to, sums, &CodeSums::month);
        // Starting in 1900 makes this the total of value changes up to the month end, not those of
        // the month. The original value from unitFigures already contains the changes of the units
        // held, so the two columns must not be added together.
        addPerCode(sql,
                   QStringLiteral("SELECT R.BankrollNo, SUM(C.IncreasePrimalValue) FROM TCD011 C INNER JOIN TCD010 M ON M.BlNo = C.BlNo ") +
                       units.arg(QStringLiteral("C.BankrollSysNo"), QStringLiteral("%1")) +
                       QStringLiteral("AND M.ChangeDt >= ? AND M.ChangeDt < ? GROUP BY R.BankrollNo"),
                   companies, DateTime::fromDate(1900, 1, 1), to, sums, &CodeSums::primalChange);
    }
    const QString yearMonth = month.toString(QStringLiteral("yyyyMM"));
    // The rows come from the code table, not from the sums: a marked code without units appears
    // with zeros, and sums of a code that is not marked are not shown. The outer join keeps codes
    // without a type.
    auto codes = sql.open(QStringLiteral("SELECT A.EquipmentNo, A.EquipmentName, A.BankrollTypeNo, T.BankrollTypeName, T.NoPath, A.EquipmentMark "
                                         "FROM TAD040 A LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo "
                                         "WHERE A.BankrollMark = 1 ORDER BY A.EquipmentNo"));
    while (codes->next()) {
        const QString code = codes->getString(0).trimmed();
        const auto found = sums.find(code);
        // Looking the code up with find avoids adding empty entries to the map.
        const CodeSums s = found == sums.end() ? CodeSums() : found->second;
        // A null text stays null in the result instead of turning into an empty string.
        const auto text = [&](int i) { return codes->isNull(i) ? Variant::null() : Variant(codes->getString(i).trimmed()); };
        rows->addRow({Variant(code), text(1), text(2), text(3), text(4), Variant(!codes->isNull(5) && codes->getInt64(5) == 1),
                      Variant(yearMonth), Variant(s.num), Variant(Currency::fromScaled(s.primal)),
                      Variant(Currency::fromScaled(s.accumulated)), Variant(Currency::fromScaled(s.primal - s.accumulated)),
                      Variant(Currency::fromScaled(s.month)), Variant(Currency::fromScaled(s.primalChange)), Variant(s.disposed)});
    }
    return rows;
}

// Change and month cover the one month alone, while primal and accumulated stand at its end.
struct MonthSums {
    Scaled primal = 0, change = 0, month = 0, accumulated = 0;
};

// Per unit, a money column's sums per month ("yyyyMM") of rows dated before a time.
QHash<QString, QHash<QString, Scaled>> perUnitAndMonth(ProcSql& sql, const QString& select, const QStringList& units, const DateTime& to)
{
    // The select must return the unit, the amount and the date in that order, with marks for the
    // units before the one for the end time. Rows without an amount or a date are skipped.
    std::vector<Variant> args;
    const QString list = marks(units, args);
    args.push_back(to);
    QHash<QString, QHash<QString, Scaled>> out;
    auto c = sql.open(select.arg(list), args);
    while (c->next())
        if (!c->isNull(1) && !c->isNull(2))
            out[c->getString(0).trimmed()][c->getDateTime(2).date().toString(QStringLiteral("yyyyMM"))] += c->getCurrency(1).scaled();
    return out;
}

// Lists month by month how the chosen units' values developed, from the earliest registration
// month among them to the month asked for.
std::unique_ptr<db::Cursor> depreciationDetail(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, LedgerKind, QueryHandle);
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BankrollNo", ftString, 20), column("EquipmentName", ftString, 200), column("BankrollTypeName", ftString, 50),
        column("YearMonth", ftString, 20), column("PrimalValue", ftCurrency), column("BYPrimalValueChange", ftCurrency),
        column("DepreciSum", ftCurrency), column("AddupDepreciSum", ftCurrency), column("CleanValue", ftCurrency),
        column("MARK", ftBoolean)});
    call.setReturnValue(0);
    const QDate last = askedMonth(call);
    const DateTime to = startOf(last.addMonths(1));
    const QStringList companies = ledgerCompanies(call, login, LedgerKind);
    // Unlike the summary, this returns no rows at all when no company is left; the cursor still
    // has its columns.
    if (companies.isEmpty()) return rows;
    QStringList codes;
    for (const QString& c : textParam(call, "@Codes").split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) codes << c.trimmed();
    const QString sysNo = textParam(call, "@SysNo").trimmed();
    // Codes or a unit number must be given, so an open request does not list the whole ledger.
    if (codes.isEmpty() && sysNo.isEmpty()) return rows;

    // The units asked for, of the companies the operator may see.
    ProcSql sql(call.connection());
    FiguresQuery q;
    q.comNos = companies;
    q.registeredBefore = q.at = to;
    std::vector<UnitFigures> units;
    // A unit number takes precedence over the codes. Since the units come from the company query,
    // one of a company the operator may not see is not found even when its number is given.
    for (UnitFigures& u : unitFigures(sql, q))
        if (sysNo.isEmpty() ? codes.contains(u.code) : u.sysNo == sysNo) units.push_back(std::move(u));
    if (units.empty()) return rows;
    QStringList sysNos;
    // Units registered on 20 January and 5 March, asked up to April, give the months January to
    // April.
    QDate first = last;
    for (const UnitFigures& u : units) {
        sysNos << u.sysNo;
        if (u.registered.isValid()) first = std::min(first, QDate(u.registered.year(), u.registered.month(), 1));
    }
    // These two are read once for the whole period and looked up per month below.
    const auto depreciation = perUnitAndMonth(sql, QStringLiteral("SELECT BankrollID, DepreciSum, DepreciMonth FROM TCD006 WHERE BankrollID IN (%1) "
                                                                  "AND DepreciMonth < ?"),
                                              sysNos, to);
    const auto changes = perUnitAndMonth(sql, QStringLiteral("SELECT C.BankrollSysNo, C.IncreasePrimalValue, M.ChangeDt FROM TCD011 C "
                                                             "INNER JOIN TCD010 M ON M.BlNo = C.BlNo WHERE C.BankrollSysNo IN (%1) AND M.ChangeDt < ?"),
                                         sysNos, to);

    // Each month's figures at its end, per code: the units held then, what the month depreciated and changed.
    std::map<QString, std::map<QString, MonthSums>> perCode;
    // Each pass calls unitFigures afresh with up to six queries, because life, value and
    // depreciation are taken as they stood at that month's end. The cost therefore grows with the
    // number of months.
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        const QString key = m.toString(QStringLiteral("yyyyMM"));
        FiguresQuery atEnd;
        atEnd.sysNos = sysNos;
        atEnd.registeredBefore = atEnd.at = startOf(m.addMonths(1));
        for (const UnitFigures& u : unitFigures(sql, atEnd)) {
            // A unit drops out from the month of its disposal on, so that month's depreciation of
            // it is not shown either. Earlier months still include it.
            if (u.disposedOn.isValid() && u.disposedOn < m.addMonths(1)) continue;
            MonthSums& s = perCode[u.code][key];
            s.primal += u.basis.primal;
            s.accumulated += u.accumulated;
            // A unit or month without rows gives zero here, since value returns a default without
            // adding an entry.
            s.month += depreciation.value(u.sysNo).value(key);
            s.change += changes.value(u.sysNo).value(key);
        }
    }
    // The names are read for all codes, marked or not, because the rows below come from the units
    // found.
    auto names = sql.open(QStringLiteral("SELECT A.EquipmentNo, A.EquipmentName, T.BankrollTypeName FROM TAD040 A "
                                         "LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo"));
    QHash<QString, std::pair<Variant, Variant>> named;
    while (names->next())
        named.insert(names->getString(0).trimmed(), {names->isNull(1) ? Variant::null() : Variant(names->getString(1).trimmed()),
                                                     names->isNull(2) ? Variant::null() : Variant(names->getString(2).trimmed())});
    // Both maps are ordered, and "yyyyMM" sorts as text in time order, so rows come out by code
    // and then by month.
    for (const auto& [code, months] : perCode)
        for (const auto& [key, s] : months) {
            const auto name = named.value(code);
            // "202403" is shown as "2024-03".
            const QString yearMonth = key.left(4) + u'-' + key.mid(4);
            rows->addRow({Variant(code), name.first, name.second, Variant(yearMonth), Variant(Currency::fromScaled(s.primal)),
                          Variant(Currency::fromScaled(s.change)), Variant(Currency::fromScaled(s.month)),
                          Variant(Currency::fromScaled(s.accumulated)), Variant(Currency::fromScaled(s.primal - s.accumulated)),
                          Variant(false)});
        }
    return rows;
}

} // namespace

ProcedureDefinition ledgerSummaryProcedure()
{
    // The names here must match those the handler reads, as it looks its parameters up by name.
    return {QStringLiteral("RCD003_3;1"), {returnValue(), input("@ComNos", ftString, 4000), input("@Month", ftDateTime)}, ledgerSummary};
}

ProcedureDefinition depreciationDetailProcedure()
{
    // Codes and unit number are both declared as inputs; the handler decides which of them
    // applies.
    return {QStringLiteral("RCD003_3Detail;1"),
            {returnValue(), input("@ComNos", ftString, 4000), input("@Codes", ftString, 4000), input("@SysNo", ftString, 20),
             input("@Month", ftDateTime)},
            depreciationDetail};
}

} // namespace orvia::procedures::assets
