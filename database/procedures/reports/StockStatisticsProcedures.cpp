/*
 * Builds the result rows of the stock, sales and settlement reports, each procedure answering with
 * a cursor. stockStatisticsProcedures pairs each procedure name with its parameters and a lambda,
 * and the lambda does the work when the call arrives. Every handler parses the caller's @Where
 * into terms and adds the operator's limits to them before it reads any report row. Plain line
 * reports pass on the cursor of ReportRowsOf as it is; accounted-cost sales, shared-out payments,
 * running balances and the stock estimate build their rows anew in a RowsCursor. The handlers
 * share no state between calls.
 */
#include "database/procedures/reports/StockStatisticsProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportLevelColumns.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace orvia::procedures {

// Narrows `terms` to what the operator may see of the report `reportCode`, as further In terms
// beside the caller's own, so it has to run before the terms are used in a query. An empty
// `columns` applies all four kinds of limit; otherwise only those whose column it names, for
// reports where a cut by department or employee would falsify a total.
void addOperatorLimits(const ProcedureCall& call, ProcSql& sql, const QString& reportCode, ReportTerms& terms, const QStringList& columns)
{
    // Without a login, or for a super user, the terms stay as the caller gave them.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    // Restrictions are kept per object number, not per report code, so the code is first
    // translated through TAS051.
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {reportCode});
    if (!object || object->isEmpty()) return;
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, object->toInt());
    // Each restriction list is optional: one that is not set adds no term and leaves its column
    // free.
    for (const auto& [list, column] : {std::pair{&r.companies, "ComNo"}, {&r.departments, "DeptNo"}, {&r.employees, "EmpNo"},
                                       {&r.operationTypes, "OperationTypeNo"}})
        if (*list && (columns.isEmpty() || columns.contains(QString::fromLatin1(column), Qt::CaseInsensitive)))
            terms.Add({ReportTerm::In, QString::fromLatin1(column), **list});
}

namespace {

// A report of bill lines: the temporary table's rows that meet the terms
// and the operator's limits of the report `reportCode`.
ProcedureDefinition billLinesReport(const char* name, const char* reportCode)
{
    // Held as a QString that the lambda copies, since the lambda runs long after this function has
    // returned.
    const QString code = QString::fromLatin1(reportCode);
    return {QString::fromLatin1(name),
            {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
            [code](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const QString table = textParam(call, "@ViewName");
                // The name becomes part of the SQL text, as a table name cannot be a bound
                // parameter, so anything that is not a report's temporary table is refused before
                // a query is built.
                if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                addOperatorLimits(call, sql, code, terms);
                // Bill number and row number follow the day in the sort, so the lines of one bill
                // stay together and in their own order.
                return ReportRowsOf(sql, table, terms, QStringLiteral("OperationDt"),
                                    {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
            }};
}

// The sales lines of the temporary table that meet the terms; with the cost
// flag the accounted cost stands for the sale cost, and the cost price, margin
// and margin rate follow it. Date kind 1 dates the rows by their verification.
// The rows with the sale cost are those of the report `plainCode`, with the
// accounted cost those of `accountedCode`, each within its own object's limits.
ProcedureDefinition salesLinesReport(const char* name, const char* plainCode, const char* accountedCode)
{
    const QString plain = QString::fromLatin1(plainCode), accounted = QString::fromLatin1(accountedCode);
    return {QString::fromLatin1(name),
            {returnValue(), input("@Where", ftMemo), input("@CostFlag", ftInteger), input("@ViewName", ftString, 100), input("@DateKind", ftInteger)},
            [plain, accounted](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const QString table = textParam(call, "@ViewName");
                if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                // One flag decides two things that have to agree: whose limits cut the rows, and
                // whether the cost columns are rewritten below.
                const bool accountedCost = intParam(call, "@CostFlag") != 0;
                addOperatorLimits(call, sql, accountedCost ? accounted : plain, terms);
                // The chosen day column serves both as the date the terms work on and as the first
                // sort column.
                const QString day = intParam(call, "@DateKind") == 1 ? QStringLiteral("VerifyDt") : QStringLiteral("OperationDt");
                auto rows = ReportRowsOf(sql, table, terms, day, {day, QStringLiteral("BlNo"), QStringLiteral("RowNo")});
                if (!accountedCost) return rows;
                std::vector<db::ColumnInfo> columns;
                QHash<QString, int> at;
                // Names are stored in upper case, so the lookups below do not depend on how the
                // temporary table spells them.
                for (int i = 0; i < rows->columnCount(); ++i) {
                    columns.push_back(rows->column(i));
                    at.insert(rows->column(i).name.toUpper(), i);
                }
                // Checked before any row is written: `col` gives 0 for a name it does not know,
                // which would silently put a cost into the first column.
                for (const char* needed : {"NUM", "UNTXSUM", "SALECOST", "CBDJ", "XHML", "MLL_2", "CONSULTCOST", "CCOSTTOTAL"})
                    if (!at.contains(QString::fromLatin1(needed))) throw EDatabaseError(QStringLiteral("销售明细缺少列：%1").arg(QLatin1String(needed)));
                const auto col = [&at](const char* n) { return at.value(QString::fromLatin1(n)); };
                auto out = std::make_unique<RowsCursor>(columns);
                while (rows->next()) {
                    std::vector<Variant> row;
                    for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
                    // Null cost, quantity and amount count as zero, so the derived columns always
                    // get a number.
                    const double cost = rows->isNull(col("CONSULTCOST")) ? 0 : rows->getDouble(col("CONSULTCOST"));
                    const double num = rows->isNull(col("NUM")) ? 0 : rows->getDouble(col("NUM"));
                    const double untaxed = rows->isNull(col("UNTXSUM")) ? 0 : rows->getDouble(col("UNTXSUM"));
                    // All five cost columns are rewritten together so that they agree with each
                    // other. With a quantity of 4, an untaxed amount of 100 and a cost of 60,
                    // SALECOST and CCOSTTOTAL become 60, CBDJ 15, XHML 40 and MLL_2 0.4.
                    row[size_t(col("SALECOST"))] = Variant(cost);
                    row[size_t(col("CCOSTTOTAL"))] = Variant(cost);
                    // A line without quantity, such as a pure amount correction, gets a price of 0
                    // instead of a division by zero; the rate below does the same for a zero
                    // amount.
                    row[size_t(col("CBDJ"))] = Variant(num == 0 ? 0.0 : cost / num);
                    row[size_t(col("XHML"))] = Variant(untaxed - cost);
                    row[size_t(col("MLL_2"))] = Variant(untaxed == 0 ? 0.0 : (untaxed - cost) / untaxed);
                    out->addRow(std::move(row));
                }
                return out;
            }};
}

// What a report of whole bills with a current account reads of its rows.
struct SettledBills {
    QString reportCode;     // whose operator limits cut the rows
    QStringList returnKinds; // kinds whose amounts are refunds
    const char* paid;       // the column of what is paid (received)
    const char* open;       // the column of what is still open
};

// The bills of the temporary table that meet the terms. With @Apport what a
// party paid is shared out over its bills oldest first (the parties those of
// @SettleWhere, all their bills whatever the days), and each bill's paid and
// open amount and payment state (moneyverifystateno) follow; otherwise they
// are the current account's.
// The index of a column the rows must have.
int columnAt(const db::Cursor& c, const QString& name)
{
    // A missing column ends the report with its name in the message, rather than letting -1 be
    // used as an index later.
    const int at = c.indexOf(name);
    if (at < 0) throw EDatabaseError(QStringLiteral("报表的结果缺少列：%1").arg(name));
    return at;
}
int columnAt(const db::Cursor& c, const char* name) { return columnAt(c, QString::fromLatin1(name)); }

// With @Apport the table is read twice: first all bills of the chosen parties, to work out what
// each bill gets, then the bills the report shows, which look up their share by kind and number.
// Both reads are needed because a shown bill's share depends on older bills and on payments the
// report's own terms may leave out.
std::unique_ptr<db::Cursor> settledBillRows(const ProcedureCall& call, const SettledBills& b)
{
    ProcSql sql(call.connection());
    const QString table = textParam(call, "@ViewName");
    if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    addOperatorLimits(call, sql, b.reportCode, terms);
    const QStringList order = {QStringLiteral("OperationDt"), QStringLiteral("BlNo")};
    // Without sharing out, the table's own paid, open and state columns are right as they stand,
    // so the terms on the state can go to the query too.
    if (intParam(call, "@Apport") == 0) return ReportRowsOf(sql, table, terms, QStringLiteral("OperationDt"), order);

    // The payment states are those after the sharing out: chosen here, not by the table's.
    ReportTerms kept;
    // Unset means that no state was asked for and every bill passes; the term itself is left out
    // of `kept` because the table's state is the one before the sharing out.
    std::optional<QStringList> states;
    for (const ReportTerm& t : terms.Terms())
        if (t.field.compare(u"moneyverifystateno", Qt::CaseInsensitive) == 0) states = t.values;
        else kept.Add(t);
    // These terms choose whose payments are pooled, not which bills are shown.
    ReportTerms parties = ReportTerms::Parse(textParam(call, "@SettleWhere"));
    // Only the company limit applies here. Cutting by department, employee or operation type would
    // drop bills and payments from a party's pool and change the shares of the others; those
    // limits still cut the shown rows, through `kept`.
    addOperatorLimits(call, sql, b.reportCode, parties, {QStringLiteral("ComNo")});
    // The key that ties the two reads together. Kind and number are trimmed the same way both
    // times, and the separator keeps the two parts from running into each other.
    const auto billOf = [](const db::Cursor& c) -> QString {
        return c.getString(columnAt(c, "BlKindNo")).trimmed() + u'\x1f' + c.getString(columnAt(c, "BlNo")).trimmed();
    };
    // A null amount counts as zero.
    const auto money = [](const db::Cursor& c, const char* n) {
        const int at = columnAt(c, n);
        return c.isNull(at) ? Currency() : c.getCurrency(at);
    };
    QHash<QString, Currency> paidOf; // kind + bill: what the sharing out gives it
    {
        // The pool must be complete before anything is taken from it, since a payment booked on a
        // later bill may cover an earlier one. That is why the bills are first collected in `owed`
        // and served in a second loop.
        std::map<QString, Currency> pool; // per party: what it paid, less what its bills took so far
        // Keeps the order of reading, by day and then by bill number, which is what makes the
        // sharing out run oldest first.
        std::vector<std::tuple<QString, QString, Currency>> owed;
        for (auto c = ReportRowsOf(sql, table, parties, QStringLiteral("OperationDt"), order); c->next();) {
            QStringList key;
            // A party is a company together with a settling type and unit, so money paid to one
            // company never covers a bill of another.
            for (const char* n : {"ComNo", "SquareManTypeNo", "CAUnitNo"}) key << c->getString(columnAt(*c, n)).trimmed();
            const QString party = key.join(u'\x1f');
            // A refund is money back: it takes from what the party paid.
            pool[party] += money(*c, b.paid);
            // A refund keeps its own amount as paid and does not queue for a share; its effect is
            // on the pool. A payment of 100 and a refund of -30 leave 70 for the other bills.
            if (b.returnKinds.contains(c->getString(columnAt(*c, "BlKindNo")).trimmed())) paidOf.insert(billOf(*c), money(*c, b.paid));
            else owed.emplace_back(party, billOf(*c), money(*c, "TxSum"));
        }
        // For three bills of 100, 50 and 80 and a pool of 120, the first takes 100, the second 20
        // and the third nothing. Whatever the pool still holds after the last bill is put on no
        // bill.
        for (const auto& [party, bill, amount] : owed) {
            Currency& left = pool[party];
            // A bill takes the smaller of its amount and what is left. A pool that refunds have
            // brought to zero or below gives nothing, rather than a negative payment.
            const Currency take = left <= Currency() ? Currency() : (left < amount ? left : amount);
            left -= take;
            paidOf.insert(bill, take);
        }
    }
    // Read with the report's own terms, less the payment state, which is tested row by row once it
    // has been worked out.
    auto rows = ReportRowsOf(sql, table, kept, QStringLiteral("OperationDt"), order);
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    // Looked up once before the loop, so a missing column is reported even when there are no rows.
    const int paidAt = columnAt(*rows, b.paid), openAt = columnAt(*rows, b.open), stateAt = columnAt(*rows, "moneyverifystateno");
    auto out = std::make_unique<RowsCursor>(columns);
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        // A bill that the first read did not cover keeps the paid amount of the table.
        const Currency paid = paidOf.value(billOf(*rows), money(*rows, b.paid));
        // Worked out from the new paid amount, so paid and open add up to TxSum on every row.
        const Currency open = money(*rows, "TxSum") - paid;
        row[size_t(paidAt)] = Variant(paid);
        row[size_t(openAt)] = Variant(open);
        // The open amount is tested first, so a bill of zero with nothing paid is KYJ and not KWJ.
        // Of a bill of 100, 100 paid gives KYJ, 0 gives KWJ and 40 gives KBFJ.
        const QString state = open.scaled() == 0 ? QStringLiteral("KYJ") : (paid.scaled() == 0 ? QStringLiteral("KWJ") : QStringLiteral("KBFJ"));
        row[size_t(stateAt)] = state;
        // The caller's state filter, applied to the state just worked out.
        if (states && !states->contains(state)) continue;
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

// The columns of the stock-in and stock-out lines alike, in the views' order.
const char* const MoveColumns =
    "ID, BlKindNo, BlKindName, BlNo, RowNo, OperationDt, ComNo, ComNm, DeptNo, DeptNm, EmpNo, EmpNm, SquareManTypeNo, SquareManTypeName, "
    "CAUnitNo, CAUnitNm, RecManName, DepotNo, DepotName, DepositaryNo, DepositaryName, ContractNo, Batch, ShiftToBlKindNo, ShiftToBlKindName, "
    "ShiftToBN, OperationTypeNo, OperationTypeName, BlProcStateNo, AffirmManNm, AffirmTime, PrdWithinNo, PrdCode, PrdNm, MainMeasUnitName, "
    "PrdBrdNo, PrdBrdNm, ClsNo, ClsName, BrdClsNo, BrdClsName, PrdCatenaNo, PrdCatenaName, Memo";

// The columns an opening row keeps of its balance's lines (the others are a bill's).
const QStringList ProductColumns = {QStringLiteral("PrdWithinNo"), QStringLiteral("PrdCode"),     QStringLiteral("PrdNm"),
                                    QStringLiteral("MainMeasUnitName"), QStringLiteral("PrdBrdNo"), QStringLiteral("PrdBrdNm"),
                                    QStringLiteral("ClsNo"),       QStringLiteral("ClsName"),     QStringLiteral("BrdClsNo"),
                                    QStringLiteral("BrdClsName"),  QStringLiteral("PrdCatenaNo"), QStringLiteral("PrdCatenaName"),
                                    QStringLiteral("NoPath"),      QStringLiteral("NamePath")};

// "RBC013_03": the stock-in and stock-out lines of the days with the running
// balance after each, and an opening row per balance held before the first day.
std::unique_ptr<db::Cursor> depotBalanceRows(const ProcedureCall& call)
{
    // One pass over the lines splits them by balance into an opening sum and the lines of the
    // days; a second pass over the balances writes the rows and counts on from the opening.
    ProcSql sql(call.connection());
    const Variant fromValue = call.param(QStringLiteral("@FromDate")).value, toValue = call.param(QStringLiteral("@ToDate")).value;
    // Both days are needed: the first separates the opening from the lines shown, the last bounds
    // the reading.
    if (fromValue.isNull() || toValue.isNull()) throw EDatabaseError(QStringLiteral("业务日期不能为空，请您重选(输)日期。"));
    const QDate from = fromValue.toDateTime().date(), to = toValue.toDateTime().date();
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    // Only the last day limits the query. The lines before the first day have to be read as well,
    // as their sum is the opening balance.
    terms.Add({ReportTerm::ToDay, QStringLiteral("OperationDt"), {to.toString(QStringLiteral("yyyy-MM-dd"))}});
    // A depot's balance is the company's: no department or employee cuts it.
    addOperatorLimits(call, sql, QStringLiteral("TBC013_03Report"), terms, {QStringLiteral("ComNo")});
    // Puts stock-ins and stock-outs into one shape, each with its quantity in one column and 0 *
    // Num in the other. That product is null when Num is, which is one reason the loops below read
    // null as zero. The product class is joined for its paths, from which the level columns are
    // cut.
    const QString moves = QStringLiteral("(SELECT X.*, C.NoPath, C.NamePath FROM (SELECT %1, 1 AS MoveKind, Num AS InDepotNum, 0 * Num AS OutDepotNum "
                                         "FROM VBC013_01 UNION ALL SELECT %1, 2 AS MoveKind, 0 * Num AS InDepotNum, Num AS OutDepotNum FROM VBC015_01) X "
                                         "LEFT OUTER JOIN TAF067 C ON C.ClsNo = X.ClsNo) M")
                              .arg(QLatin1String(MoveColumns));
    // MoveKind puts the stock-ins of the same OperationDt before its stock-outs. With 5 in stock,
    // 10 in and 12 out, the balance runs 15 and 3; the other way round it would show -7 in
    // between.
    auto rows = ReportRowsOf(sql, moves, terms, QStringLiteral("OperationDt"),
                             {QStringLiteral("OperationDt"), QStringLiteral("MoveKind"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});

    // A balance runs per product, and per company, depot and place while the groups chosen name them.
    const QStringList groups = textParam(call, "@StrColumns1").split(u',', Qt::SkipEmptyParts);
    const auto chosen = [&groups](const char* c) {
        return std::any_of(groups.begin(), groups.end(), [c](const QString& g) { return g.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
    };
    // The key columns stand in this fixed order whatever the order of @StrColumns1, and the
    // product always comes last, so balances of different products never mix.
    QStringList keyColumns;
    for (const char* c : {"ComNo", "DepotNo", "DepositaryNo"})
        if (chosen(c)) keyColumns << QString::fromLatin1(c);
    keyColumns << QStringLiteral("PrdWithinNo");

    std::vector<db::ColumnInfo> columns;
    QHash<QString, int> at;
    for (int i = 0; i < rows->columnCount(); ++i) {
        db::ColumnInfo c = rows->column(i);
        // These two are written back as doubles, so their type is set to float whatever the query
        // reported. The replacement has no name, which the next line restores.
        if (c.name.compare(u"InDepotNum", Qt::CaseInsensitive) == 0 || c.name.compare(u"OutDepotNum", Qt::CaseInsensitive) == 0) c = column("", ftFloat);
        c.name = rows->column(i).name;
        at.insert(c.name.toUpper(), i);
        columns.push_back(c);
    }
    // Gives -1 for a column the rows lack, so one that may be absent has to be tested before it is
    // used as an index.
    const auto col = [&at](const QString& n) { return at.value(n.toUpper(), -1); };
    // These three and the level columns after them must stand in the order in which `put` appends
    // their values.
    columns.push_back(column("JieCunNum", ftFloat));
    columns.push_back(column("OrderField", ftString, 2));
    columns.push_back(column("JieCunKey", ftString, 200));
    const auto levels = levelColumns(textParam(call, "@FPrdClsSQL"), QStringLiteral("NoPath"), QStringLiteral("NamePath"));
    for (const LevelColumn& l : levels) {
        // A level column named like one already read would make lookups by name ambiguous, so the
        // report is refused.
        if (col(l.name) >= 0) throw EDatabaseError(QStringLiteral("报表的分级列不对：%1").arg(l.name));
        columns.push_back(column("", ftString, l.namePath ? 100 : 20));
        columns.back().name = l.name;
    }

    // What one running balance gathers: the sum before the first day, and the lines from that day
    // on in the order they were read.
    struct Balance {
        double opening = 0;
        std::vector<Variant> sample; // its first line, which the opening row takes its names from
        std::vector<std::vector<Variant>> lines;
    };
    // Sorted by key, which makes the rows come out by company, depot, place and product, as far as
    // those are in the key.
    std::map<QString, Balance> balances;
    const int day = col(QStringLiteral("OperationDt")), in = col(QStringLiteral("InDepotNum")), out = col(QStringLiteral("OutDepotNum"));
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        QStringList key;
        // Null and blank key values fall into the same balance.
        for (const QString& k : keyColumns) key << (rows->isNull(col(k)) ? QString() : rows->getString(col(k)).trimmed());
        Balance& b = balances[key.join(u'\x1f')];
        const double move = (rows->isNull(in) ? 0.0 : rows->getDouble(in)) - (rows->isNull(out) ? 0.0 : rows->getDouble(out));
        // Lines before the first day survive only as part of the sum. A line without a date is not
        // added to the opening but stays among the lines.
        if (!rows->isNull(day) && rows->getDateTime(day).date() < from) b.opening += move;
        else b.lines.push_back(std::move(row));
        // Read from the cursor again, since `row` may just have been moved into the lines. The
        // sample is taken even from a line before the first day, because a balance with nothing
        // but an opening still needs its product names.
        if (b.sample.empty()) {
            b.sample.resize(size_t(rows->columnCount()));
            for (int i = 0; i < rows->columnCount(); ++i) b.sample[size_t(i)] = rows->value(i);
        }
    }

    auto result = std::make_unique<RowsCursor>(columns);
    const int noPath = col(QStringLiteral("NoPath")), namePath = col(QStringLiteral("NamePath"));
    int id = 0;
    // Finishes a row for the result: a new running ID, as the two views number their lines
    // independently of each other, then the balance, the order mark, the key and the level columns
    // cut from the class paths.
    const auto put = [&](std::vector<Variant> row, double balance, const char* order, const QString& key) {
        row[size_t(col(QStringLiteral("ID")))] = Variant(int64_t(++id));
        row.push_back(Variant(balance));
        row.push_back(QString::fromLatin1(order));
        row.push_back(key);
        const QString codes = row[size_t(noPath)].isNull() ? QString() : row[size_t(noPath)].toString();
        const QString names = row[size_t(namePath)].isNull() ? QString() : row[size_t(namePath)].toString();
        for (const LevelColumn& l : levels) row.push_back(pathElement(l.namePath ? names : codes, l.position));
        result->addRow(std::move(row));
    };
    // With an opening of 5, then 10 in and 12 out, a balance gives three rows: 5 marked "1", then
    // 15 and 3 marked "2".
    for (const auto& [key, balanceOf] : balances) {
        const Balance* b = &balanceOf;
        const bool moved = !b->lines.empty();
        // Sums of doubles leave tiny rests, as 0.1 + 0.2 - 0.3 does not give exactly 0, so an
        // opening this small counts as none and gets no row.
        if (std::abs(b->opening) >= 0.00005) {
            // The opening row: what the balance names, on the first day, with nothing in or out.
            std::vector<Variant> row(b->sample.size());
            // These two are not among the columns named for the views; they come with the rows of
            // ReportRowsOf and are carried over from the sample.
            for (const char* c : {"TotalSum", "RcdFlg"}) row[size_t(col(QString::fromLatin1(c)))] = b->sample[size_t(col(QString::fromLatin1(c)))];
            for (const QString& c : ProductColumns)
                if (col(c) >= 0) row[size_t(col(c))] = b->sample[size_t(col(c))];
            // Company, depot and place are filled in only when they are part of the key. Otherwise
            // the balance runs across several of them, and the sample line's depot would pass for
            // the whole.
            const std::pair<const char*, const char*> named[] = {{"ComNo", "ComNm"}, {"DepotNo", "DepotName"}, {"DepositaryNo", "DepositaryName"}};
            for (const auto& [code, name] : named)
                if (keyColumns.contains(QString::fromLatin1(code)))
                    for (const char* c : {code, name}) row[size_t(col(QString::fromLatin1(c)))] = b->sample[size_t(col(QString::fromLatin1(c)))];
            row[size_t(day)] = Variant(DateTime::fromQDate(from));
            // The month columns are set by hand as the opening row has no bill behind it: for a
            // first day in March 2024 both the text and the number are 202403.
            row[size_t(col(QStringLiteral("YearMonth")))] = from.toString(QStringLiteral("yyyyMM"));
            row[size_t(col(QStringLiteral("YearMonthNo")))] = Variant(int64_t(from.year() * 100 + from.month()));
            row[size_t(col(QStringLiteral("BlKindName")))] = QStringLiteral("期初结存");
            row[size_t(in)] = Variant(0.0);
            row[size_t(out)] = Variant(0.0);
            // The mark tells an opening row that is followed by lines ("1") from one that stands
            // alone ("6").
            put(std::move(row), b->opening, moved ? "1" : "6", key);
        } else if (!moved)
            continue;
        // Starts from the exact opening, even when it was too small for a row of its own.
        double balance = b->opening;
        // Each line is copied because `balances` is read as const here while `put` takes the row
        // over.
        for (std::vector<Variant> line : b->lines) {
            const double num = (line[size_t(in)].isNull() ? 0.0 : line[size_t(in)].toDouble()) - (line[size_t(out)].isNull() ? 0.0 : line[size_t(out)].toDouble());
            balance += num;
            // Null quantities leave as 0, in keeping with the float type given to the two columns.
            line[size_t(in)] = Variant(line[size_t(in)].isNull() ? 0.0 : line[size_t(in)].toDouble());
            line[size_t(out)] = Variant(line[size_t(out)].isNull() ? 0.0 : line[size_t(out)].toDouble());
            put(std::move(line), balance, "2", key);
        }
    }
    call.setReturnValue(0);
    return result;
}

// "RBC017_01_": per company and product, the depot stock, what is still to
// come in or go out, and the stock estimated from them.
std::unique_ptr<db::Cursor> estimatedStockRows(const ProcedureCall& call)
{
    // Adds up the figures of each company and product from five sources into one map, then writes
    // a row per entry with its names looked up. All the sources run under the same terms, so the
    // figures of a row cover the same goods.
    ProcSql sql(call.connection());
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    addOperatorLimits(call, sql, QStringLiteral("TBC017_01Report"), terms, {QStringLiteral("ComNo")});
    // An empty report is asked for through a term, so the queries still run and the columns are
    // built the usual way.
    if (intParam(call, "@IsEmpty") != 0) terms.Add({ReportTerm::Nothing, {}, {}});
    // The columns the terms may name. Each source below has to select all five, since the same
    // bound condition is applied to each of them under the alias V.
    const QStringList termColumns = {QStringLiteral("ComNo"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdBrdNo"), QStringLiteral("PrdCatenaNo"),
                                     QStringLiteral("ClsNo")};
    const BoundWhere where = BindReportTerms(terms, termColumns, QStringLiteral("V"));
    // The states a purchase order's open quantity may stand in, their columns' order.
    QStringList states;
    // Read once and sorted, so every row has the same state columns in the same order. A purchase
    // order in a state not listed here still counts in StateNoTotal but has no column of its own.
    for (auto c = sql.open(QStringLiteral("SELECT OrderStateNo FROM TAF110 WHERE StopUseState = 1 ORDER BY OrderStateNo")); c->next();)
        states << c->getString(0).trimmed();

    // The values index the array of figures, so Figures must stay last as its size.
    enum Figure { Depot, ReceiptsWaiting, DeliveriesWaiting, SalesOrdersWaiting, SalesOrdersApproved, PurchaseOrders, Figures };
    struct Estimate {
        // Starts at zero, so a product found in one source alone has 0 for the rest.
        std::array<double, Figures> figures{};
        QHash<QString, double> byState;
    };
    std::map<std::pair<QString, QString>, Estimate> rows;
    // Joins the product's brand, catena and class, which the terms may name, to each source; as an
    // outer join it keeps goods that VAF068 does not know.
    const auto product = QStringLiteral("LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = %1");
    // The null test is needed: in SQL, NULL NOT IN (...) is not true, and bills without a state
    // would drop out of the waiting figures.
    const auto waiting = QStringLiteral("(M.BlProcStateNo IS NULL OR M.BlProcStateNo NOT IN ('REA', 'END'))");
    const struct {
        Figure figure;
        QString source;
    } sources[] = {
        {Depot, QStringLiteral("SELECT S.ComNo, S.PrdWithinNo, S.SepDepotStNum AS Qty, '' AS StateNo, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo FROM TBC017 S ") +
                    product.arg(QStringLiteral("S.PrdWithinNo"))},
        // Bills saved but not yet in effect.
        {ReceiptsWaiting, QStringLiteral("SELECT M.ComNo, L.PrdWithinNo, L.Num AS Qty, '' AS StateNo, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo FROM TBC002 L "
                                         "INNER JOIN TBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo ") +
                              product.arg(QStringLiteral("L.PrdWithinNo")) + QStringLiteral(" WHERE M.BlKindNo = 'TBC001' AND ") + waiting},
        {DeliveriesWaiting, QStringLiteral("SELECT M.ComNo, L.PrdWithinNo, L.Num AS Qty, '' AS StateNo, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo FROM TBC004 L "
                                           "INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo ") +
                                product.arg(QStringLiteral("L.PrdWithinNo")) + QStringLiteral(" WHERE M.BlKindNo = 'TBC003' AND ") + waiting},
        // What of a sales order's line is neither delivered nor stopped, before and after its approval.
        {SalesOrdersWaiting, QStringLiteral("SELECT M.ComNo, L.PrdWithinNo, COALESCE(L.MainNum, 0) - COALESCE(L.AddupTurnNum, 0) AS Qty, "
                                            "CASE WHEN M.BlProcStateNo IN ('REA', 'END') THEN 'REA' ELSE '' END AS StateNo, P.PrdBrdNo, "
                                            "P.PrdCatenaNo, P.ClsNo FROM TBB002 L INNER JOIN TBB001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo ") +
                                 product.arg(QStringLiteral("L.PrdWithinNo")) +
                                 QStringLiteral(" WHERE M.BlKindNo = 'TBB001' AND COALESCE(L.StopUseMark, 0) = 0 AND "
                                                "COALESCE(L.MainNum, 0) - COALESCE(L.AddupTurnNum, 0) > 0")},
        // What of an approved purchase order's line is not yet received, under the order's current state.
        {PurchaseOrders, QStringLiteral("SELECT M.ComNo, L.PrdWithinNo, COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) AS Qty, "
                                        "COALESCE(S.OrderStateNo, '') AS StateNo, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo FROM TBA002 L INNER JOIN TBA001 M "
                                        "ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo LEFT OUTER JOIN TBA008 S ON S.BlNo = M.BlNo AND "
                                        "S.NowStateMark = 1 ") +
                             product.arg(QStringLiteral("L.PrdWithinNo")) +
                             QStringLiteral(" WHERE M.BlKindNo = 'TBA001' AND M.BlProcStateNo = 'REA' AND "
                                            "COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) > 0")},
    };
    for (const auto& [figure, source] : sources) {
        // Grouping by StateNo keeps the parts that go to different figures apart. Source and
        // condition are put in by a single arg call, so a percent sign in the source text is not
        // taken for a placeholder.
        auto c = sql.open(QStringLiteral("SELECT ComNo, PrdWithinNo, StateNo, SUM(Qty) FROM (%1) V WHERE %2 GROUP BY ComNo, PrdWithinNo, StateNo")
                              .arg(source, where.text),
                          where.args);
        while (c->next()) {
            const double qty = c->isNull(3) ? 0.0 : c->getDouble(3);
            const QString state = c->isNull(2) ? QString() : c->getString(2).trimmed();
            // Creates the entry the first time a company and product turn up, whichever source
            // brings them.
            Estimate& e = rows[{c->getString(0).trimmed(), c->getString(1).trimmed()}];
            // The sales order source serves two figures: its lines carry 'REA' once the order is
            // approved and an empty state before, and are split on that here.
            if (figure == SalesOrdersWaiting) e.figures[state.isEmpty() ? SalesOrdersWaiting : SalesOrdersApproved] += qty;
            else e.figures[figure] += qty;
            // An order without a current state is in the total only, so the state columns may add
            // up to less than StateNoTotal.
            if (figure == PurchaseOrders && !state.isEmpty()) e.byState[state] += qty;
        }
    }

    // The rows below are filled by position, so a column added or moved here needs the same change
    // in `row`: first these, then one per state, then the level columns.
    std::vector<db::ColumnInfo> columns{
        column("ID", ftInteger),           column("TotalSum", ftString, 20),    column("RcdFlg", ftInteger),
        column("ComNo", ftString, 20),     column("ComNm", ftString, 100),      column("PrdWithinNo", ftString, 20),
        column("PrdCode", ftString, 50),   column("PrdNm", ftString, 500),      column("PrdSpec", ftString, 200),
        column("MainMeasUnitName", ftString, 50), column("PrdBrdNo", ftString, 20), column("PrdBrdNm", ftString, 100),
        column("ClsNo", ftString, 20),     column("ClsName", ftString, 100),    column("BrdClsNo", ftString, 20),
        column("BrdClsName", ftString, 100), column("PrdCatenaNo", ftString, 20), column("PrdCatenaName", ftString, 100),
        column("CaleNum", ftFloat),        column("SepDepotStNum", ftFloat),    column("TBC001UnREA", ftFloat),
        column("TBC003UnREA", ftFloat),    column("TBB002UnREANum", ftFloat),   column("TBB002REANum", ftFloat),
        column("TBB002Num", ftFloat),      column("StateNoTotal", ftFloat)};
    for (const QString& state : states) {
        columns.push_back(column("", ftFloat));
        // For a state 05 the column is called StateNo05.
        columns.back().name = QStringLiteral("StateNo") + state;
    }
    const auto levels = levelColumns(textParam(call, "@FprdclsSQL"), QStringLiteral("NoPath"), QStringLiteral("NamePath"));
    for (const LevelColumn& l : levels) {
        columns.push_back(column("", ftString, l.namePath ? 100 : 20));
        columns.back().name = l.name;
    }
    auto out = std::make_unique<RowsCursor>(columns);
    int id = 0;
    for (const auto& [key, e] : rows) {
        const auto& f = e.figures;
        // Tests each figure and not the estimate: a product with 5 in stock and 5 sold has an
        // estimate of 0 but still belongs in the report.
        if (std::all_of(f.begin(), f.end(), [](double n) { return std::abs(n) < 0.00005; })) continue;
        // The company is joined by its parameter and not through the product, so an unknown
        // company costs the row only its name.
        auto info = sql.open(QStringLiteral("SELECT C.ComNm, V.PrdCode, V.PrdNm, V.PrdSpec, V.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, "
                                            "V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName, K.NoPath, K.NamePath FROM VAF068 V "
                                            "LEFT OUTER JOIN TAF067 K ON K.ClsNo = V.ClsNo LEFT OUTER JOIN TAF022 C ON C.ComNo = ? WHERE V.PrdWithinNo = ?"),
                             {Variant(key.first), Variant(key.second)});
        // One place per column of the query above. They stay unset when the product is not found,
        // and the row is still written with its figures.
        std::vector<Variant> named(15);
        if (info->next())
            for (int i = 0; i < 15; ++i) named[size_t(i)] = info->isNull(i) ? Variant::null() : Variant(info->getString(i).trimmed());
        // What the company will hold once what is saved, ordered and sold has passed.
        const double estimate = f[Depot] + f[ReceiptsWaiting] - f[DeliveriesWaiting] + f[PurchaseOrders] - f[SalesOrdersWaiting] - f[SalesOrdersApproved];
        std::vector<Variant> row{Variant(int64_t(++id)), QString(), Variant(int64_t(100)), key.first, named[0], key.second};
        // Takes places 1 to 12, PrdCode to PrdCatenaName. Place 0, the company name, is already in
        // the row, and 13 and 14 are the class paths, used only for the level columns.
        row.insert(row.end(), named.begin() + 1, named.begin() + 13);
        // With 100 in the depot, 20 to be received, 15 to be delivered, 50 on purchase order and
        // sales orders of 10 waiting and 30 approved, CaleNum is 100 + 20 - 15 + 50 - 10 - 30 =
        // 115 and TBB002Num is 40.
        row.insert(row.end(), {Variant(estimate), Variant(f[Depot]), Variant(f[ReceiptsWaiting]), Variant(f[DeliveriesWaiting]),
                               Variant(f[SalesOrdersWaiting]), Variant(f[SalesOrdersApproved]), Variant(f[SalesOrdersWaiting] + f[SalesOrdersApproved]),
                               Variant(f[PurchaseOrders])});
        // A state in which nothing is on order gives 0.
        for (const QString& state : states) row.push_back(Variant(e.byState.value(state)));
        const QString codes = named[13].isNull() ? QString() : named[13].toString(), names = named[14].isNull() ? QString() : named[14].toString();
        for (const LevelColumn& l : levels) row.push_back(pathElement(l.namePath ? names : codes, l.position));
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

} // namespace

// The table of the procedures answered here. The names and parameters are what callers use, while
// the report codes decide whose operator limits apply, so a wrong code would cut the rows by
// another report's limits.
std::vector<ProcedureDefinition> stockStatisticsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(billLinesReport("RBC013_02", "TBC013Report"));
    out.push_back(billLinesReport("RBC015_02", "TBC015Report"));
    out.push_back(billLinesReport("RBC013_04", "TBC013_04Report"));
    out.push_back(billLinesReport("RBC011_02_Ex", "TBC011Report"));
    out.push_back(billLinesReport("RBC007_02_Ex", "TBC007Report"));
    out.push_back(billLinesReport("RBC028", "TBC028Report"));
    out.push_back(billLinesReport("RBC028_02", "TBC028_02Report"));
    out.push_back(billLinesReport("RBC001_02_Ex", "TBC001Report"));
    out.push_back(billLinesReport("RBC001_04", "TBC001_4Report"));
    out.push_back(billLinesReport("RBC001_07", "TBC001_7Report"));
    out.push_back(billLinesReport("RBC003_08", "TBC003_8Report"));
    out.push_back(billLinesReport("RBC009_03", "TBC009_03Report"));
    out.push_back(billLinesReport("RBC009_03Ex", "TBC009_03ExReport"));
    out.push_back(billLinesReport("RBC005_03", "TBC005_03Report"));
    out.push_back(billLinesReport("RBC009_02_Ex", "TBC009Report"));
    // The first code holds for rows with the sale cost, the second for rows with the accounted
    // cost.
    out.push_back(salesLinesReport("RBC003_02_Ex", "TBC003Report", "TBC003_1Report"));
    // Purchase side of the settled bills: kinds TBC001_2 and TBC001_4 are refunds, and the
    // shared-out amounts go to PaySum and NOVerifySum.
    out.push_back({QStringLiteral("RBC001_03_Ex"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@BeginDate", ftDateTime),
                    input("@EndDate", ftDateTime), input("@SettleWhere", ftMemo), input("@Apport", ftBoolean)},
                   [](const ProcedureCall& call) {
                       return settledBillRows(call, {QStringLiteral("TBC001_3Report"), {QStringLiteral("TBC001_2"), QStringLiteral("TBC001_4")},
                                                     "PaySum", "NOVerifySum"});
                   }});
    out.push_back({QStringLiteral("RBC003_05_Ex"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@BeginDate", ftDateTime),
                    input("@EndDate", ftDateTime), input("@SettleWhere", ftMemo), input("@CostFlag", ftInteger), input("@Apport", ftBoolean),
                    input("@DateKind", ftInteger)},
                   [](const ProcedureCall& call) {
                       // The rows with the accounted cost are within the limits of the accounted report.
                       const QString code = intParam(call, "@CostFlag") != 0 ? QStringLiteral("TBC003_05ExReport") : QStringLiteral("TBC003_05Report");
                       // Sales side: the same sharing out, with TBC003_2 and TBC003_5 as refunds
                       // and what was received in ArriveSum.
                       return settledBillRows(call, {code, {QStringLiteral("TBC003_2"), QStringLiteral("TBC003_5")}, "ArriveSum", "NoVerifySum"});
                   }});
    // The days come as parameters of their own and not within @Where, because the first day must
    // not cut the lines that make up the opening balance.
    out.push_back({QStringLiteral("RBC013_03"),
                   {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@Where", ftMemo),
                    input("@FPrdClsSQL", ftMemo), input("@StrColumns1", ftMemo)},
                   [](const ProcedureCall& call) { return depotBalanceRows(call); }});
    out.push_back({QStringLiteral("RBC017_01_"), {returnValue(), input("@Where", ftMemo), input("@FprdclsSQL", ftMemo), input("@IsEmpty", ftInteger)},
                   [](const ProcedureCall& call) { return estimatedStockRows(call); }});
    return out;
}

} // namespace orvia::procedures
