/*
 * Decides from the rows a company already has whether its opening date in an area may be set or
 * cancelled, and whether the company may be deleted. The list in openingAreas drives it all:
 * findOpeningArea picks an entry, and companyOpeningRefusal runs the entry's tests in a fixed
 * order and returns the first reason met, or an empty string. One procedure hands that reason to
 * the caller, another turns it into an exception worded by refusalText. Deletion applies its own,
 * broader test over all the areas.
 */
#include "database/procedures/organisation/CompanyOpening.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// A table of the account set with the column, or none: tables of modules not
// installed hold no data.
const schema::Table* tableWith(const char* table, const char* column)
{
    // The answer comes from the schema description, without touching the database. Callers take
    // null to mean that there are no rows, which spares them a query on a table or column that
    // does not exist.
    const schema::Table* t = schema::Schema::accountSet().table(QString::fromLatin1(table));
    return t && t->column(QString::fromLatin1(column)) ? t : nullptr;
}

bool anyRow(ProcSql& sql, const char* table, const QString& condition, std::initializer_list<Variant> args)
{
    // The condition is appended directly after the company test, so it must be empty or begin with
    // " AND". The arguments follow the marks: the company number first, then the values of the
    // condition.
    const schema::Table* t = tableWith(table, "ComNo");
    return t && sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ComNo = ?%2").arg(t->name, condition), args);
}

} // namespace

const std::vector<OpeningArea>& openingAreas()
{
    // A null closing prefix marks an area without a closing test, and an empty table list one
    // without business data to find. The two flags say, separately for setting and for cancelling,
    // whether the business tables are consulted. Pointers to these entries are handed out and
    // compared, so the list must stay unchanged once built.
    static const std::vector<OpeningArea> areas = {
        {1, "业务", "StartAccountDt", "Operation", {"TBC013", "TBC015", "TBC007", "TBB018"}, true, true},
        {2, "资金", "MoneyStartAccountDt", "Money", {"TCB001", "TCB002", "TCB007", "TCB017"}, false, true},
        {3, "往来", "CAStartAccountDt", nullptr, {}, false, false},
        {4, "总账", "TotalStartAccountDt", "Total", {"TCC010", "TCC009"}, true, true},
        {5, "支出", "PayoutStartAccountDt", "Charge", {"TCA004"}, true, true},
        {6, "生产", "ProduceStartAccountDt", "Produce", {}, false, false},
        {7, "资产", "BankrollStartAccountDt", "Bankroll", {}, true, true},
    };
    return areas;
}

const OpeningArea* findOpeningArea(const QString& modeOrColumn)
{
    // Both spellings lead to the same entry: "TAF022_4" and "TotalStartAccountDt" each give area
    // 4, in upper or lower case. Anything else gives null, which callers must test before use.
    const QString m = modeOrColumn.trimmed();
    for (const OpeningArea& a : openingAreas())
        if (m.compare(QStringLiteral("TAF022_%1").arg(a.no), Qt::CaseInsensitive) == 0 ||
            m.compare(QLatin1String(a.dateColumn), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

bool companyAreaClosed(ProcSql& sql, const QString& comNo, const OpeningArea& area)
{
    // Areas without a closing prefix end here, since no column names could be formed for them.
    if (!area.closing) return false;
    // The prefix completes three column names: "Money" gives MoneyCheckoutState, MoneyCheckoutDt
    // and MoneyCheckoutEmpNo. All three must be filled in the same row, and one such row is
    // enough. As the prefix is pasted into the SQL, it has to remain a constant of the list.
    const QString p = QString::fromLatin1(area.closing);
    return sql.scalar(QStringLiteral("SELECT 1 FROM TCC004 WHERE ComNo = ? AND %1CheckoutState = 1 AND %1CheckoutDt IS NOT NULL "
                                     "AND %1CheckoutEmpNo IS NOT NULL").arg(p),
                      {Variant(comNo)})
        .has_value();
}

bool companyHasBusinessData(ProcSql& sql, const QString& comNo, const OpeningArea* only)
{
    for (const OpeningArea& a : openingAreas()) {
        // Compared by address, not by number: the caller must pass an entry of openingAreas()
        // itself. A copy would match nothing and the answer would be false. Null searches every
        // area.
        if (only && only != &a) continue;
        for (const char* table : a.businessTables)
            if (anyRow(sql, table, {}, {Variant(comNo)})) return true;
    }
    return false;
}

// The order of the tests decides which reason is reported when several apply: closing comes first,
// then the area's own opening data, then business data, and last the assets. An empty result means
// the change may go ahead.
QString companyOpeningRefusal(ProcSql& sql, const QString& comNo, const OpeningArea& area, bool cancelling)
{
    using namespace OpeningRefusals;
    if (companyAreaClosed(sql, comNo, area)) return QString::fromLatin1(Closed);
    if (area.no == 1) {
        // Opening stock: rows on or after the business opening date (no date: every row) of a company in use.
        auto opened = sql.scalar(QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = ? AND StopUseState = 1"), {Variant(comNo)});
        // No value means there is no such company in use, and the stock test is skipped. A row
        // whose date is null does count and leads to the undated search.
        if (opened) {
            const bool dated = !opened->isNull();
            const auto since = [&](const char* table, const char* column) {
                // Needed for the undated search too, which does not name the column: a table
                // lacking it is treated as empty either way.
                if (!tableWith(table, column)) return false;
                return dated ? anyRow(sql, table, QStringLiteral(" AND %1 >= ?").arg(QLatin1String(column)), {Variant(comNo), *opened})
                             : anyRow(sql, table, {}, {Variant(comNo)});
            };
            if (since("TBC031", "OperationDt") || since("TBC023", "RecDt")) return QString::fromLatin1(Stock);
        }
    }
    // Rows here block area 4 both when setting and when cancelling, whatever their date.
    if (area.no == 4 && anyRow(sql, "TCC003", {}, {Variant(comNo)})) return QString::fromLatin1(Balances);
    // Only the area's own tables are searched. Area 7 has its flags set but lists no tables, so
    // this never refuses it; its check is the one below.
    if ((cancelling ? area.businessOnCancel : area.businessOnSet) && companyHasBusinessData(sql, comNo, &area))
        return QString::fromLatin1(Business);
    // The column is checked first because the condition names it; anyRow itself only makes sure of
    // ComNo.
    if (area.no == 7 && cancelling && tableWith("TCD003", "BankrollMark") &&
        anyRow(sql, "TCD003", QStringLiteral(" AND BankrollMark = '1'"), {Variant(comNo)}))
        return QString::fromLatin1(Assets);
    return {};
}

// The server's own words for a refused save.
static QString refusalText(const QString& reason, const OpeningArea& area)
{
    // The words are Chinese and need UTF-8 decoding, unlike the column names and prefixes, which
    // are plain ASCII and read as Latin-1.
    const QString word = QString::fromUtf8(area.word);
    if (reason == QLatin1String(OpeningRefusals::Closed)) return QStringLiteral("该公司的%1已经结账，不能修改开账日期。").arg(word);
    if (reason == QLatin1String(OpeningRefusals::Stock))
        return QStringLiteral("该公司已在\"期初存货表\"或者\"月成本结存表\"有数据录入，不能修改开账日期。");
    if (reason == QLatin1String(OpeningRefusals::Balances)) return QStringLiteral("该公司已录入期初数据，不能修改开账日期。");
    if (reason == QLatin1String(OpeningRefusals::Assets)) return QStringLiteral("该公司已存在资产登记数据,不能取消开账！");
    // Every reason not matched above ends here, which among those companyOpeningRefusal returns
    // leaves only Business.
    return QStringLiteral("该公司已存在%1数据，不能修改开账日期。").arg(word);
}

std::vector<ProcedureDefinition> companyOpeningProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The forms ask before they offer a change: the refusal text, empty when the date may change.
    out.push_back({QStringLiteral("RAF022_OpeningRefusal"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@Area", ftString, 50), input("@Cancel", ftInteger),
                    output("@Refusal", ftString, 500)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const OpeningArea* area = findOpeningArea(textParam(call, "@Area"));
                       // An unknown area must fail loudly: an empty refusal would tell the form
                       // that the date may change.
                       if (!area) throw EDatabaseError(QStringLiteral("没有开账类别%1").arg(textParam(call, "@Area")));
                       call.param(QStringLiteral("@Refusal")).value =
                           companyOpeningRefusal(sql, textParam(call, "@ComNo"), *area, intParam(call, "@Cancel") != 0);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Queued in a company's save for every opening date it changes: a refusal rolls the save back.
    out.push_back({QStringLiteral("CheckCompanyOpening"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@Areas", ftString, 500), input("@Cancel", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString comNo = textParam(call, "@ComNo");
                       // The areas are tested in the order given and the first refusal ends the
                       // call. @Cancel holds for the whole list, so dates being set and dates
                       // being cancelled need separate calls.
                       for (const QString& name : textParam(call, "@Areas").split(u',', Qt::SkipEmptyParts)) {
                           const OpeningArea* area = findOpeningArea(name);
                           if (!area) throw EDatabaseError(QStringLiteral("没有开账类别%1").arg(name));
                           const QString reason = companyOpeningRefusal(sql, comNo, *area, intParam(call, "@Cancel") != 0);
                           if (!reason.isEmpty()) throw EDatabaseError(refusalText(reason, *area));
                       }
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Queued in a company's delete: a company that is opened or holds business data is never deleted;
    // a deletable one's closed months (the server's own table) go with it.
    out.push_back({QStringLiteral("PrepareCompanyDelete"),
                   {returnValue(), input("@ComNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString comNo = textParam(call, "@ComNo");
                       QStringList dates;
                       // Joins one test per area with OR, so a single filled opening date, even in
                       // an area without business tables, is enough to refuse the delete.
                       for (const OpeningArea& a : openingAreas()) dates << QString::fromLatin1(a.dateColumn) + QStringLiteral(" IS NOT NULL");
                       if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF022 WHERE ComNo = ? AND (%1)").arg(dates.join(QStringLiteral(" OR "))),
                                      {Variant(comNo)}))
                           throw EDatabaseError(QStringLiteral("该公司已经开账，不能删除。"));
                       // No area is named, so the tables of all of them are searched. This still
                       // matters for a company with no opening date, which may have rows all the
                       // same.
                       if (companyHasBusinessData(sql, comNo)) throw EDatabaseError(QStringLiteral("该公司已存在业务数据，不能删除。"));
                       // Reached only when both tests have passed. No transaction is opened here,
                       // so undoing this when a later step fails depends on the one around the
                       // call.
                       sql.execute(QStringLiteral("DELETE FROM TCC004 WHERE ComNo = ?"), {Variant(comNo)});
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
