/*
 * Turns the rows a form left in its temporary table into the result sets of the production
 * reports. Most procedures hand the cursor from TempTableReportRows straight back, differing in
 * the date column and the sort order they pass. The material balance, completion and auxiliary
 * material reports read that cursor to its end instead, find their columns by name, overwrite the
 * computed cells and collect the rows in a RowsCursor with the same columns and a fresh ID count.
 * The balance report depends on the sort order, as it carries one running balance from row to row.
 * The list at the end ties each procedure name and its parameters to its handler.
 */
#include "database/procedures/production/ProductionReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

#include <QDate>

#include <map>

namespace orvia::procedures {

namespace {

// "直接材料结存表": one row per group of the code columns of @GroupFields (the
// product always among them; the class levels of @LevelFields follow the
// product), with the balance before @BeginDt, what was drawn and put out from
// then to the end day, and the balance after. With the year and month among
// the groups each month of a balance is a row of its own, opening with what
// the month before closed with.
std::unique_ptr<db::Cursor> materialBalanceRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Variant beginValue = call.param(QStringLiteral("@BeginDt")).value;
    // The time of day is dropped, so a movement at any hour of the begin day counts in the period
    // and not in the opening balance.
    const DateTime begin = beginValue.isEmpty() ? DateTime() : beginValue.toDateTime().datePart();
    // Each further field is put before the ones already there, so the product stays last: "A,B"
    // gives B, A, PrdWithinNo. A field named twice, in whatever case, is taken once.
    QStringList keys{QStringLiteral("PrdWithinNo")};
    bool byMonth = false;
    for (const QString& field : textParam(call, "@GroupFields").split(u',', Qt::SkipEmptyParts)) {
        const QString f = field.trimmed();
        // The month is kept out of the balance keys. As a key it would reset the running balance
        // to zero at every month, where each month has to open with the closing of the one before.
        if (f.compare(u"YearMonthNo", Qt::CaseInsensitive) == 0) byMonth = true;
        else if (!keys.contains(f, Qt::CaseInsensitive)) keys.prepend(f);
    }
    // Rows of one balance must come together and in day order, because the loop below keeps a
    // single running balance and treats a changed key as the end of the group.
    QStringList order = keys;
    order << QStringLiteral("OperationDt") << QStringLiteral("BlNo");
    auto rows = TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"), order);

    std::vector<db::ColumnInfo> columns;
    // Finds a column by name without regard to case and throws when it is absent, so the positions
    // taken below can index a row without a further check. It reads the column list by reference,
    // so the list has to be filled before the first call.
    const auto at = [&columns](const char* name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return int(i);
        throw EDatabaseError(QStringLiteral("报表的列不对：%1").arg(QString::fromLatin1(name)));
    };
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    std::vector<int> keyColumns;
    for (const QString& k : keys) keyColumns.push_back(at(k.toLatin1().constData()));
    const int id = at("ID"), day = at("OperationDt"), yearMonth = at("YearMonth"), yearMonthNo = at("YearMonthNo");
    const int kindName = at("BlKindName"), billNo = at("BlNo"), kind = at("BlKindNo");
    const int getNum = at("GetMaterialNum"), getSum = at("GetMaterialSum"), putNum = at("PutMaterialNum"), putSum = at("PutMaterialSum");
    const int beginNum = at("BeginStorageNum"), beginSum = at("BeginStorageSum"), endNum = at("EndStorageNum"), endSum = at("EndStorageSum");
    const int price = at("EndStoragePrice");
    // An empty cell counts as zero, so a movement that has only a drawn or only a put-out quantity
    // still nets correctly.
    const auto money = [](const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); };
    std::vector<std::vector<Variant>> moved;  // each movement with the balance before and after it, by balance and day

    std::vector<Variant> opening;  // the first row of the balance before the period, its movements summed
    // The key of the balance being read. It starts empty while a row's key has at least the
    // product, so the first row always opens a new balance.
    QStringList current;
    // The running quantity and value of the current balance, read by the two lambdas below and
    // reset when the key changes.
    Currency num, sum;
    // True while there is no opening row waiting to be written. It starts so, and the call made
    // for the first key therefore adds nothing.
    bool openingShown = true;
    // Takes the balance before the movement as arguments but the one after it from num and sum, so
    // these must already be advanced when it is called. The price is value over quantity, and 0 at
    // a zero quantity to avoid dividing by it.
    const auto setBalance = [&](std::vector<Variant>& row, Currency fromNum, Currency fromSum) {
        row[size_t(beginNum)] = Variant(fromNum);
        row[size_t(beginSum)] = Variant(fromSum);
        row[size_t(endNum)] = Variant(num);
        row[size_t(endSum)] = Variant(sum);
        row[size_t(price)] = Variant(num == Currency() ? Currency() : sum / num);
    };
    // Writes the pending opening row, once per balance. It is a copy of the first earlier
    // movement, which supplies the group columns, while day, month, kind and bill are replaced.
    const auto showOpening = [&] {
        if (openingShown) return;
        openingShown = true;
        std::vector<Variant> row = opening;
        row[size_t(day)] = Variant(begin);
        // The opening is dated on the begin day, so by month it falls into the first month of the
        // period: a begin day of 2024-03-01 gives "202403" and 202403.
        const QString ym = begin.toString(QStringLiteral("yyyyMM"));
        row[size_t(yearMonth)] = Variant(ym);
        row[size_t(yearMonthNo)] = Variant(ym.toInt());
        row[size_t(kindName)] = Variant(QStringLiteral("期初结存"));
        row[size_t(billNo)] = Variant::null();
        row[size_t(kind)] = Variant::null();
        // The movement cells are zeroed because the earlier movements are already in the balance.
        // Left as copied, they would be added to what was drawn and put out in the period.
        for (int c : {getNum, getSum, putNum, putSum}) row[size_t(c)] = Variant(Currency());
        setBalance(row, num, sum);
        moved.push_back(std::move(row));
    };
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        QStringList key;
        for (int c : keyColumns) key << row[size_t(c)].toString().trimmed();
        if (key != current) {
            // The balance just finished may have had earlier movements only, and then its opening
            // row is still to be written. This has to come before the reset, as it reads num, sum
            // and the old opening row.
            showOpening();
            current = key;
            num = sum = Currency();
            opening.clear();
            openingShown = true;
        }
        // What was drawn raises the balance and what was put out lowers it, in quantity and in
        // value alike.
        const Currency moveNum = money(row[size_t(getNum)]) - money(row[size_t(putNum)]);
        const Currency moveSum = money(row[size_t(getSum)]) - money(row[size_t(putSum)]);
        // Earlier movements go into the balance without a row of their own; the first of them is
        // kept as the pattern for the opening row. A row without a day is taken as a movement of
        // the period.
        if (!row[size_t(day)].isEmpty() && row[size_t(day)].toDateTime() < begin) {
            if (opening.empty()) opening = row;
            openingShown = false;
            num = num + moveNum;
            sum = sum + moveSum;
            continue;
        }
        // The first movement of the period brings out the opening row ahead of itself. With +100
        // and -30 before the begin day the opening shows 70, and a movement of +20 then runs from
        // 70 to 90.
        showOpening();
        // The balance is copied before it is advanced, since setBalance needs both sides of the
        // movement.
        const Currency fromNum = num, fromSum = sum;
        num = num + moveNum;
        sum = sum + moveSum;
        setBalance(row, fromNum, fromSum);
        moved.push_back(std::move(row));
    }
    // No key change follows the last balance, so its opening row is written here if it had no
    // movement in the period.
    showOpening();

    // The movements of a group (and month) in one row: the first's opening, the sums, the last's closing.
    auto result = std::make_unique<RowsCursor>(columns);
    std::vector<Variant> group;
    QStringList groupKey;
    int groups = 0;
    // Closes the row being built and numbers it from 1. The vector is cleared after the move
    // because its emptiness is what tells that no group is open.
    const auto flush = [&] {
        if (group.empty()) return;
        group[size_t(id)] = Variant(++groups);
        result->addRow(std::move(group));
        group.clear();
    };
    for (std::vector<Variant>& row : moved) {
        QStringList key;
        for (int c : keyColumns) key << row[size_t(c)].toString().trimmed();
        // The month splits the rows only now, after the balances were run through, so each month
        // opens with the closing of the last month that had a row. A month without movements gets
        // no row.
        if (byMonth) key << row[size_t(yearMonthNo)].toString();
        if (group.empty() || key != groupKey) {
            flush();
            groupKey = key;
            // The first movement is taken over whole, and its opening cells stay as they are while
            // later ones of the group are merged in.
            group = std::move(row);
            continue;
        }
        // Drawn and put-out figures add up, while closing balance and price are replaced by those
        // of the latest row. An opening of 70 followed by 20 drawn and then 5 put out becomes one
        // row with 70, 20, 5 and a closing of 85.
        for (int c : {getNum, getSum, putNum, putSum}) group[size_t(c)] = Variant(money(group[size_t(c)]) + money(row[size_t(c)]));
        for (int c : {endNum, endSum, price}) group[size_t(c)] = row[size_t(c)];
    }
    flush();
    return result;
}

// The receipt lines of the form's temporary table that meet the condition, by day of receipt, bill and line.
std::unique_ptr<db::Cursor> receiptLines(const ProcedureCall& call)
{
    // Serves both REC005 and REC005_01; the rows differ only through the table and the condition
    // passed in.
    ProcSql sql(call.connection());
    return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("InStDt"),
                               {QStringLiteral("InStDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
}

// "生产完工量统计表": each job ticket made up to the end day (VEB006_01) with
// what it adds to the period: in production at its start (made before it and
// not completed before it) with the share completed by the month before,
// made in it, in production at its end with the share completed by the end
// month, and completed in it; the shares also as pieces (StartCompleteNum,
// EndCompleteNum) for the shares of groups. Tickets that add nothing are left out.
std::unique_ptr<db::Cursor> completionRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto dayParam = [&call](const char* name) {
        const Variant v = call.param(QString::fromLatin1(name)).value;
        return v.isEmpty() ? DateTime() : v.toDateTime().datePart();
    };
    // The bound is the day after the end day and is compared with "less than", so times during the
    // end day still fall into the period.
    const DateTime begin = dayParam("@BeginDt"), after = dayParam("@EndDt").addDays(1);
    // Writes a month as one number, 202403 for March 2024, the form in which the stored shares are
    // compared and ordered.
    const auto monthOf = [](const DateTime& d) {
        const QDate day = d.toQDateTime(Qt::UTC).date();
        return day.year() * 100 + day.month();
    };
    // The month before the period is that of the day before the begin day: 2024-03-01 gives
    // 202402, but 2024-03-15 gives 202403. The end month goes back from the exclusive bound, so an
    // end day of 2024-03-31 gives 202403 and not 202404.
    const int beforeMonth = monthOf(begin.addDays(-1)), endMonth = monthOf(after.addDays(-1));
    auto rows = TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("RecDt"),
                                    {QStringLiteral("RecDt"), QStringLiteral("BlNo")});
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    const auto at = [&columns](const char* name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return size_t(i);
        throw EDatabaseError(QStringLiteral("报表的列不对：%1").arg(QString::fromLatin1(name)));
    };
    const size_t id = at("ID"), ticket = at("BlNo"), made = at("RecDt"), completed = at("CompleteTime"), num = at("Num");
    const size_t startNum = at("StartNum"), startRate = at("StartCompleteRate"), currentNum = at("CurrentNum"), endNum = at("EndNum"),
                 endRate = at("EndCompleteRate"), factNum = at("FactNum"), startDone = at("StartCompleteNum"), endDone = at("EndCompleteNum");
    // The latest share of each ticket up to a month.
    std::map<QString, std::map<int, Variant>> shares;
    // Read in one query for all tickets instead of one for each row. Later months are not needed,
    // as no share is asked for beyond the end month.
    auto stored = sql.open(QStringLiteral("SELECT BlNo, YearMonth, CompleteRate FROM TEB006 WHERE YearMonth <= ?"), {Variant(endMonth)});
    while (stored->next()) shares[stored->getString(0).trimmed()][int(stored->getInt64(1))] = stored->value(2);
    // Steps back from the first month after the one asked for. With shares stored for 202401 and
    // 202403, month 202402 gives that of 202401; a ticket with no share up to the month gives
    // null.
    const auto shareBy = [&shares](const QString& no, int month) {
        const auto found = shares.find(no);
        if (found == shares.end()) return Variant::null();
        auto last = found->second.upper_bound(month);
        return last == found->second.begin() ? Variant::null() : std::prev(last)->second;
    };
    auto result = std::make_unique<RowsCursor>(columns);
    int kept = 0;
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        // A ticket without a making day, or made after the end day, has no place in the period.
        // From here on every ticket was made before the exclusive bound.
        if (row[made].isEmpty() || !(row[made].toDateTime() < after)) continue;
        const DateTime madeAt = row[made].toDateTime();
        const bool done = !row[completed].isEmpty();
        const DateTime doneAt = done ? row[completed].toDateTime() : DateTime();
        const Currency quantity = row[num].isEmpty() ? Currency() : row[num].toCurrency();
        // The four tests share their bounds. For March, a ticket made on 20 February and completed
        // on 5 March is in production at the start and finished, while one made on 10 March and
        // still open is made in the period and in production at the end. For a ticket completed no
        // earlier than it was made, start plus made equals end plus finished.
        const bool atStart = madeAt < begin && (!done || !(doneAt < begin));
        const bool inPeriod = !(madeAt < begin);
        const bool atEnd = !done || !(doneAt < after);
        const bool finished = done && !(doneAt < begin) && doneAt < after;
        // Drops the tickets that were both made and completed before the period.
        if (!atStart && !inPeriod && !atEnd && !finished) continue;
        const QString no = row[ticket].toString().trimmed();
        row[startNum] = Variant(atStart ? quantity : Currency());
        // A share is null, not 0, where the ticket was not in production at that point or has none
        // stored, so "no share" stays distinct from a share of zero.
        row[startRate] = atStart ? shareBy(no, beforeMonth) : Variant::null();
        row[currentNum] = Variant(inPeriod ? quantity : Currency());
        row[endNum] = Variant(atEnd ? quantity : Currency());
        row[endRate] = atEnd ? shareBy(no, endMonth) : Variant::null();
        row[factNum] = Variant(finished ? quantity : Currency());
        // What the shares stand for in pieces, so that a group's share is weighted by its quantities.
        const auto asPieces = [](const Variant& share, const Variant& pieces) {
            // A missing share counts as no pieces, so it still weighs on the share of its group. A
            // share of 0.4 on 100 pieces gives 40.
            return Variant(share.isEmpty() ? Currency() : pieces.toCurrency() * share.toCurrency());
        };
        // Must follow the assignments above, since it reads the shares and quantities back from
        // the row.
        row[startDone] = asPieces(row[startRate], row[startNum]);
        row[endDone] = asPieces(row[endRate], row[endNum]);
        // Numbered after the filter, so the IDs run without gaps.
        row[id] = Variant(++kept);
        result->addRow(std::move(row));
    }
    return result;
}


// "辅助材料统计表": each counted auxiliary material of a department's month (VEC009_03) with what the department
// drew of it in the month and gave back, both at their bills' costs; the month's stock and its consumption are
// valued at the unit cost of what it drew net of its returns (else the company's latest stock unit cost), so
// that the start, what was drawn and given back, and the consumption add up to the end.
std::unique_ptr<db::Cursor> auxiliaryMaterialRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    auto rows = TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                    {QStringLiteral("ComNo"), QStringLiteral("DeptNo"), QStringLiteral("OperationDt"), QStringLiteral("PrdCode")});
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    const auto at = [&columns](const char* name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
        throw EDatabaseError(QStringLiteral("报表的列不对：%1").arg(QString::fromLatin1(name)));
    };
    const size_t id = at("ID"), company = at("ComNo"), dept = at("DeptNo"), month = at("OperationDt"), product = at("PrdWithinNo");
    const size_t start = at("StartStock"), startCost = at("StartCost"), lead = at("LeadNum"), drawCost = at("DrawCost"),
                 back = at("AddupWithdrawalNum"), backCost = at("WithdrawalCost"), end = at("EndStock"), endCost = at("StockCost"),
                 waste = at("WasteNum"), wasteCost = at("WasteCost");
    const auto money = [](const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); };
    auto result = std::make_unique<RowsCursor>(columns);
    int kept = 0;
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        // A row without a month gets invalid dates here; both queries are then skipped, and its
        // drawn and returned figures and its price stay 0.
        const QDate day = row[month].isEmpty() ? QDate() : row[month].toDateTime().toQDateTime(Qt::UTC).date();
        // The month becomes a range with an open end: 2024-03-17 gives from 2024-03-01 to before
        // 2024-04-01, and a December runs to 1 January of the next year.
        const QDate first = day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
        const QDate next = first.isValid() ? first.addMonths(1) : QDate();
        Currency drawn, drawnCost, returned, returnedCost;
        if (first.isValid()) {
            auto moved = sql.open(
                QStringLiteral("SELECT SUM(CASE WHEN H.BlKindNo = 'TEC001' THEN L.Num ELSE 0 END), SUM(CASE WHEN H.BlKindNo = 'TEC001' THEN "
                               "L.DrawCost ELSE 0 END), SUM(CASE WHEN H.BlKindNo = 'TEC001_1' THEN L.Num ELSE 0 END), SUM(CASE WHEN H.BlKindNo = "
                               "'TEC001_1' THEN L.DrawCost ELSE 0 END) FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo "
                               "WHERE H.BlKindNo IN ('TEC001', 'TEC001_1') AND H.ComNo = ? AND H.DeptNo = ? AND H.OperationDt >= ? AND "
                               "H.OperationDt < ? AND L.PrdWithinNo = ?"),
                {row[company], row[dept], Variant(DateTime::fromDate(first.year(), first.month(), 1)),
                 Variant(DateTime::fromDate(next.year(), next.month(), 1)), row[product]});
            // Without a matching bill the sums come back as one row of nulls, which money turns
            // into zeros.
            if (moved->next()) {
                drawn = money(moved->value(0));
                drawnCost = money(moved->value(1));
                returned = money(moved->value(2));
                returnedCost = money(moved->value(3));
            }
        }
        Currency price;
        // The price needs a positive net quantity, which also keeps the divisor from zero. Drawing
        // 10 for 50 and returning 2 for 10 leaves 40 over 8, a price of 5. A month with as much or
        // more returned than drawn takes the stock cost instead.
        if (drawn - returned > Currency()) {
            price = (drawnCost - returnedCost) / (drawn - returned);
        } else if (first.isValid()) {
            // The newest stock row dated before the end of the month is used. Rows with a zero
            // quantity are filtered out as they would be divided by; when none is left the price
            // stays 0.
            auto latest = sql.open(QStringLiteral("SELECT Num, CostSum FROM TBC031 WHERE ComNo = ? AND PrdWithinNo = ? AND OperationDt < ? "
                                                  "AND Num <> 0 ORDER BY OperationDt DESC"),
                                   {row[company], row[product], Variant(DateTime::fromDate(next.year(), next.month(), 1))});
            if (latest->next()) price = money(latest->value(1)) / money(latest->value(0));
        }
        // An empty quantity keeps an empty cost, so a stock that was not entered does not show as
        // one worth nothing.
        const auto valued = [&price, &money](const Variant& quantity) { return quantity.isEmpty() ? Variant::null() : Variant(money(quantity) * price); };
        row[lead] = Variant(drawn);
        row[drawCost] = Variant(drawnCost);
        row[back] = Variant(returned);
        row[backCost] = Variant(returnedCost);
        // Start, end and consumption use the one price, so quantities that add up give costs that
        // do: at 5, a start of 3, a net draw of 8 and a consumption of 6 leave 5, and 15 + 40 - 30
        // = 25.
        row[startCost] = valued(row[start]);
        row[endCost] = valued(row[end]);
        row[wasteCost] = valued(row[waste]);
        row[id] = Variant(++kept);
        result->addRow(std::move(row));
    }
    return result;
}

} // namespace

std::vector<ProcedureDefinition> productionReportProcedures()
{
    // The handlers fetch their parameters by name, so a name changed in a list here has to be
    // changed in its handler too. Every entry takes @Where and @ViewName, which are passed to
    // TempTableReportRows.
    std::vector<ProcedureDefinition> out;
    // The order day is passed as the date column but is not among the sort columns, which start
    // with the order number.
    out.push_back({QStringLiteral("REC001"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OrderDt"),
                                                  {QStringLiteral("OrderBlNo"), QStringLiteral("ArrangeBlNo"),
                                                   QStringLiteral("DrawWorkingProNo"), QStringLiteral("InclusivePrdNo")});
                   }});
    out.push_back({QStringLiteral("REB001"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OrderDt"),
                                                  {QStringLiteral("OrderDt"), QStringLiteral("BlNo"), QStringLiteral("PrdWithinNo")});
                   }});
    // Two names with one handler; a change to receiptLines alters both reports.
    out.push_back({QStringLiteral("REC005"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   receiptLines});
    out.push_back({QStringLiteral("REC005_01"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   receiptLines});
    // Has the same date column and sort order as REC001_02 below, with the row number last to keep
    // the lines of a bill in their own order.
    out.push_back({QStringLiteral("REC001_03"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("BlKindNo"), QStringLiteral("BlNo"),
                                                   QStringLiteral("RowNo")});
                   }});
    out.push_back({QStringLiteral("REC001_02"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("BlKindNo"), QStringLiteral("BlNo"),
                                                   QStringLiteral("RowNo")});
                   }});
    out.push_back({QStringLiteral("PRO_TEC008"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   auxiliaryMaterialRows});
    // The begin day divides opening from movements and @GroupFields decides what makes a row, so
    // this report needs more than the condition and the table.
    out.push_back({QStringLiteral("REC001_01"),
                   {returnValue(), input("@BeginDt", ftDateTime), input("@EndDt", ftDateTime), input("@Where", ftMemo),
                    input("@GroupFields", ftMemo), input("@LevelFields", ftMemo), input("@ViewName", ftString, 100)},
                   materialBalanceRows});
    // Both days are parameters of their own because the handler works out the state of each ticket
    // at either end of the period, which a condition on the rows could not express.
    out.push_back({QStringLiteral("PRO_VEB006"),
                   {returnValue(), input("@BeginDt", ftDateTime), input("@EndDt", ftDateTime), input("@Where", ftMemo),
                    input("@ViewName", ftString, 100)},
                   completionRows});
    out.push_back({QStringLiteral("PRO_VEB005_01"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("CompleteTime"),
                                                  {QStringLiteral("CompleteTime"), QStringLiteral("BlNo"), QStringLiteral("WorkingProNo")});
                   }});
    return out;
}

} // namespace orvia::procedures
