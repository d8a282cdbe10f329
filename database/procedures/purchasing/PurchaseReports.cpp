/*
 * Answers the purchase and rebate reports as registered procedures. The temp-table reports differ
 * in extra parameters, date column and sort order, and hand their view and terms to
 * TempTableReportRows. The running balances share balanceRows: a BalanceReport names the source,
 * the keys and the money columns, and a small body per procedure reads the days and terms from the
 * call. balanceRows sums what lies before the first day, walks the movements key by key, and hands
 * the gathered rows over in reverse with fresh IDs.
 */
#include "database/procedures/purchasing/PurchaseReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <map>

namespace orvia::procedures {

namespace {

std::vector<ProcedureParameter> tempTableParams(std::initializer_list<ProcedureParameter> more = {})
{
    std::vector<ProcedureParameter> out{returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)};
    out.insert(out.end(), more);
    return out;
}

// The body runs after this function has returned, so the column name and the sort columns are
// captured by value.
ProcedureBody tempTableRows(const char* dateColumn, QStringList orderBy)
{
    return [date = QString::fromLatin1(dateColumn), orderBy](const ProcedureCall& call) {
        ProcSql sql(call.connection());
        return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), date, orderBy);
    };
}

// A running balance over the movements of a view: the rows of each key
// (the columns the balance is kept by) in date order, the balance before a
// row and after it.
struct BalanceReport {
    // Put into the SQL text as it stands, like the column names below, so these must be names
    // written in the code and not text from a call.
    QString source;
    // Selected first in both queries, grouped by for the openings and sorted by for the movements;
    // a change of any key value starts a new balance.
    QStringList keys;
    // The columns of a movement copied to the result (the keys among them), with their types.
    std::vector<db::ColumnInfo> shown;
    // Copied to an opening row from the key's rows (names of the key).
    QStringList keyNames;
    QString in, out;                         // the source's two movement columns
    const char *startName, *inName, *outName, *endName;
    // Whether the result's end column is the row's own movement (in − out)
    // rather than the balance after it.
    bool endIsMovement = false;
};

Currency money(const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); }

// Works in three passes: sums per key before the first day, then the movements within the days,
// then the keys that had a balance but no movement. With an opening of 100, a movement of 30 in
// shows 100 before and 130 at the end, and 50 out after it shows 130 and 80. With endIsMovement
// the ends are 30 and -50, while the balances before stay the same.
std::unique_ptr<db::Cursor> balanceRows(ProcSql& sql, const BalanceReport& r, const QDate& from, const QDate& to, const ReportTerms& terms)
{
    // These five lead every row, and rows are filled by position: a column added here needs its
    // value in openingRow and in the movement loop, and may shift the indexes 0, 3 and 4 used for
    // the ID and the month.
    std::vector<db::ColumnInfo> out{column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
                                    column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger)};
    out.insert(out.end(), r.shown.begin(), r.shown.end());
    for (const char* name : {r.startName, r.inName, r.outName, r.endName}) out.push_back(column(name, ftCurrency));
    auto result = std::make_unique<RowsCursor>(std::move(out));
    // A missing day or a reversed range gives a result with its columns but no rows, before any
    // query is run.
    if (!from.isValid() || !to.isValid() || from > to) return result;
    // Gathered first: a report shows the rows of a group last to first, so they are handed over newest first.
    std::vector<std::vector<Variant>> made;

    QStringList columns;
    {
        auto shape = sql.open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(r.source));
        for (int i = 0; i < shape->columnCount(); ++i) columns << shape->column(i).name;
    }
    // The same condition goes into both queries, so opening balances and movements cover the same
    // selection.
    const BoundWhere where = BindReportTerms(terms, columns, r.source);
    // The range is half open: with the last day on 31 March, after is 1 April 00:00, so a movement
    // at 18:00 on 31 March still counts.
    const Variant start(DateTime::fromQDate(from)), after(DateTime::fromQDate(to.addDays(1)));
    const QString keyList = r.keys.join(u',');
    // Values are trimmed so that padding does not split a key, and joined with a separator so that
    // "A","BC" and "AB","C" stay different. first is the position of the first key column in the
    // cursor.
    const auto keyOf = [&r](db::Cursor& c, int first) {
        QStringList key;
        for (int i = 0; i < r.keys.size(); ++i) key << c.value(first + i).toStringOr(QString()).trimmed();
        return key.join(u'\x1f');
    };

    // What stood before the first day (rows without a day stand before every day).
    struct Opening {
        Currency balance;
        // The values of keyNames first, then those of keys; openingRow finds them by these
        // offsets.
        std::vector<Variant> names;
        // Set once the movement pass reaches the key, even when the balance is zero, so that the
        // last pass skips it.
        bool shown = false;
    };
    std::map<QString, Opening> openings;
    std::vector<QString> openingOrder;
    {
        QStringList names;
        // The names are not grouped by, so MAX picks one value per key, and a name that differs
        // between rows does not split the balance.
        for (const QString& n : r.keyNames) names << QStringLiteral("MAX(%1)").arg(n);
        std::vector<Variant> args = where.args;
        args.push_back(start);
        // The result holds the keys, the balance, then the names, which the offsets below count
        // on. The bound values follow the placeholders: those of the terms first, then the first
        // day.
        auto rows = sql.open(QStringLiteral("SELECT %1, SUM(COALESCE(%2, 0)) - SUM(COALESCE(%3, 0))%4 FROM %5 WHERE (%6) AND (OperationDt < ? OR "
                                            "OperationDt IS NULL) GROUP BY %1 ORDER BY %1")
                                 .arg(keyList, r.in, r.out, names.isEmpty() ? QString() : u',' + names.join(u','), r.source, where.text),
                             args);
        while (rows->next()) {
            Opening o;
            o.balance = money(rows->value(int(r.keys.size())));
            for (int i = 0; i < r.keyNames.size(); ++i) o.names.push_back(rows->value(int(r.keys.size()) + 1 + i));
            for (int i = 0; i < r.keys.size(); ++i) o.names.push_back(rows->value(i));
            const QString key = keyOf(*rows, 0);
            openingOrder.push_back(key);
            openings.emplace(key, std::move(o));
        }
    }

    // A day in March 2026 gives the text "202603" and the number 202603; without a day both
    // columns stay null.
    const auto yearMonth = [](const Variant& day, std::vector<Variant>& row) {
        if (day.isEmpty()) return;
        const QString ym = day.toDateTime().toString(QStringLiteral("yyyyMM"));
        row[3] = Variant(ym);
        row[4] = Variant(ym.toInt());
    };
    // Makes the row of a balance that has no bill of its own, with zero movement and the balance
    // as both start and end, even under endIsMovement. Columns are matched by name; one that is
    // neither a key, a key name nor one of the three special ones stays null.
    const auto openingRow = [&](const Opening& o) {
        std::vector<Variant> row{0, QString(), 100, Variant::null(), Variant::null()};
        for (const db::ColumnInfo& c : r.shown) {
            Variant v = Variant::null();
            if (c.name.compare(u"OperationDt", Qt::CaseInsensitive) == 0) v = start;
            else if (c.name.compare(u"BlKindName", Qt::CaseInsensitive) == 0) v = Variant(QStringLiteral("期初余额"));
            else if (c.name.compare(u"typefield", Qt::CaseInsensitive) == 0) v = Variant(0);
            for (int i = 0; i < r.keyNames.size(); ++i)
                if (c.name.compare(r.keyNames[i], Qt::CaseInsensitive) == 0) v = o.names[size_t(i)];
            for (int i = 0; i < r.keys.size(); ++i)
                if (c.name.compare(r.keys[i], Qt::CaseInsensitive) == 0) v = o.names[size_t(r.keyNames.size() + i)];
            row.push_back(v);
        }
        yearMonth(start, row);
        row.insert(row.end(), {Variant(o.balance), Variant(Currency()), Variant(Currency()), Variant(o.balance)});
        made.push_back(std::move(row));
    };

    QStringList shownColumns;
    for (const db::ColumnInfo& c : r.shown) shownColumns << c.name;
    std::vector<Variant> args = where.args;
    args.push_back(start);
    args.push_back(after);
    // The keys are read ahead of the shown columns to notice a change of key. The balance restarts
    // at each change, so the rows of a key must lie together; BlNo orders the bills of one moment.
    auto rows = sql.open(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE (%6) AND OperationDt >= ? AND OperationDt < ? "
                                        "ORDER BY %1, OperationDt, BlNo")
                             .arg(keyList, shownColumns.join(u','), r.in, r.out, r.source, where.text),
                         args);
    QString current;
    // With a single key column the first key can be empty and so equal the initial current; this
    // flag still makes it start a balance.
    bool any = false;
    Currency balance;
    const int first = int(r.keys.size());
    while (rows->next()) {
        const QString key = keyOf(*rows, 0);
        if (!any || key != current) {
            current = key;
            any = true;
            balance = Currency();
            // A key without earlier rows starts at zero. Otherwise the balance is carried in, and
            // shown as a row of its own unless it is zero.
            if (auto o = openings.find(key); o != openings.end()) {
                balance = o->second.balance;
                o->second.shown = true;
                if (balance.scaled() != 0) openingRow(o->second);
            }
        }
        std::vector<Variant> row{0, QString(), 100, Variant::null(), Variant::null()};
        for (int i = 0; i < int(r.shown.size()); ++i) row.push_back(rows->value(first + i));
        const int at = first + int(r.shown.size());
        const Currency in = money(rows->value(at)), outgo = money(rows->value(at + 1));
        const Currency before = balance;
        balance += in - outgo;
        const int date = int(shownColumns.indexOf(QStringLiteral("OperationDt")));
        if (date >= 0) yearMonth(rows->value(first + date), row);
        row.insert(row.end(), {Variant(before), Variant(in), Variant(outgo), Variant(r.endIsMovement ? in - outgo : balance)});
        made.push_back(std::move(row));
    }
    // Balances without a movement in the days.
    for (const QString& key : openingOrder)
        if (const Opening& o = openings.at(key); !o.shown && o.balance.scaled() != 0) openingRow(o);
    // Numbered from the end: rows made as opening A, A1, A2, opening B leave as opening B with 1,
    // A2 with 2, A1 with 3 and opening A with 4. The placeholder ID 0 is replaced here.
    int id = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)[0] = Variant(++id);
        result->addRow(std::move(*it));
    }
    return result;
}

// Cuts off the time of day. An empty parameter gives an invalid QDate, which balanceRows answers
// with no rows.
QDate dayParam(const ProcedureCall& call, const char* name)
{
    const Variant v = call.param(QString::fromLatin1(name)).value;
    return v.isEmpty() ? QDate() : v.toDateTime().date();
}

// StockSum raises the balance and GathSum lowers it. The values stand in the order of
// BalanceReport's fields. Keys and key names must be among the shown columns too, or an opening
// row has no place for them.
const BalanceReport InvoiceBalance{
    QStringLiteral("RBA003"),
    {QStringLiteral("ComNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("CAUnitNo")},
    {column("ComNo", ftString, 20), column("SquareManTypeNo", ftString, 10), column("SquareManTypeName", ftString, 20),
     column("CAUnitNo", ftString, 20), column("SquareManCode", ftString, 50), column("CAUnitNm", ftString, 500),
     column("OperationDt", ftDateTime), column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100),
     column("BlNo", ftString, 30), column("InvNo", ftString, 50), column("InvVerifyNo", ftInteger)},
    {QStringLiteral("SquareManTypeName"), QStringLiteral("SquareManCode"), QStringLiteral("CAUnitNm")},
    QStringLiteral("StockSum"), QStringLiteral("GathSum"), "BeginSum", "StockSum", "GathSum", "EndSum"};

// SquareManTypeNo is shown but is neither a key nor a key name, so it is null in opening rows.
const BalanceReport SupplierRebates{
    QStringLiteral("VBA006_2"),
    {QStringLiteral("ComNo"), QStringLiteral("CAUnitNo"), QStringLiteral("BrdClsNo")},
    {column("ComNo", ftString, 20), column("ComNm", ftString, 50), column("CAUnitNo", ftString, 20), column("CAUnitNm", ftString, 100),
     column("SquareManTypeNo", ftString, 10), column("BrdClsNo", ftString, 20), column("BrdClsName", ftString, 200),
     column("OperationDt", ftDateTime), column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100),
     column("BlNo", ftString, 30), column("RtnKindName", ftString, 50), column("Brief", ftString, 500), column("Memo", ftString, 500)},
    {QStringLiteral("ComNm"), QStringLiteral("CAUnitNm"), QStringLiteral("BrdClsName")},
    QStringLiteral("BrMoney"), QStringLiteral("RtMoney"), "StartMoney", "BrMoney", "RtMoney", "EndMoney"};

// The tax choice swaps the two source columns, while the result keeps the names InSum and OutSum
// either way. The balance is kept per company alone.
BalanceReport receiptRebates(bool taxed)
{
    return {QStringLiteral("VBC001_04"),
            {QStringLiteral("ComNo")},
            {column("ComNo", ftString, 20), column("ComNm", ftString, 50), column("OperationDt", ftDateTime),
             column("RecManNm", ftString, 50), column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100),
             column("BlNo", ftString, 30), column("Memo", ftString, 500)},
            {QStringLiteral("ComNm")},
            taxed ? QStringLiteral("InSum") : QStringLiteral("InUnTxSum"),
            taxed ? QStringLiteral("OutSum") : QStringLiteral("OutUnTxSum"),
            "BlanceStart", "InSum", "OutSum", "BlanceEnd"};
}

// The closing true sets endIsMovement: EndMoney is one bill's in minus out, while StartMoney still
// holds the running balance before it.
const BalanceReport Payables{
    QStringLiteral("RBA004"),
    {QStringLiteral("ComNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("SquareManNo")},
    {column("ComNo", ftString, 20), column("ComNm", ftString, 50), column("SquareManTypeNo", ftString, 10),
     column("SquareManNo", ftString, 20), column("SquareManCode", ftString, 50), column("CAUnitNm", ftString, 500),
     column("OperationDt", ftDateTime), column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100),
     column("BlNo", ftString, 30), column("InvVerifyNo", ftInteger), column("InvVerifyNoBlKindNo", ftString, 30),
     column("MoneyVerifyNo", ftString, 30), column("MoneyVerifyNoBlKindNo", ftString, 30), column("KJF", ftString, 10),
     column("PJF", ftString, 10), column("typefield", ftInteger), column("RecManNo", ftString, 20),
     column("RecManName", ftString, 50), column("EmpNo", ftString, 20), column("EmpNm", ftString, 50)},
    {QStringLiteral("ComNm"), QStringLiteral("SquareManCode"), QStringLiteral("CAUnitNm")},
    QStringLiteral("BrMoney"), QStringLiteral("RtMoney"), "StartMoney", "BrMoney", "RtMoney", "EndMoney", true};

std::unique_ptr<db::Cursor> invoiceBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    return balanceRows(sql, InvoiceBalance, dayParam(call, "@FromDate"), dayParam(call, "@ToDate"),
                       ReportTerms::Parse(textParam(call, "@Where")));
}

std::unique_ptr<db::Cursor> supplierRebates(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    return balanceRows(sql, SupplierRebates, dayParam(call, "@FromDate"), dayParam(call, "@ToDate"),
                       ReportTerms::Parse(textParam(call, "@Where")));
}

// "%" stands for any value of a column; anything else is the value it must have.
void addChosen(ReportTerms& terms, const ProcedureCall& call, const char* param, const char* field)
{
    // Trimmed first, so "%" with blanks around it also means no condition. Every other value, an
    // empty one included, becomes an equality term.
    const QString value = textParam(call, param).trimmed();
    if (value == u'%') return;
    terms.Add({ReportTerm::Equals, QString::fromLatin1(field), {value}});
}

std::unique_ptr<db::Cursor> receiptRebateBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@States"));
    addChosen(terms, call, "@ComNo", "ComNo");
    // Only 1 chooses the taxed columns; any other @TaxKind gives the untaxed ones.
    return balanceRows(sql, receiptRebates(intParam(call, "@TaxKind") == 1), dayParam(call, "@FromDate"), dayParam(call, "@ToDate"),
                       terms);
}

std::unique_ptr<db::Cursor> payables(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    ReportTerms terms;
    // The parameter names, uneven case included, are spelled as in the definition of
    // PRO_TBA004_NewReport; change both together.
    addChosen(terms, call, "@comno", "ComNo");
    addChosen(terms, call, "@SquareManTypeNo", "SquareManTypeNo");
    addChosen(terms, call, "@squareManno", "SquareManNo");
    addChosen(terms, call, "@RecManNo", "RecManNo");
    addChosen(terms, call, "@EmpNo", "EmpNo");
    return balanceRows(sql, Payables, dayParam(call, "@FromDate"), dayParam(call, "@Todate"), terms);
}

} // namespace

std::vector<ProcedureDefinition> purchaseReportProcedures()
{
    const auto text = [](const char* name, int size = 100) { return input(name, ftString, size); };
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RBA022_1"), tempTableParams(), tempTableRows("OperationDt", {QStringLiteral("OperationDt"), QStringLiteral("BlNo")})});
    out.push_back({QStringLiteral("RBA022_2"), tempTableParams(),
                   tempTableRows("OperationDt", {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")})});
    out.push_back({QStringLiteral("RBA001_03"), tempTableParams({input("@Apport", ftBoolean)}),
                   tempTableRows("OperationDt", {QStringLiteral("OperationDt"), QStringLiteral("BlNo")})});
    out.push_back({QStringLiteral("RBA001_02_Ex"), tempTableParams(),
                   tempTableRows("OperationDt", {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")})});
    out.push_back({QStringLiteral("RBA004_02"), tempTableParams(),
                   tempTableRows("MakeOutDt", {QStringLiteral("MakeOutDt"), QStringLiteral("BlNo")})});
    // The month of a granted rebate is that of the day the report is asked by.
    out.push_back({QStringLiteral("RPO_TBA006_1_Money"), tempTableParams({text("@DateField", 10)}), [](const ProcedureCall& call) {
                       const QString field = textParam(call, "@DateField").trimmed();
                       // The field becomes both the date column and the first sort column, so it
                       // is held to the two known names before anything is queried. Case does not
                       // count: "pdt" passes as well.
                       if (field.compare(u"PDt", Qt::CaseInsensitive) != 0 && field.compare(u"FDt", Qt::CaseInsensitive) != 0)
                           throw EDatabaseError(QStringLiteral("返款的日期只能是产生日期或放入日期：%1").arg(field));
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), field,
                                                  {field, QStringLiteral("BlNo"), QStringLiteral("RowNo")});
                   }});
    out.push_back({QStringLiteral("RBA003"),
                   {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@Where", ftMemo),
                    input("@ByMonth", ftBoolean)},
                   invoiceBalance});
    out.push_back({QStringLiteral("PRO_TBA006_02_Ex"),
                   {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@Where", ftMemo),
                    input("@Levels", ftMemo)},
                   supplierRebates});
    out.push_back({QStringLiteral("PRO_VBC001_04_Ex"),
                   {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), text("@ComNo", 20),
                    input("@TaxKind", ftInteger), input("@States", ftMemo), input("@Levels", ftMemo)},
                   receiptRebateBalance});
    out.push_back({QStringLiteral("PRO_TBA004_NewReport"),
                   {returnValue(), input("@FromDate", ftDateTime), input("@Todate", ftDateTime), text("@comno", 20),
                    text("@SquareManTypeNo", 10), text("@squareManno", 20), text("@RecManNo", 20), text("@EmpNo", 20)},
                   payables});
    return out;
}

} // namespace orvia::procedures
