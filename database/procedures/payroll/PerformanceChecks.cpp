/*
 * Guards performance registrations against changes that would contradict income already made from
 * them, and keeps the link between the two. The bill number in RelevancyEmpIncomeBN, on the
 * registration's head and rows, is the shared state: linkIncome sets and clears it, and the
 * registration checks read it to decide whether values are locked. Linking claims the rows,
 * spreads the bill's income over them and marks the heads last, so the income rows must be stored
 * before it runs. Units and assessment types are checked for use before a delete, and one report
 * is registered alongside.
 */
#include "database/procedures/payroll/PerformanceChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "domain/payroll/AssessmentRows.h"

#include <QMap>

namespace orvia::procedures {

namespace {

bool is(const QString& text, const char* word) { return text.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

// One linked row is enough to lock the registration, even while its head carries no bill number,
// so both tables are asked.
bool registrationPriced(ProcSql& sql, const Variant& bill)
{
    return sql.scalar(QStringLiteral("SELECT 1 FROM TCE012 WHERE BlNo = ? AND ISNULL(RelevancyEmpIncomeBN, '') <> ''"), {bill}) ||
           sql.scalar(QStringLiteral("SELECT 1 FROM TCE013 WHERE BlNo = ? AND ISNULL(RelevancyEmpIncomeBN, '') <> ''"), {bill});
}

// Renders the stored rows with the function whose text the caller's held rows are compared with,
// so equal rows give equal text. A missing value is written as 0.
QString storedRowsText(ProcSql& sql, const Variant& bill)
{
    std::vector<domain::AssessmentRow> rows;
    auto stored = sql.open(QStringLiteral("SELECT ID, EmpNo, AssessTypeNo, Num FROM TCE013 WHERE BlNo = ?"), {bill});
    while (stored->next())
        rows.push_back({QString::number(stored->getInt64(0)), stored->getString(1), stored->getString(2), stored->isNull(3) ? 0.0 : stored->getDouble(3)});
    return domain::AssessmentRowsText(std::move(rows));
}

// A registration priced into income keeps its head open to change, but not its values: the rows the save
// holds (`heldRows`) must be the stored ones before the writes, and still be them after.
QString registrationRefusal(ProcSql& sql, const QString& billNo, const QString& mode, const QString& heldRows)
{
    const Variant bill(billNo);
    const QString valuesLocked = QStringLiteral("已生成收入单的明细记录不能修改考核值！");
    if (is(mode, "SAVED")) {
        // These two checks apply to every registration, priced or not, and need the rows already
        // written. MIN names the first incomplete row and is NULL when there is none; a value of 0
        // counts as filled in.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCE013 WHERE BlNo = ?"), {bill})) return QStringLiteral("细表记录不能为空！");
        const auto row = sql.scalar(QStringLiteral("SELECT MIN(RowNo) FROM TCE013 WHERE BlNo = ? AND (ISNULL(EmpNo, '') = '' OR "
                                                   "ISNULL(AssessTypeNo, '') = '' OR Num IS NULL)"),
                                    {bill});
        if (row && !row->isNull())
            return QStringLiteral("第%1行的“考核员工”、“考核类型”和“考核值”都要填写！").arg(row->toInt64());
        // The same comparison as for EDIT, repeated after the writes: the first shows that the
        // save started from the stored values, this one that it did not change them.
        if (registrationPriced(sql, bill) && storedRowsText(sql, bill) != heldRows) return valuesLocked;
        return {};
    }
    if (!registrationPriced(sql, bill)) return {};
    if (is(mode, "EDIT")) return storedRowsText(sql, bill) == heldRows ? QString() : valuesLocked;
    // Modes other than SAVED and EDIT, DELETE among them, are refused outright once income exists.
    return QStringLiteral("绩效考核登记单“%1”已生成收入登记单，不能修改或删除！").arg(billNo);
}

QString unitRefusal(ProcSql& sql, const QString& unit)
{
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE015 WHERE MeasUnitNo = ?"), {Variant(unit)}))
        return QStringLiteral("当前计量单位已被考核类型使用，不允许删除！");
    return {};
}

QString typeRefusal(ProcSql& sql, const QString& type)
{
    const Variant t(type);
    // Looks for child types, registration rows and unit prices in turn; the first use found
    // decides the message.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE015 WHERE ParentNo = ?"), {t})) return QStringLiteral("当前考核类型有下级类型，不允许删除！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE013 WHERE AssessTypeNo = ?"), {t}))
        return QStringLiteral("当前考核类型已被绩效考核登记单使用，不允许删除！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE016 WHERE AssessTypeNo = ?"), {t}))
        return QStringLiteral("当前考核类型已设置收入标准单价，不允许删除！");
    return {};
}

QString performanceRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode, const QString& heldRows)
{
    const QString k = key.trimmed();
    if (k.isEmpty()) return {};
    // Registrations are checked in every mode, because their rules differ before and after the
    // writes; units and types matter on DELETE only.
    if (is(kind, "TCE012")) return registrationRefusal(sql, k, mode, heldRows);
    if (is(kind, "TCE014") && is(mode, "DELETE")) return unitRefusal(sql, k);
    if (is(kind, "TCE015") && is(mode, "DELETE")) return typeRefusal(sql, k);
    return {};
}

// The IDs of a comma list, each a whole number; nullopt when one is not.
std::optional<std::vector<Variant>> rowIds(const QString& list)
{
    std::vector<Variant> out;
    // Quotes and empty items are tolerated, so "'12',,15" gives 12 and 15. An ID listed twice
    // stays twice, which linkIncome later refuses because its count no longer fits.
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = item.trimmed().remove(u'\'').toLongLong(&ok);
        if (!ok) return std::nullopt;
        out.emplace_back(int64_t(id));
    }
    return out;
}

// Each employee's income on the bill spread over his rows by their values, the last row taking what rounding leaves.
void spreadIncome(ProcSql& sql, const Variant& bill, const std::vector<Variant>& ids)
{
    std::vector<Variant> args{bill};
    args.insert(args.end(), ids.begin(), ids.end());
    // The bill is bound first because its mark stands in the join, ahead of the IDs. Split pieces
    // are left out so that an employee's whole income is joined rather than its parts. The spread
    // relies on one such income row per employee: a second would bring each of his assessment rows
    // in twice. Rows without income stay in the result and get a zero share.
    auto rows = sql.open(QStringLiteral("SELECT R.ID, R.EmpNo, R.Num, I.IncomeSum, I.IncomeID FROM TCE013 R LEFT OUTER JOIN TCE002 I ON I.BlNo = ? "
                                        "AND I.IncomeManNo = R.EmpNo AND ISNULL(I.SplitMark, '') <> 'F' WHERE R.ID IN (%1) ORDER BY R.EmpNo, R.ID")
                             .arg(parameterMarks(ids.size())),
                         args);
    struct Row { int64_t id; double num; };
    struct Employee { std::vector<Row> rows; Currency income; QString incomeId; };
    QMap<QString, Employee> employees;
    while (rows->next()) {
        Employee& e = employees[rows->getString(1).trimmed()];
        e.rows.push_back({rows->getInt64(0), rows->isNull(2) ? 0.0 : rows->getDouble(2)});
        if (!rows->isNull(3)) e.income = rows->getCurrency(3);
        if (!rows->isNull(4)) e.incomeId = rows->getString(4).trimmed();
    }
    for (const Employee& e : employees) {
        double total = 0;
        for (const Row& r : e.rows) total += r.num;
        Currency given;
        for (size_t i = 0; i < e.rows.size(); ++i) {
            const bool last = i + 1 == e.rows.size();
            // An income of 100 over three equal values gives 33.33, 33.33 and, for the last row,
            // 100 - 66.66 = 33.34, so the shares always add up to the income. When the values
            // total 0 there is no ratio to divide by: the earlier rows get nothing and the last
            // one the whole income.
            const Currency share = last ? e.income - given
                                 : total == 0.0 ? Currency()
                                                : (e.income * Currency::fromDouble(e.rows[i].num / total)).rounded(2);
            given += share;
            sql.execute(QStringLiteral("UPDATE TCE013 SET Sum = ?, RelevancyIncomeBN = ? WHERE ID = ?"),
                        {Variant(share), e.incomeId.isEmpty() ? Variant::null() : Variant(e.incomeId), Variant(e.rows[i].id)});
        }
    }
}

QString linkIncome(ProcSql& sql, const QString& billNo, const QString& list, const QString& mode)
{
    if (billNo.isEmpty()) return {};
    const Variant bill(billNo);
    if (is(mode, "UNLINK")) {
        // The rows are cleared before the heads, because the next statement reads what is left on
        // them. A head then takes the smallest bill number still on its rows, or NULL when none
        // remains: with rows on B1 and B2, unlinking B1 moves the head to B2 and the registration
        // stays locked.
        sql.execute(QStringLiteral("UPDATE TCE013 SET Sum = NULL, RelevancyEmpIncomeBN = NULL, RelevancyIncomeBN = NULL WHERE RelevancyEmpIncomeBN = ?"),
                    {bill});
        sql.execute(QStringLiteral("UPDATE TCE012 SET RelevancyEmpIncomeBN = (SELECT MIN(R.RelevancyEmpIncomeBN) FROM TCE013 R WHERE R.BlNo = TCE012.BlNo) "
                                   "WHERE RelevancyEmpIncomeBN = ?"),
                    {bill});
        return {};
    }
    const auto ids = rowIds(list);
    if (!ids) return QStringLiteral("考核记录编号“%1”无效！").arg(list);
    if (ids->empty()) return {};
    std::vector<Variant> args{bill};
    args.insert(args.end(), ids->begin(), ids->end());
    // Only rows without a bill are claimed, and the number updated is compared with the number
    // asked for. Three IDs with one already linked update two rows, and the call is refused. An ID
    // that does not exist is caught the same way.
    const int64_t claimed =
        sql.execute(QStringLiteral("UPDATE TCE013 SET RelevancyEmpIncomeBN = ? WHERE ID IN (%1) AND ISNULL(RelevancyEmpIncomeBN, '') = ''")
                        .arg(parameterMarks(ids->size())),
                    args);
    if (claimed != int64_t(ids->size())) return QStringLiteral("所选考核记录已生成收入登记单，不能重复生成！");
    spreadIncome(sql, bill, *ids);
    // Runs after the claim, since it finds the registrations through their newly linked rows. A
    // head that already names a bill keeps it, so a registration priced in several steps shows the
    // first.
    sql.execute(QStringLiteral("UPDATE TCE012 SET RelevancyEmpIncomeBN = ? WHERE ISNULL(RelevancyEmpIncomeBN, '') = '' AND BlNo IN "
                               "(SELECT BlNo FROM TCE013 WHERE RelevancyEmpIncomeBN = ?)"),
                {bill, bill});
    return {};
}

} // namespace

std::vector<ProcedureDefinition> performanceProcedures()
{
    std::vector<ProcedureDefinition> out;
    // @Rows carries the held rows as text and matters only for registrations, in the EDIT and
    // SAVED modes.
    out.push_back(refusalCheck(QStringLiteral("CheckPerformanceRecord"),
                               {returnValue(), input("@Kind", ftString, 30), input("@Key", ftString, 50), input("@Mode", ftString, 10),
                                input("@Rows", ftMemo)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return performanceRefusal(sql, textParam(call, "@Kind"), textParam(call, "@Key"), textParam(call, "@Mode"),
                                                             textParam(call, "@Rows"));
                               }));
    // Any mode other than UNLINK links, and only linking reads @RowIDs; unlinking finds its rows
    // by the bill number.
    out.push_back(refusalCheck(QStringLiteral("LinkAssessmentIncome"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@RowIDs", ftMemo), input("@Mode", ftString, 10)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return linkIncome(sql, textParam(call, "@BlNo").trimmed(), textParam(call, "@RowIDs"), textParam(call, "@Mode"));
                               }));
    out.push_back({QStringLiteral("RCE013_01"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("ID")});
                   }});
    return out;
}

} // namespace orvia::procedures
