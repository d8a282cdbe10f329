/*
 * Replaces a company's stored item openings with the rows a client sends. The company, the
 * operator's right to it, the month and then each row are checked first, and the rows are
 * collected in memory. Only when all have passed are the old openings deleted and the new ones
 * inserted, so a refusal, raised as an exception, comes before the first write.
 */
#include "database/procedures/statements/ItemOpenings.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia::procedures {

namespace itemopenings {

// The object whose data rights give the companies an operator may enter item openings of.
constexpr int ItemOpeningObject = 2030;
// The kind of the stored openings these rows are (the projects' are kind 0).
constexpr int ItemOpeningKind = 1;

// Expects @Rows as lines of four tab-separated fields: item, subject, debit and credit. An empty
// text passes the checks and so clears the company's openings. Success gives return value 0 and no
// cursor.
std::unique_ptr<db::Cursor> saveItemOpenings(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString company = textParam(call, "@ComNo").trimmed();
    if (company.isEmpty() || !sql.scalar(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo = ?"), {company}))
        throw EDatabaseError(QStringLiteral("请选择公司。"));
    if (const std::optional<OperatorLogin> login = requireClientLogin(call); login && !login->isSuperUser()) {
        // An absent company list means no limit, whereas an empty list refuses every company.
        const auto allowed = restrictionOfOperator(call.connection(), login->loginId, ItemOpeningObject).companies;
        if (allowed && !allowed->contains(company)) throw EDatabaseError(QStringLiteral("当前操作员没有公司“%1”的期初录入权限。").arg(company));
    }
    const Variant& given = call.param(QStringLiteral("@YearMonth")).value;
    DateTime at;
    if (given.type() == VarType::DateTime) at = given.toDateTime();
    else if (given.isEmpty() || !DateTime::tryParse(given.toString().trimmed(), at)) throw EDatabaseError(QStringLiteral("请选择年月。"));
    // The day and time are dropped: 2024-03-31 stands for year 2024, month 3.
    const int year = at.date().year(), month = at.date().month();
    if (sql.scalar(QStringLiteral("SELECT ComNo FROM TCC004 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND TotalCheckoutState = 1"),
                   {company, Variant(year), Variant(month)}))
        throw EDatabaseError(QStringLiteral("%1年%2月已总账结账，不能录入该月的期初。").arg(year).arg(month, 2, 10, QLatin1Char('0')));

    // Read once, so that each row can be tested without another query. A subject counts as a
    // parent as soon as another row of TAF134 names it as ParentSubjectNo.
    QSet<QString> items, parents;
    {
        auto rows = sql.open(QStringLiteral("SELECT CalcProjNo FROM TCC024"));
        while (rows->next()) items.insert(rows->getString(0).trimmed());
        rows = sql.open(QStringLiteral("SELECT DISTINCT ParentSubjectNo FROM TAF134 WHERE ParentSubjectNo IS NOT NULL"));
        while (rows->next()) parents.insert(rows->getString(0).trimmed());
    }
    struct Line {
        QString item, subject;
        Currency debit, credit;
    };
    std::vector<Line> lines;
    QSet<QString> seen;
    int n = 0;
    for (const QString& text : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
        ++n;
        const QStringList parts = text.split(u'\t');
        // A missing field yields no value instead of reading past the list, which lets this run
        // before the field count is tested.
        const auto money = [&](int i) { return parts.size() > i ? Currency::parse(parts[i].trimmed()) : std::nullopt; };
        const std::optional<Currency> debit = money(2), credit = money(3);
        if (parts.size() != 4 || !debit || !credit) throw EDatabaseError(QStringLiteral("第%1行期初数据不正确。").arg(n));
        // Rounded before the balance is taken, so the stored balance equals the difference of the
        // stored amounts.
        Line line{parts[0].trimmed(), parts[1].trimmed(), debit->rounded(2), credit->rounded(2)};
        if (!items.contains(line.item)) throw EDatabaseError(QStringLiteral("核算项目“%1”不存在。").arg(line.item));
        if (!sql.scalar(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectNo = ?"), {line.subject}))
            throw EDatabaseError(QStringLiteral("会计科目“%1”不存在。").arg(line.subject));
        if (parents.contains(line.subject)) throw EDatabaseError(QStringLiteral("科目“%1”不是末级科目，期初只能录入末级科目。").arg(line.subject));
        // The tab keeps pairs apart: item "12" with subject "3" differs from "1" with "23".
        // Neither part can contain a tab after the split.
        const QString key = line.item + u'\t' + line.subject;
        if (seen.contains(key)) throw EDatabaseError(QStringLiteral("核算项目“%1”的科目“%2”重复。").arg(line.item, line.subject));
        seen.insert(key);
        lines.push_back(std::move(line));
    }

    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // One time is taken for the whole save, so all its rows carry the same WorkoutDt.
    const Variant by = login ? Variant(login->handlerNo) : Variant::null(), now(BusinessClock::now());
    // The month isn't part of the condition: saving openings for March also removes those the
    // company had under January. The kind keeps the projects' rows in the same table untouched.
    sql.execute(QStringLiteral("DELETE FROM TCC025 WHERE ComNo = ? AND OpeningKind = ?"), {company, Variant(ItemOpeningKind)});
    // The balance is debit less credit, so 100.00 and 30.00 store 70.00, and a larger credit gives
    // a negative balance.
    for (const Line& l : lines)
        sql.execute(QStringLiteral("INSERT INTO TCC025 (ComNo, YearFen, MonthFen, SubjectID, ProjNo, StartDebitAddup, StartLendAddup, StartBalance, "
                                   "WorkoutManNo, WorkoutDt, OpeningKind) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {company, Variant(year), Variant(month), l.subject, l.item, Variant(l.debit), Variant(l.credit), Variant(l.debit - l.credit), by,
                     now, Variant(ItemOpeningKind)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace itemopenings

std::vector<ProcedureDefinition> itemOpeningProcedures()
{
    return {{QStringLiteral("SaveItemOpenings"),
             {returnValue(), input("@ComNo", ftString, 30), input("@YearMonth", ftDateTime), input("@Rows", ftString, 1000000)},
             itemopenings::saveItemOpenings}};
}

} // namespace orvia::procedures
