/*
 * Builds an account's journal into two in-memory datasets: a detail book with a row for each
 * movement and a day book with a row for each day. Both builders first ask for the conditions,
 * turn them into a WHERE clause and reduce what they read to dated steps of money in and out. A
 * shared fill then writes the opening row, the running balance and the period totals from those
 * steps. A detail build leaves its opening balance and day sums behind, and a day build that
 * follows under equal conditions uses them up instead of querying. Without that match the day book
 * reads its own grouped sums and opening.
 */
#include "modules/cash/journals/TAccountBookExRule.h"

#include "domain/funds/AccountStart.h"
#include "domain/funds/SingleCount.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <vector>

namespace orvia::modules::cash {

namespace {

using Args = std::vector<std::pair<QString, Variant>>;

// PaySum is selected a second time as Sum only to give the book a money column of that name; fill
// overwrites it with the running balance.
const QString DetailColumns = QStringLiteral(
    "SELECT CONVERT(VARCHAR(10), SquareDt, 120) AS SquareDt1, SquareDt, SquareManName, ReceiveSum, PaySum, PaySum AS Sum, Memo, BlNo, "
    "BlNo + CASE COALESCE(UniteSplitMark, '') WHEN 'F' THEN '(拆)' WHEN 'T' THEN '(合)' ELSE '' END AS ShowBlNo, "
    "DeptNm, GathPayTypeName, RecManNm, RecDt, FromBlNo, TypeName, SquareManTypeName, BankSquareNo, BlTypeNm, UniteSplitBlNo, "
    "SquareTypeName, EmpNm, GathPayTypeNo, OtherGathPayClsNo, MoneyGathPayTypeNo, SquareManNo, SquareManTypeNo, BlKindNo, "
    "MoneyGathPayTypeNoPath, GathPayNoPath, DutyCenterNo, DutyCenterName, ComNo, AffState, AffStateNM, AffirmDt, AffirmManNm "
    "FROM VCB00_ALL_127 WHERE ");

// A null amount counts as zero, which also covers a SUM over no rows.
Currency money(const TField& field) { return field.IsNull() ? Currency() : field.AsCurrency(); }

// The day a row stands at: a movement's date-time, or a day row's "YYYY-MM-DD".
QDate dayOf(const TField& field)
{
    if (field.DataType() == ftDateTime || field.DataType() == ftDate || field.DataType() == ftTimeStamp) return field.AsDateTime().date();
    // Only the first ten characters are parsed, so "2024-03-05 10:20:00" gives 2024-03-05; text
    // that is not an ISO date gives an invalid QDate.
    return QDate::fromString(field.AsString().left(10), Qt::ISODate);
}

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// What the date column of a row shows: the caption of a total, else the date.
QString totalCaption(const TField& kind, const TField& date)
{
    // A row whose kind is still null is shown as a movement, by its own date text.
    switch (kind.IsNull() ? BookRowKinds::Movement : kind.AsInteger()) {
    case BookRowKinds::DayTotal: return QStringLiteral("本日小计");
    case BookRowKinds::MonthTotal: return QStringLiteral("本月合计");
    case BookRowKinds::YearTotal: return QStringLiteral("本年累计");
    case BookRowKinds::Opening: return QStringLiteral("期初");
    default: return date.AsString();
    }
}

// The fields of a journal from its source's columns: the settlement date as
// text (it also holds the totals' captions), money as currency.
void makeFields(TADODataSet& source, TClientDataSet& target, bool detail)
{
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    if (detail) {
        defs.Add(QStringLiteral("mark"), ftBoolean);
        defs.Add(QStringLiteral("ID"), ftInteger);
    }
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& f = source.Fields(i);
        // SquareDt becomes text because the same column also takes captions such as "2024-03" and
        // "2024", which no date field could hold.
        if (f.FieldName().compare(u"SquareDt", Qt::CaseInsensitive) == 0) {
            defs.Add(f.FieldName(), ftWideString, 50);
            continue;
        }
        TFieldType type = f.DataType();
        if (type == ftBCD || type == ftFMTBcd) type = ftCurrency;
        // A string column that reports size 0 is still given room for one character.
        defs.Add(f.FieldName(), type, (type == ftString || type == ftWideString || type == ftFixedChar) ? std::max(f.Size(), 1) : f.Size());
    }
    defs.Add(QStringLiteral("TotType"), ftInteger);
    defs.Add(QStringLiteral("SortID"), ftInteger);
    target.CreateDataSet();
    for (int i = 0; i < target.FieldCount(); ++i) {
        TField& f = target.Fields(i);
        if (f.DataType() == ftCurrency) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
        if (f.DataType() == ftDateTime) f.SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    TField& date = target.FieldByName(QStringLiteral("SquareDt"));
    TField& kind = target.FieldByName(QStringLiteral("TotType"));
    // The handler holds a reference to the TotType field, so that field has to live as long as the
    // handler. The builders call this only while the dataset is inactive, and later builds empty
    // the rows but keep the fields.
    date.OnGetText.add([&kind](TField& f, QString& text, bool) { text = totalCaption(kind, f); });
}

// The day journal's fields, the same whichever way its days were summed.
void makeDayFields(TClientDataSet& target)
{
    // These columns are fixed rather than taken from a query, because the days may come from the
    // detail's sums with no day query run at all.
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("SquareDt"), ftWideString, 50);
    for (const char* money : {"ReceiveSum", "PaySum", "Sum"}) defs.Add(QString::fromLatin1(money), ftCurrency);
    defs.Add(QStringLiteral("TotType"), ftInteger);
    defs.Add(QStringLiteral("SortID"), ftInteger);
    target.CreateDataSet();
    for (const char* money : {"ReceiveSum", "PaySum", "Sum"}) target.FieldByName(QString::fromLatin1(money)).SetDisplayFormat(QStringLiteral("#,##0.00"));
    TField& date = target.FieldByName(QStringLiteral("SquareDt"));
    TField& kind = target.FieldByName(QStringLiteral("TotType"));
    date.OnGetText.add([&kind](TField& f, QString& text, bool) { text = totalCaption(kind, f); });
}

} // namespace

TAccountBookExRule::TAccountBookExRule(TADOConnection& connection) : m_connection(connection)
{
    m_detail.SetName(QStringLiteral("DetailDtSet"));
    m_day.SetName(QStringLiteral("DayDtSet"));
}

TAccountBookExRule::~TAccountBookExRule() = default;

void TAccountBookExRule::askConditions()
{
    // The handler starts from fresh default conditions, so nothing of the previous request lingers
    // in what it leaves unset. With no handler attached, the conditions already held stay in
    // force.
    if (OnGetConditions) {
        BookConditions asked;
        OnGetConditions(asked);
        m_conditions = std::move(asked);
    }
}

// Returns the WHERE text and appends to args one value for each placeholder it writes, so the text
// and args must go to the query together. Values are bound, never spliced in; only column names
// fixed in the code enter the text.
QString TAccountBookExRule::condition(Args& args) const
{
    const BookConditions& c = m_conditions;
    // An empty account reads nothing, whatever account numbers the set has.
    QString where = c.account.isEmpty() ? QStringLiteral("(1 = 0)") : QStringLiteral("(AccountNo = :Account)");
    if (!c.account.isEmpty()) args.emplace_back(QStringLiteral("Account"), Variant(c.account));
    // The column name doubles as the parameter name: a bill number adds "(BlNo = :BlNo)" and an
    // argument called BlNo. An empty value adds neither, which leaves that column unrestricted.
    const auto equal = [&](const QString& value, const char* column) {
        if (value.isEmpty()) return;
        const QString name = QString::fromLatin1(column);
        where += QStringLiteral(" AND (%1 = :%1)").arg(name);
        args.emplace_back(name, Variant(value));
    };
    equal(c.billKind, "BlKindNo");
    equal(c.billNo, "BlNo");
    equal(c.squareManType, "SquareManTypeNo");
    equal(c.squareMan, "SquareManNo");
    // A serial of zero or less means no bound. The start is inclusive and the end exclusive, so
    // all of March 2024 is asked for as 2024-03-01 up to 2024-04-01.
    if (c.from.serial() > 0) {
        where += QStringLiteral(" AND (SquareDt >= :DateFrom)");
        args.emplace_back(QStringLiteral("DateFrom"), Variant(c.from));
    }
    if (c.to.serial() > 0) {
        where += QStringLiteral(" AND (SquareDt < :DateTo)");
        args.emplace_back(QStringLiteral("DateTo"), Variant(c.to));
    }
    // A negative state stands for all states, so zero is a real state to filter on.
    if (c.affState >= 0) {
        where += QStringLiteral(" AND (AffState = :AffState)");
        args.emplace_back(QStringLiteral("AffState"), Variant(c.affState));
    }
    if (c.singleCount) where += QStringLiteral(" AND ") + funds::singleCountCondition(funds::SingleCount::Books);
    equal(c.dutyCenter, "DutyCenterNo");
    return where;
}

TClientDataSet& TAccountBookExRule::BuildDetailBook()
{
    askConditions();
    Args args;
    const QString where = condition(args);
    // The order by date is essential: the day sums below merge only neighbouring rows, and fill
    // closes a period as soon as the next row lies outside it.
    m_detailQuery = bills::openRows(m_connection, DetailColumns + where + QStringLiteral(" ORDER BY SquareDt"), args);
    TADODataSet& source = *m_detailQuery;
    if (!m_detail.Active()) makeFields(source, m_detail, true);
    source.DisableControls();
    TField& sDate = source.FieldByName(QStringLiteral("SquareDt"));
    TField& sReceive = source.FieldByName(QStringLiteral("ReceiveSum"));
    TField& sPay = source.FieldByName(QStringLiteral("PaySum"));
    // The source is walked twice. This first pass gathers the steps, since fill must know the
    // following row's day before it can close a total; the second pass copies the columns.
    std::vector<Step> steps;
    steps.reserve(size_t(std::max(source.RecordCount(), 0)));
    m_daysOfDetail.clear();
    for (source.First(); !source.Eof(); source.Next()) {
        const Step step{dayOf(sDate), money(sReceive), money(sPay)};
        steps.push_back(step);
        // A new day entry opens only when the date changes: movements on 03-01, 03-01 and 03-02
        // give two entries, the first holding the sums of two movements.
        if (m_daysOfDetail.empty() || m_daysOfDetail.back().day != step.day) m_daysOfDetail.push_back({step.day, {}, {}});
        m_daysOfDetail.back().in += step.in;
        m_daysOfDetail.back().out += step.out;
    }
    // The target field of each source column, matched once.
    std::vector<std::pair<TField*, TField*>> copies;
    for (int i = 0; i < source.FieldCount(); ++i)
        if (TField* t = m_detail.FindField(source.Fields(i).FieldName())) copies.emplace_back(&source.Fields(i), t);
    TField& tDate = m_detail.FieldByName(QStringLiteral("SquareDt"));
    source.First();
    // Fill calls this once for each step, in order from 0, so moving the source on for every index
    // but the first keeps its row in line with the step being written. The date is set last,
    // replacing the copied value with text that keeps the time of day.
    fill(m_detail, Kind::Detail, steps, [&](size_t i) {
        if (i > 0) source.Next();
        for (const auto& [from, to] : copies) to->SetValue(from->IsNull() ? Variant::null() : from->Value());
        tDate.SetValue(Variant(sDate.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    });
    source.First();
    source.EnableControls();
    return m_detail;
}

TClientDataSet& TAccountBookExRule::BuildDayBook()
{
    askConditions();
    if (!m_day.Active()) makeDayFields(m_day);
    std::vector<Step> days;
    // True only straight after a detail build under the same conditions. The day sums are then
    // moved out, so they serve one day build; fill makes the same test to reuse the opening, so
    // m_openingOf must not change in between.
    if (m_openingOf == m_conditions) {
        days = std::move(m_daysOfDetail);
    } else {
        Args args;
        const QString where = condition(args);
        m_dayQuery = bills::openRows(m_connection,
                                     QStringLiteral("SELECT CONVERT(VARCHAR(10), SquareDt, 120) AS SquareDt, SUM(ReceiveSum) AS ReceiveSum, "
                                                    "SUM(PaySum) AS PaySum FROM VCB00_ALL_127 WHERE ") +
                                         where +
                                         QStringLiteral(" GROUP BY CONVERT(VARCHAR(10), SquareDt, 120) ORDER BY CONVERT(VARCHAR(10), SquareDt, 120)"),
                                     args);
        TADODataSet& source = *m_dayQuery;
        const TField &sDate = source.FieldByName(QStringLiteral("SquareDt")), &sReceive = source.FieldByName(QStringLiteral("ReceiveSum")),
                     &sPay = source.FieldByName(QStringLiteral("PaySum"));
        // The grouped query yields one row a day, already in date order, so each becomes a step as
        // it stands.
        for (source.First(); !source.Eof(); source.Next()) days.push_back({dayOf(sDate), money(sReceive), money(sPay)});
    }
    m_daysOfDetail.clear();
    // Nothing is copied from a source here; fill writes the date and both sums of a day row from
    // the step itself.
    fill(m_day, Kind::Day, days, [](size_t) {});
    return m_day;
}

// The balance before the range: the account's start balance plus receipts less payments dated
// before the start. With 1000 at the start, 300 received and 50 paid, the opening is 1250. Bill
// and counterparty conditions are not passed in, so they narrow the rows shown but not the
// opening.
Currency TAccountBookExRule::AccountOpening(TADOConnection& connection, const QString& account, DateTime from, int affState)
{
    if (account.isEmpty()) return {};
    const QString view = affState >= 0 ? QStringLiteral("vcb00_127") : QStringLiteral("VCB00_ALL_127");
    Args args{{QStringLiteral("Account"), Variant(account)}};
    QString before;
    if (from.serial() > 0) {
        before = QStringLiteral(" AND SquareDt < :DateFrom");
        args.emplace_back(QStringLiteral("DateFrom"), Variant(from));
    }
    // One pass over the account's movements before the start, beside its start
    // balance: a single sum of what each movement adds, no grouping.
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT %4, (SELECT SUM(ReceiveSum - PaySum) FROM %1 WHERE AccountNo = :Account%2 AND %3) "
                                              "FROM TAC009 A WHERE A.AccountNo = :Account")
                                   .arg(view, before, funds::singleCountCondition(funds::SingleCount::Books), funds::accountStartBalance(QStringLiteral("A"))),
                               args);
    // An account with no row in TAC009 opens at zero.
    if (row->IsEmpty()) return {};
    return money(row->Fields(0)) + money(row->Fields(1));
}

// Rewrites the target from the steps, which must be in ascending date order. The copy callback
// supplies the columns that fill does not compute itself.
void TAccountBookExRule::fill(TClientDataSet& target, Kind kind, const std::vector<Step>& steps, const std::function<void(size_t)>& copy)
{
    if (!target.Active()) return;
    using namespace BookRowKinds;
    target.DisableControls();
    // The filter is lifted while rows are written and its text is put back at the end, so a choice
    // made through SetTotalRowsShown outlasts a rebuild.
    const QString filter = target.Filter();
    target.SetFiltered(false);
    // The destructor runs on every way out, an exception included, so the controls never stay
    // disabled and the cursor ends on the first row.
    struct Restore {
        TClientDataSet& target;
        ~Restore()
        {
            target.SetFiltered(true);
            target.EnableControls();
            target.First();
        }
    } restore{target};
    target.EmptyDataSet();

    // The opening left by a detail build is good for one day fill and then forgotten. A second day
    // build without a new detail build therefore reads both its days and its opening again.
    if (kind == Kind::Day && m_openingOf == m_conditions) {
        m_openingOf.reset();
    } else {
        m_opening = AccountOpening(m_connection, m_conditions.account, m_conditions.from, m_conditions.affState);
        if (kind == Kind::Detail) m_openingOf = m_conditions;
        else m_openingOf.reset();
    }
    TField& tDate = target.FieldByName(QStringLiteral("SquareDt"));
    TField& tReceive = target.FieldByName(QStringLiteral("ReceiveSum"));
    TField& tPay = target.FieldByName(QStringLiteral("PaySum"));
    TField& tSum = target.FieldByName(QStringLiteral("Sum"));
    TField& tKind = target.FieldByName(QStringLiteral("TotType"));
    TField& tSort = target.FieldByName(QStringLiteral("SortID"));
    TField* tMark = target.FindField(QStringLiteral("mark"));
    // The opening row carries a balance but no receipt, payment or SortID, and its own kind keeps
    // it out of SumBillRows.
    target.Append();
    tKind.SetValue(Variant(Opening));
    tDate.SetValue(Variant(QStringLiteral("期初")));
    tSum.SetValue(Variant(m_opening));
    target.Post();

    // The last day the range covers: the day before its end when that is a day's start.
    const std::optional<QDate> lastDay = (m_conditions.to.serial() <= 0)
                                             ? std::nullopt
                                             : std::optional<QDate>((m_conditions.to.addDays(-1.0 / 86400000.0)).date());
    Currency balance = m_opening;
    Currency receive[3], pay[3]; // day, month, year
    int counter = 0;
    // Writes one total row and clears its slot, so the next day, month or year starts from zero.
    // Sum is left unset, as the running balance belongs to the movement rows. SortID runs on
    // through movements and totals alike.
    const auto total = [&](int rowKind, const QString& caption, int slot) {
        target.Append();
        tKind.SetValue(Variant(rowKind));
        tDate.SetValue(Variant(caption));
        tReceive.SetValue(Variant(receive[slot]));
        tPay.SetValue(Variant(pay[slot]));
        tSort.SetValue(Variant(++counter));
        target.Post();
        receive[slot] = pay[slot] = Currency();
    };
    for (size_t at = 0; at < steps.size(); ++at) {
        const Step& step = steps[at];
        const QDate day = step.day;
        // The balance includes the row it is shown on: from an opening of 1000, a receipt of 300
        // shows 1300 and a payment of 50 after it shows 1250.
        balance += step.in - step.out;
        target.Append();
        // The copy has to come before the computed fields, because in the detail book it also
        // writes Sum, with the payment amount, which the balance below must replace.
        copy(at);
        if (kind == Kind::Day) {
            tDate.SetValue(Variant(dayText(day)));
            tReceive.SetValue(Variant(step.in));
            tPay.SetValue(Variant(step.out));
        }
        tKind.SetValue(Variant(Movement));
        if (tMark) {
            tMark->SetReadOnly(false);
            tMark->SetValue(Variant(false));
        }
        tSort.SetValue(Variant(++counter));
        tSum.SetValue(Variant(balance));
        target.Post();
        for (int slot = 0; slot < 3; ++slot) {
            receive[slot] += step.in;
            pay[slot] += step.out;
        }
        // Look ahead: the totals close when the next row leaves the day, month or year, or the range ends in a later one.
        const bool last = at + 1 >= steps.size();
        const QDate next = last ? QDate() : steps[at + 1].day;
        // Only the detail book gets day totals, since a row of the day book already is one. Totals
        // due after the same step go day, month, year, so the narrower period comes first.
        if (kind == Kind::Detail && (last || next != day)) total(DayTotal, dayText(day), 0);
        // After the last step there is no next row, so the range's end decides. With a last
        // movement on 2024-03-20, a range through 03-31 closes March and one through 03-25 does
        // not. Year times 12 plus month lets the comparison cross a year's end: December 2023 is
        // 24288 and January 2024 is 24289. With no end set, the last month stays open.
        const bool monthEnds = last ? (lastDay && (lastDay->year() * 12 + lastDay->month() > day.year() * 12 + day.month() ||
                                                   lastDay->day() == lastDay->daysInMonth()))
                                    : (next.year() != day.year() || next.month() != day.month());
        if (monthEnds) total(MonthTotal, day.toString(QStringLiteral("yyyy-MM")), 1);
        // The same rule for the year: after the last step it closes only if the range reaches 31
        // December or a later year.
        const bool yearEnds = last ? (lastDay && (lastDay->year() > day.year() || (lastDay->month() == 12 && lastDay->day() == 31)))
                                   : next.year() != day.year();
        if (yearEnds) total(YearTotal, day.toString(QStringLiteral("yyyy")), 2);
    }
    // With no steps the book still gets one movement row, holding the opening balance and the
    // start date, or an empty date when no start is set. Its zero receipt and payment add nothing
    // to their sums.
    if (steps.empty()) {
        target.Append();
        tKind.SetValue(Variant(Movement));
        tSort.SetValue(Variant(1));
        tDate.SetValue(Variant((m_conditions.from.serial() <= 0) ? QString() : dayText(m_conditions.from.date())));
        tReceive.SetValue(Variant(Currency()));
        tPay.SetValue(Variant(Currency()));
        tSum.SetValue(Variant(m_opening));
        if (tMark) tMark->SetValue(Variant(false));
        target.Post();
    }
    if (!filter.isEmpty()) target.SetFilter(filter);
}

// Adds up a column over movement rows only; totals repeat the same money, so receipts of 300 and
// 200 with their day total of 500 give 500, not 1000. A closed dataset or a missing field gives
// zero.
Currency TAccountBookExRule::SumBillRows(TDataSet& rows, const QString& field)
{
    if (!rows.Active()) return {};
    TField* value = rows.FindField(field);
    TField* kind = rows.FindField(QStringLiteral("TotType"));
    if (!value || !kind) return {};
    // The walk moves the cursor, so the current row is remembered and restored before the controls
    // are enabled, and the user's place in the grid is kept.
    const TBookmark at = rows.GetBookmark();
    rows.DisableControls();
    Currency sum;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!kind->IsNull() && kind->AsInteger() == BookRowKinds::Movement) sum += money(*value);
    if (rows.BookmarkValid(at)) rows.GotoBookmark(at);
    rows.EnableControls();
    return sum;
}

// Hiding totals leaves only the day rows whose TotType is 0; an empty filter text lets every row
// through. Before the first day build the dataset is inactive and the call has no effect, so the
// choice has to be made again afterwards.
void TAccountBookExRule::SetTotalRowsShown(bool shown)
{
    if (!m_day.Active()) return;
    m_day.SetFilter(shown ? QString() : QStringLiteral("TotType = 0"));
    m_day.SetFiltered(false);
    m_day.SetFiltered(true);
}

} // namespace orvia::modules::cash
