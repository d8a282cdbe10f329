/*
 * Decides whether a bill or a date lies in a closed month by comparing running month numbers. The
 * bill checks differ in flag column, message and field names: they fill a BillPlace and pass it to
 * closedCheck, which finds the table, reads company and date, asks LastClosedMonth and compares
 * through afterLast. The functions that take a kind of closing reach the same query through
 * lastOfKind. Day and time play no part, and where no month is closed every date counts as open.
 */
#include "framework/data/checks/ClosedPeriods.h"

#include "framework/data/checks/CheckNotice.h"
#include "platform/core/Exceptions.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/datamodules/TPhrase.h"
#include "platform/db/Field.h"

namespace orvia::checks {

// December 2023 is 2023 * 12 + 11 = 24287 and January 2024 is 24288. LastClosedMonth computes the
// same formula in SQL, so the two must change together.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }
int MonthIndexOf(const DateTime& date)
{
    const QDate d = date.date();
    return MonthIndex(d.year(), d.month());
}
QString MonthText(int monthIndex)
{
    // Undoes MonthIndex: 24287 / 12 = 2023 and 24287 % 12 + 1 = 12.
    return QStringLiteral("%1年%2月").arg(monthIndex / 12).arg(monthIndex % 12 + 1);
}

QString GetCheckoutStateField(const QString& Kind)
{
    const QString k = Kind.toUpper();
    if (k == u"SETTLEACCOUNT") return QStringLiteral("OperationCheckoutState");
    if (k == u"PRODUCTACCOUNT") return QStringLiteral("ProduceCheckoutState");
    if (k == u"CHARGEACCOUNT") return QStringLiteral("ChargeCheckoutState");
    if (k == u"BANKROLLACCOUNT") return QStringLiteral("BankrollCheckoutState");
    if (k == u"MONEYACCOUNT") return QStringLiteral("MoneyCheckoutState");
    return {};
}

std::optional<int> LastClosedMonth(const QString& ComNo, const QString& FlagColumn, TADOConnection* Conn)
{
    // The column name becomes statement text, so it has to match one of these exactly, case
    // included. TotalCheckoutState can be asked for only by column: GetCheckoutStateField has no
    // kind that leads to it.
    static const QStringList flags{QStringLiteral("OperationCheckoutState"), QStringLiteral("ProduceCheckoutState"),
                                   QStringLiteral("ChargeCheckoutState"), QStringLiteral("BankrollCheckoutState"),
                                   QStringLiteral("MoneyCheckoutState"), QStringLiteral("TotalCheckoutState")};
    if (!flags.contains(FlagColumn)) throw EDatabaseError(QStringLiteral("未知的结账类别：“%1”").arg(FlagColumn));
    // In SQL "= NULL" matches nothing, so the set-wide rows need IS NULL, and then no Com argument
    // is passed.
    const QString company = ComNo.isEmpty() ? QStringLiteral("ComNo IS NULL") : QStringLiteral("ComNo = :Com");
    bills::SqlArgs args;
    if (!ComNo.isEmpty()) args.push_back({QStringLiteral("Com"), ComNo});
    // MAX gives one row even when no month is flagged, with a null in it, so the value is tested
    // and not the row count. Taking the highest month also means that an unflagged month before it
    // counts as closed.
    const Variant v = firstValue(
        connectionOr(Conn),
        QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE %1 AND %2 = 1").arg(company, FlagColumn),
        args);
    if (v.isEmpty()) return std::nullopt;
    return v.toInt();
}

int CompareMonths(const DateTime& A, const DateTime& B)
{
    const int a = MonthIndexOf(A), b = MonthIndexOf(B);
    return a < b ? -1 : a > b ? 1 : 0;
}

namespace {

std::optional<int> lastOfKind(const QString& kind, const QString& comNo, TADOConnection* conn)
{
    const QString flag = GetCheckoutStateField(kind);
    // Raised here so that the message names the kind the caller passed and not an empty column
    // name.
    if (flag.isEmpty()) throw EDatabaseError(QStringLiteral("未知的结账类别：“%1”").arg(kind));
    return LastClosedMonth(comNo, flag, conn);
}

// The closed month itself is not after: with 24287 as the last one, 31 December 2023 gives false
// and 1 January 2024 gives true.
bool afterLast(const DateTime& date, const std::optional<int>& last) { return !last || MonthIndexOf(date) > *last; }

// Where a bill's table keeps its number, date and company. The defaults hold unless a check
// overrides a name before it calls closedCheck.
struct BillPlace {
    QString numberField = QStringLiteral("BlNo");
    QString dateField = QStringLiteral("OperationDt");
    QString comField = QStringLiteral("ComNo");
};

// The bill's company and date, found by kind (where its table keeps kinds) and number.
bool readBill(TADOConnection& conn, const QString& table, const QString& blKindNo, const QString& blNo,
              const BillPlace& place, QString& comNo, DateTime& date)
{
    // The condition matches no row but the result still carries the columns, which shows whether
    // this table has a BlKindNo to filter by.
    auto shape = bills::openRows(conn, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
    const bool hasKind = shape->FindField(QStringLiteral("BlKindNo")) != nullptr;
    // The aliases let the reads below use fixed names whatever the table calls its columns. The
    // field names are checked here; the table name was already checked by BlKindTableName.
    QString text = QStringLiteral("SELECT %1 AS ComNo, %2 AS BillDt FROM %3 WHERE %4 = :No")
                       .arg(bills::identifier(place.comField), bills::identifier(place.dateField), table,
                            bills::identifier(place.numberField));
    bills::SqlArgs args{{QStringLiteral("No"), blNo}};
    if (hasKind) {
        text += QStringLiteral(" AND BlKindNo = :Kind");
        args.push_back({QStringLiteral("Kind"), blKindNo});
    }
    auto row = bills::openRows(conn, text, args);
    // A bill without a date is treated like a missing one, and comNo and date stay as they were.
    if (row->IsEmpty() || row->FieldByName(QStringLiteral("BillDt")).IsNull()) return false;
    comNo = row->FieldByName(QStringLiteral("ComNo")).AsString();
    date = row->FieldByName(QStringLiteral("BillDt")).Value().toDateTime();
    return true;
}

// Message is written only on the way to true. A kind without a table, a bill not found, a missing
// date or an empty company all answer false, so none of them blocks the bill.
bool closedCheck(const QString& blKindNo, const QString& blNo, QString& message, const QString& flag,
                 const QString& what, const BillPlace& place, TADOConnection* connArg)
{
    TADOConnection& conn = connectionOr(connArg);
    const QString table = BlKindTableName(blKindNo, conn);
    if (table.isEmpty()) return false;
    QString comNo;
    DateTime date;
    if (!readBill(conn, table, blKindNo, blNo, place, comNo, date)) return false;
    // Must come before LastClosedMonth, which would take an empty company as the request for the
    // set-wide rows.
    if (comNo.isEmpty()) return false;
    const std::optional<int> last = LastClosedMonth(comNo, flag, &conn);
    if (afterLast(date, last)) return false;
    // A last month exists here, since afterLast answers true when there is none.
    message = what + QStringLiteral("（该公司最后结账月份：") + MonthText(*last) + QStringLiteral("）");
    return true;
}

} // namespace

DateTime GetLastCheckoutMonth(const QString& Kind, const QString& ComNo, TADOConnection* Conn)
{
    const std::optional<int> last = lastOfKind(Kind, ComNo, Conn);
    if (!last) return DateTime();
    return DateTime::fromDate(*last / 12, *last % 12 + 1, 1);
}

bool IsAfterCheckoutMonth(const QString& Kind, const QString& ComNo, const DateTime& Date, TADOConnection* Conn)
{
    return afterLast(Date, lastOfKind(Kind, ComNo, Conn));
}

int GetCheckoutCompareState(const QString& Kind, const QString& ComNo, const DateTime& Date1, const DateTime& Date2,
                            TADOConnection* Conn)
{
    const std::optional<int> last = lastOfKind(Kind, ComNo, Conn);
    const bool after1 = afterLast(Date1, last), after2 = afterLast(Date2, last);
    // With December 2023 closed last: January and February 2024 give 4, January 2024 and November
    // 2023 give 3, the same two swapped give 2, and two dates in November 2023 give 1. Two
    // different closed months also give 2.
    if (after1) return after2 ? 4 : 3;
    return MonthIndexOf(Date1) == MonthIndexOf(Date2) ? 1 : 2;
}

bool CheckBillSettled(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    BillPlace place;
    const QString kind = BlKindNo.toUpper();
    // These two kinds keep the bill number in a column of their own; with BlNo the query would
    // name the wrong field.
    if (kind == u"TBC034") place.numberField = QStringLiteral("AssembleBN");
    if (kind == u"TBC036") place.numberField = QStringLiteral("SplitBN");
    return closedCheck(BlKindNo, BlNo, Message, QStringLiteral("OperationCheckoutState"), QStringLiteral("已业务结账"),
                       place, Conn);
}

bool CheckBillProduceSettled(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    BillPlace place;
    const QString kind = BlKindNo.toUpper();
    if (kind == u"TEC005" || kind == u"TEC005_1") place.dateField = QStringLiteral("InStDt");
    if (kind == u"TEC008") place.dateField = QStringLiteral("BlDt");
    return closedCheck(BlKindNo, BlNo, Message, QStringLiteral("ProduceCheckoutState"), QStringLiteral("已生产结账"),
                       place, Conn);
}

bool CheckBillChargeSettled(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    BillPlace place;
    if (BlKindNo.toUpper() == u"TCA004") {
        place.numberField = QStringLiteral("ChargeExpenseNo");
        place.dateField = QStringLiteral("RenderAccountDt");
    }
    return closedCheck(BlKindNo, BlNo, Message, QStringLiteral("ChargeCheckoutState"),
                       QStringLiteral("已费用支出结账"), place, Conn);
}

bool CheckBillMoneySettled(const QString& BlKindNo, const QString& BlNo, QString& Message, const QString& ComField,
                           const QString& DateField, TADOConnection* Conn)
{
    BillPlace place;
    // Both names come from the caller and pass through bills::identifier in readBill before they
    // enter the statement.
    place.comField = ComField;
    place.dateField = DateField;
    return closedCheck(BlKindNo, BlNo, Message, QStringLiteral("MoneyCheckoutState"), QStringLiteral("已资金结账"),
                       place, Conn);
}

bool CheckBillAssetSettled(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    BillPlace place;
    static const QStringList changeKinds{QStringLiteral("TCD010"), QStringLiteral("TCD012"), QStringLiteral("TCD014"),
                                         QStringLiteral("TCD016")};
    // The four change kinds are dated by ChangeDt; other kinds keep OperationDt.
    if (changeKinds.contains(BlKindNo.toUpper())) place.dateField = QStringLiteral("ChangeDt");
    return closedCheck(BlKindNo, BlNo, Message, QStringLiteral("BankrollCheckoutState"), QStringLiteral("已资产结账"),
                       place, Conn);
}

bool CheckDateAfterCheckout(const DateTime& Date, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    // The empty company selects the set-wide rows, so closings of single companies have no effect
    // here.
    if (afterLast(Date, LastClosedMonth(QString(), QStringLiteral("OperationCheckoutState"), &conn))) return true;
    ShowNotice(TPhrase(conn).GetPhrase(Variant(7743)), QStringLiteral("提示"), MbOk);
    return false;
}

bool IsAfterMoneyCheckout(const std::optional<DateTime>& Date, const QString& ComNo, TADOConnection* Conn)
{
    // Answered before any query, so no connection is needed without a date.
    if (!Date) return true;
    // Later than the last day of the closed month, at any time of it: the next month or after.
    return afterLast(*Date, LastClosedMonth(ComNo, QStringLiteral("MoneyCheckoutState"), Conn));
}

QString GetBillDateFieldName(const QString& BlKindNo)
{
    const QString k = BlKindNo.toUpper();
    return k == u"TEC005" || k == u"TEC005_1" ? QStringLiteral("InStDt") : QStringLiteral("OperationDt");
}

} // namespace orvia::checks
