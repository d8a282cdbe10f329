/*
 * Builds the schedule of periodic bills for RAF330. The call goes to schedule, which splits the
 * number list, reads the settings of one bill at a time, takes the period days from PeriodStarts
 * and matches them with the bills already made. Rows follow the order of the numbers given, then
 * the day. The code only reads; it makes no bill itself.
 */
#include "database/procedures/sales/PeriodicBills.h"

#include "database/procedures/ProcedureSupport.h"

#include <map>

namespace orvia::procedures {

// The first day can lie before the start: a quarterly setting from 20 May to 31 December gives 1
// April, 1 July and 1 October. An invalid date, or an end before the start, gives no period.
std::vector<QDate> PeriodStarts(const QString& measType, QDate start, QDate end)
{
    std::vector<QDate> out;
    if (!start.isValid() || !end.isValid() || end < start) return out;
    // A type other than "3" or "4", an empty one included, counts as yearly.
    const int months = measType.trimmed() == u"3" ? 1 : measType.trimmed() == u"4" ? 3 : 12;
    // A period starts on its own first day: the month's, the quarter's or the year's.
    QDate day(start.year(), months == 12 ? 1 : months == 3 ? (start.month() - 1) / 3 * 3 + 1 : start.month(), 1);
    for (; day <= end; day = day.addMonths(months)) out.push_back(day);
    return out;
}

namespace {

std::unique_ptr<db::Cursor> schedule(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    QStringList numbers;
    // Numbers may come in single quotes, which are dropped. A number listed twice gives its rows
    // twice.
    for (const QString& part : textParam(call, "@BlNoList").split(u',', Qt::SkipEmptyParts))
        if (const QString no = part.trimmed().remove(u'\''); !no.isEmpty() && no != u"-1") numbers << no;
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BlKindNo", ftString, 20), column("BlNo", ftString, 30), column("StateNo", ftInteger), column("ID", ftInteger),
        column("OperationDt", ftDateTime), column("StateName", ftString, 20), column("ParticularBlNo", ftString, 30)});
    // The columns are set before this return, so an empty list still gives a cursor of the usual
    // shape.
    if (numbers.isEmpty()) return out;
    ProcSql sql(call.connection());
    for (const QString& no : numbers) {
        auto setting = sql.open(QStringLiteral("SELECT ID, MeasType, StartDt, EndDt FROM TAF329 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no});
        if (!setting->next()) continue;
        const int id = int(setting->getInt64(0));
        const QString type = setting->isNull(1) ? QString() : setting->getString(1);
        const QDate start = setting->isNull(2) ? QDate() : setting->getDateTime(2).toQDateTime().date();
        const QDate end = setting->isNull(3) ? QDate() : setting->getDateTime(3).toQDateTime().date();
        // The bills made so far, by the day of their period.
        std::map<QDate, QString> made;
        auto generated = sql.open(QStringLiteral("SELECT OperationDt, ParticularBlNo FROM TAF330 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no});
        while (generated->next())
            if (!generated->isNull(0)) made[generated->getDateTime(0).toQDateTime().date()] = generated->isNull(1) ? QString() : generated->getString(1).trimmed();
        for (const QDate& day : PeriodStarts(type, start, end)) {
            // The stored day must equal the period's first day to match, and a row without a bill
            // number still counts as not made.
            const auto it = made.find(day);
            const bool done = it != made.end() && !it->second.isEmpty();
            out->addRow({Variant(kind), Variant(no), Variant(done ? 1 : 0), Variant(id), Variant(DateTime::fromQDate(day)),
                         Variant(done ? QStringLiteral("已生成") : QStringLiteral("未生成")), Variant(done ? it->second : QStringLiteral(" "))});
        }
    }
    return out;
}

} // namespace

std::vector<ProcedureDefinition> periodicBillProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAF330"), {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNoList", ftString, 8000)}, schedule});
    return out;
}

} // namespace orvia::procedures
