/*
 * Moves a list of bills to one new business day. The day is read once; right, table, company,
 * posting state and closed months are looked up again for each bill, because kinds and companies
 * can differ within one call. A bill is updated only after all its checks pass, and the first
 * refusal is thrown as an exception that ends the loop.
 */
#include "database/procedures/ledger/BillDateChange.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "domain/bills/BillColumns.h"
#include "platform/core/Exceptions.h"

#include <QDate>

namespace orvia::procedures {

namespace billdatechange {

constexpr int ModifyHandle = 203;

// The described table of the kind, with the columns the change reads and writes.
QString tableOf(ProcSql& sql, const QString& kind, const QString& numberColumn, const QString& dateColumn)
{
    const auto named = sql.scalar(QStringLiteral("SELECT TableName FROM TAS030 WHERE BlKindNo = ?"), {Variant(kind)});
    const QString table = named && !named->isNull() ? named->toString().trimmed() : QString();
    const schema::Table* described = table.isEmpty() ? nullptr : schema::Schema::accountSet().table(table);
    if (!described || described->isView())
        throw EDatabaseError(QStringLiteral("单据类型%1没有可修改的单据表。").arg(kind));
    // The caller's statements use all four columns, so a kind whose table lacks one is refused
    // before any statement names it.
    for (const QString& c : {QStringLiteral("BlKindNo"), numberColumn, QStringLiteral("ComNo"), dateColumn})
        if (!described->column(c)) throw EDatabaseError(QStringLiteral("单据类型%1没有可修改的单据表。").arg(kind));
    // The caller puts this name into its SQL text, so it comes from the schema description and not
    // from the text stored in TAS030.
    return described->name;
}

std::unique_ptr<db::Cursor> changeBillDates(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Variant& given = call.param(QStringLiteral("@NewDate")).value;
    if (given.isEmpty() || given.isNull()) throw EDatabaseError(QStringLiteral("请选择业务日期！"));
    const QDate day = given.toDateTime().date();
    // Months are compared as one running number: March 2024 gives 2024 * 12 + 3 - 1 = 24290, and
    // January follows December without a gap.
    const int month = day.year() * 12 + day.month() - 1;
    for (const QString& line : textParam(call, "@Bills").split(u'\n', Qt::SkipEmptyParts)) {
        const QString kind = line.section(u'\t', 0, 0).trimmed(), no = line.section(u'\t', 1, 1).trimmed();
        if (kind.isEmpty() || no.isEmpty()) continue;
        requireHandleOnKind(call, kind, ModifyHandle);
        const QString numberColumn = domain::BillNumberColumn(kind), dateColumn = domain::BillDateColumn(kind);
        const QString table = tableOf(sql, kind, numberColumn, dateColumn);
        const auto company =
            sql.scalar(QStringLiteral("SELECT ComNo FROM %1 WHERE BlKindNo = ? AND %2 = ?").arg(table, numberColumn), {Variant(kind), Variant(no)});
        if (!company) throw EDatabaseError(QStringLiteral("单据%1不存在！").arg(no));
        if (billPostedOut(sql, kind, no)) throw EDatabaseError(QStringLiteral("单据%1已出账，不能修改业务日期！").arg(no));
        // SQL builds the same running number, so the two can be compared. Rows with a null ComNo
        // count for every company. MAX over no rows yields null, which lets the day pass.
        const auto closed = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE OperationCheckoutState = 1 "
                                                      "AND (ComNo IS NULL OR ComNo = ?)"),
                                       {Variant(company->isNull() ? QString() : company->toString().trimmed())});
        if (closed && !closed->isNull() && month <= int(closed->toInt64()))
            throw EDatabaseError(QStringLiteral("%1年%2月已经结账，单据%3的业务日期不能改到该月！").arg(day.year()).arg(day.month()).arg(no));
        sql.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE BlKindNo = ? AND %3 = ?").arg(table, dateColumn, numberColumn),
                    {Variant(DateTime::fromQDate(day)), Variant(kind), Variant(no)});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace billdatechange

std::vector<ProcedureDefinition> billDateChangeProcedures()
{
    return {{QStringLiteral("ChangeBillDates"), {returnValue(), input("@Bills", ftMemo), input("@NewDate", ftDateTime)}, billdatechange::changeBillDates}};
}

} // namespace orvia::procedures
