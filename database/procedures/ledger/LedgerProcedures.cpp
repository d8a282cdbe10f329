/*
 * Tells whether a company's month is closed, refuses vouchers and openings that may not be saved,
 * changed or deleted, and moves listed vouchers between their states. A voucher's state lies in
 * two columns of TCC001: CheckManNo filled means checked, EnterManNo filled means posted, and a
 * blank means the step is not taken. Each procedure defined here reads its parameters from the
 * call, runs its SQL on the call's connection and relies on monthClosed to protect closed months.
 * The definitions of the other ledger modules are appended to the same list.
 */
#include "database/procedures/ledger/LedgerProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ledger/AreaClosing.h"
#include "database/procedures/ledger/AccrualBalances.h"
#include "database/procedures/ledger/BillDateChange.h"
#include "database/procedures/ledger/CurrencyProcedures.h"
#include "database/procedures/ledger/ExchangeRevaluation.h"
#include "database/procedures/ledger/LedgerBooks.h"
#include "database/procedures/ledger/MonthClosing.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>

namespace orvia::procedures {

// A null `fill` leaves the placeholder standing, while an empty but non-null one removes it; each
// "%s" in the text takes the same fill. The number stands in for an absent phrase because callers
// read an empty refusal as a pass: without phrase 7738 an unbalanced voucher is still refused,
// with "(7738)".
QString ledgerPhrase(ProcSql& sql, int no, const QString& fill)
{
    const auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    QString out = text && !text->isNull() ? text->toString().trimmed() : QStringLiteral("(%1)").arg(no);
    return fill.isNull() ? out : out.replace(QLatin1String("%s"), fill);
}

namespace {

QString phrase(ProcSql& sql, int no, const QString& fill = QString()) { return ledgerPhrase(sql, no, fill); }

// What CheckVoucherState;1 is asked about the listed vouchers.
enum CheckMode { SavedContent = 0, BeforeChange = 1, BeforeDelete = 2 };
// The marks SetVoucherState;1 sets or clears.
enum StateMode { CancelCheckOne = 4, Check = 5, CancelCheck = 6, Post = 10, CancelPost = 11 };

// The voucher ids of a comma list; anything but whole numbers is refused.
std::vector<Variant> voucherIds(const ProcedureCall& call)
{
    // Quotes and blanks around a number are dropped and empty parts skipped, so "'12', 13," gives
    // 12 and 13. A number too large for 64 bits fails the conversion and is refused like text.
    // Duplicates stay in the list, which matters to SetVoucherState;1 because it compares the
    // list's length with the rows changed.
    std::vector<Variant> ids;
    for (const QString& part : textParam(call, "@VoucherIDs").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().remove(u'\'').toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("凭证标识“%1”无效").arg(part.trimmed()));
        ids.emplace_back(int64_t(id));
    }
    return ids;
}

// The date may come as a date value or as text; a date value is taken as it is, and text that does
// not parse is an error instead of a default day.
DateTime dayOf(const Variant& given)
{
    DateTime day;
    if (given.type() == VarType::DateTime) return given.toDateTime();
    if (!DateTime::tryParse(given.toStringOr(QString()).trimmed(), day))
        throw EDatabaseError(QStringLiteral("日期“%1”无效").arg(given.toStringOr(QString())));
    return day;
}

// Only the year and month of `day` matter: 31 March 2024 looks for year 2024, month 3. A row
// without a company closes the month for every company, so it counts beside the company's own. A
// month that is only pre-closed has no TotalCheckoutState of 1 and is still open here.
bool monthClosed(ProcSql& sql, const QString& company, const DateTime& day)
{
    const QDate d = day.date();
    const auto closed = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE (ComNo = ? OR ComNo IS NULL) AND YearFen = ? AND "
                                                  "MonthFen = ? AND TotalCheckoutState = 1"),
                                   {Variant(company), Variant(d.year()), Variant(d.month())});
    return closed && closed->toInt64() > 0;
}

// Null, empty and blank-only text all count as not filled in.
bool blank(const db::Cursor& c, int i) { return c.isNull(i) || c.getString(i).trimmed().isEmpty(); }

// The refusal of a stored voucher's content, empty when it may stand.
QString contentRefusal(ProcSql& sql, const Variant& id)
{
    auto master = sql.open(QStringLiteral("SELECT V.ComNo, V.VoucherDt, V.ShiftToType, C.TotalStartAccountDt, V.VoucherYM, V.VoucherSn "
                                          "FROM TCC001 V LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo WHERE V.VoucherID = ?"),
                           {id});
    // A voucher that is not stored has no content to judge, so it raises no refusal.
    if (!master->next()) return {};
    const QString company = master->isNull(0) ? QString() : master->getString(0).trimmed();
    if (company.isEmpty() || master->isNull(1)) return QStringLiteral("凭证的编制单位和日期不能为空。");
    const DateTime day = master->getDateTime(1);
    // A blank ShiftToType makes the voucher count as written by hand, and only such a voucher is
    // refused subjects whose NonHandcraftVoucherMark is 1.
    const bool byHand = blank(*master, 2);
    // Compared by calendar day, so a voucher dated on the start day itself passes whatever the
    // time parts say.
    if (!master->isNull(3) && master->getDateTime(3).date() > day.date()) return phrase(sql, 7732);
    if (monthClosed(sql, company, day)) return QStringLiteral("凭证所属的凭证期间已结账。");
    const QDate d = day.date();
    // VoucherYM has to match the date as year × 100 + month: a voucher of 5 March 2024 must carry
    // 202403. Month closing selects vouchers by this column and not by the date, so a mismatch
    // would file the voucher under another month.
    if (master->isNull(4) || master->getInt64(4) != d.year() * 100 + d.month() || master->isNull(5) || master->getInt64(5) < 1)
        return QStringLiteral("凭证号与凭证日期不符。");
    auto rows = sql.open(QStringLiteral(
                             "SELECT L.RowNo, L.SubjectNo, L.JDOrientation, L.Sum, S.SubjectName, S.StartState, S.NonHandcraftVoucherMark, "
                             "(SELECT COUNT(*) FROM TAF134 C WHERE C.ParentSubjectNo = S.SubjectNo), S.CACalcMark, S.DeptCalcMark, "
                             "L.SquareManTypeNo, L.SquareManNo, L.OperationDeptNo, S.SubjectNo "
                             "FROM TCC002 L LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE L.VoucherID = ? ORDER BY L.RowNo"),
                         {id});
    Currency debit, credit;
    bool any = false;
    while (rows->next()) {
        any = true;
        const int rowNo = int(rows->getInt64(0));
        // The outer join keeps rows whose subject is not in the chart, and a null in the subject's
        // own key is how they show. This is tested first because the name and marks read below
        // come from that same joined row.
        if (rows->isNull(13)) return QStringLiteral("凭证第%1行的科目不存在。").arg(rowNo);
        const QString name = rows->getString(4).trimmed();
        // A subject that is the parent of another only groups; entries belong on the leaves
        // beneath it.
        if (rows->getInt64(7) > 0) return QStringLiteral("科目“%1”不是末级科目，不能记入凭证。").arg(name);
        if (rows->isNull(5) || rows->getInt64(5) != 1) return QStringLiteral("科目“%1”已停用，不能记入凭证。").arg(name);
        if (byHand && !rows->isNull(6) && rows->getInt64(6) == 1) return QStringLiteral("非手工凭证科目“%1”不能用于手工凭证。").arg(name);
        // A subject with CACalcMark needs both the kind and the number of its party; the two have
        // separate phrases so that the user learns which one is lacking.
        if (!rows->isNull(8) && rows->getInt64(8) == 1) {
            if (blank(*rows, 10)) return phrase(sql, 7733, name);
            if (blank(*rows, 11)) return phrase(sql, 7734, name);
        }
        if (!rows->isNull(9) && rows->getInt64(9) == 1 && blank(*rows, 12)) return phrase(sql, 7735, name);
        const int side = rows->isNull(2) ? 0 : int(rows->getInt64(2));
        // Rounded per row before adding, so the sides compare exactly on two decimals. Two debit
        // rows of 10.004 count as 10.00 each and do not balance a credit of 20.01.
        const Currency sum = rows->isNull(3) ? Currency() : rows->getCurrency(3).rounded(2);
        if (side == 1) debit += sum;
        else if (side == -1) credit += sum;
        else return QStringLiteral("凭证第%1行的借贷方向无效。").arg(rowNo);
    }
    // Tested before the balance, because a voucher without rows has zero on both sides and would
    // pass as balanced.
    if (!any) return phrase(sql, 7222);
    if (debit != credit) return phrase(sql, 7738);
    // Every row spread over projects is spread whole.
    auto spread = sql.open(QStringLiteral("SELECT L.RowNo, L.Sum, SUM(P.Sum) FROM TCC002 L INNER JOIN TCC036 P ON P.VoucherNo = CAST(L.VoucherID AS VARCHAR(30)) "
                                          "AND P.VoucherRecordNo = L.RowMark WHERE L.VoucherID = ? GROUP BY L.RowNo, L.Sum"),
                           {id});
    // The inner join leaves out rows without any project share, so only rows that have shares are
    // compared. A row of 100.00 shared as 60.00 and 39.99 is refused.
    while (spread->next())
        if ((spread->isNull(1) ? Currency() : spread->getCurrency(1).rounded(2)) != (spread->isNull(2) ? Currency() : spread->getCurrency(2).rounded(2)))
            return QStringLiteral("凭证第%1行的核算项目金额与凭证金额不相等！").arg(spread->getInt64(0));
    return {};
}

// The refusal of a change or delete of a stored voucher, empty when it may go.
QString changeRefusal(ProcSql& sql, const Variant& id, bool removing)
{
    auto stored = sql.open(QStringLiteral("SELECT CheckManNo, EnterManNo, ComNo, VoucherDt FROM TCC001 WHERE VoucherID = ?"), {id});
    if (!stored->next()) return {};
    // Posting comes before checking in the tests because a posted voucher normally carries both
    // marks, and the message should name the later state, the one that has to be undone first.
    if (!blank(*stored, 1)) return removing ? QStringLiteral("凭证已记账，不能删除！") : QStringLiteral("凭证已记账，不能修改！");
    if (!blank(*stored, 0)) return removing ? phrase(sql, 7194) : phrase(sql, 7190);
    if (!removing && !stored->isNull(3) && monthClosed(sql, stored->getString(2).trimmed(), stored->getDateTime(3)))
        return QStringLiteral("凭证所属的凭证期间已结账。");
    return {};
}

} // namespace

std::vector<ProcedureDefinition> ledgerProcedures()
{
    std::vector<ProcedureDefinition> out;
    // 1 when the general ledger of the company (or of the whole account set) closed the date's month.
    out.push_back({QStringLiteral("GetAccountMark;1"),
                   {returnValue(), input("@ComNo", ftString, 30), input("@Date", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       call.setReturnValue(Variant(monthClosed(sql, textParam(call, "@ComNo").trimmed(),
                                                               dayOf(call.param(QStringLiteral("@Date")).value))
                                                       ? 1
                                                       : 0));
                       return nullptr;
                   }});
    out.push_back(refusalCheck(QStringLiteral("CheckVoucherState;1"),
                               {returnValue(), input("@VoucherIDs", ftString, 8000), input("@Mode", ftInteger)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   const int mode = intParam(call, "@Mode");
                                   // The first voucher with a refusal ends the check, so the user
                                   // sees one reason at a time. A mode other than SavedContent
                                   // goes to changeRefusal, and only BeforeDelete gives the
                                   // wording for a delete.
                                   for (const Variant& id : voucherIds(call)) {
                                       const QString refusal = mode == SavedContent ? contentRefusal(sql, id)
                                                               : changeRefusal(sql, id, mode == BeforeDelete);
                                       if (!refusal.isEmpty()) return refusal;
                                   }
                                   return {};
                               }));
    // Queued in every save of openings: the month of the company's start of accounts must be open.
    out.push_back(refusalCheck(QStringLiteral("CheckOpeningsOpen;1"), {returnValue(), input("@ComNo", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   const QString company = textParam(call, "@ComNo").trimmed();
                                   const auto start = sql.scalar(QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = ?"), {Variant(company)});
                                   // Openings belong to the period in which the ledger starts, so
                                   // without a start date there is no month to test and the save
                                   // is refused.
                                   if (!start || start->isNull()) return QStringLiteral("该公司没有总账启用日期，不能录入期初余额。");
                                   if (monthClosed(sql, company, start->toDateTime()))
                                       return QStringLiteral("期初余额所在的期间已结账，不能修改。");
                                   return {};
                               }));
    // The check or posting marks of the listed vouchers, each move one statement
    // that touches only the vouchers in the state it expects; a list the
    // statement does not take whole fails (the batch with it).
    out.push_back({QStringLiteral("SetVoucherState;1"),
                   {returnValue(), input("@VoucherIDs", ftString, 8000), input("@Mode", ftInteger), input("@ManNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const std::vector<Variant> ids = voucherIds(call);
                       const int mode = intParam(call, "@Mode");
                       QString man = textParam(call, "@ManNo").trimmed();
                       bool superUser = false;
                       // With a client on the call, the person comes from the login and @ManNo is
                       // ignored; the parameter counts only for a call that has no client.
                       if (ClientLogin* client = call.client()) {
                           const auto login = client->current();
                           if (!login) throw EDatabaseError(QStringLiteral("未登录"));
                           man = login->handlerNo.trimmed();
                           superUser = login->isSuperUser();
                       }
                       // An empty list is a success with 0 vouchers changed; it leaves here
                       // because the IN list below needs at least one mark.
                       if (ids.empty()) {
                           call.setReturnValue(0);
                           return nullptr;
                       }
                       // The closed month is tested for each mode, so marks can be neither set nor
                       // cleared there. An id that is not stored slips through this loop but fails
                       // the count after the update.
                       for (const Variant& id : ids) {
                           auto v = sql.open(QStringLiteral("SELECT ComNo, VoucherDt FROM TCC001 WHERE VoucherID = ?"), {id});
                           if (v->next() && !v->isNull(1) && monthClosed(sql, v->getString(0).trimmed(), v->getDateTime(1)))
                               throw EDatabaseError(QStringLiteral("凭证%1已结账。").arg(id.toString()));
                       }
                       std::vector<Variant> args;
                       QString text;
                       const QString checked = QStringLiteral("(CheckManNo IS NOT NULL AND CheckManNo <> '')");
                       const QString posted = QStringLiteral("(EnterManNo IS NOT NULL AND EnterManNo <> '')");
                       switch (mode) {
                       case Check:
                           if (man.isEmpty()) throw EDatabaseError(QStringLiteral("操作员没有对应的员工，不能复核。"));
                           text = QStringLiteral("UPDATE TCC001 SET CheckManNo = ? WHERE NOT %1 AND NOT %2").arg(checked, posted);
                           args.emplace_back(man);
                           if (!superUser) {
                               // Nobody but a super user may check a voucher that carries his own
                               // number in RecManNo. The IS NULL part is needed because a null
                               // compared with <> is not true in SQL and the voucher would be left
                               // out.
                               text += QStringLiteral(" AND (RecManNo IS NULL OR RecManNo <> ?)");
                               args.emplace_back(man);
                           }
                           break;
                       case CancelCheck:
                       // Both cancelling modes run the same statement. A posted voucher is not
                       // matched, so its posting has to be cancelled before its check can be.
                       case CancelCheckOne:
                           text = QStringLiteral("UPDATE TCC001 SET CheckManNo = NULL WHERE %1 AND NOT %2").arg(checked, posted);
                           break;
                       case Post:
                           if (man.isEmpty()) throw EDatabaseError(QStringLiteral("操作员没有对应的员工，不能记账。"));
                           text = QStringLiteral("UPDATE TCC001 SET EnterManNo = ? WHERE %1 AND NOT %2").arg(checked, posted);
                           args.emplace_back(man);
                           break;
                       // CheckManNo stays as it is, so the voucher falls back to checked and can
                       // be posted again without a new check.
                       case CancelPost: text = QStringLiteral("UPDATE TCC001 SET EnterManNo = NULL WHERE %1").arg(posted); break;
                       default: throw EDatabaseError(QStringLiteral("凭证操作方式%1无效").arg(mode));
                       }
                       text += QStringLiteral(" AND VoucherID IN (%1)").arg(parameterMarks(ids.size()));
                       // The ids go in last because their marks stand at the end of the text; the
                       // arguments must keep the order of the question marks.
                       args.insert(args.end(), ids.begin(), ids.end());
                       const int64_t changed = sql.execute(text, std::span<const Variant>(args.data(), args.size()));
                       // Three ids of which one is already posted change two rows when posting,
                       // and the error reports one. An id listed twice is matched once and so
                       // fails here too.
                       if (changed != int64_t(ids.size()))
                           throw EDatabaseError(QStringLiteral("所选凭证中有%1张的状态已不允许此操作，没有凭证被处理。")
                                                    .arg(int64_t(ids.size()) - changed));
                       call.setReturnValue(Variant(int(changed)));
                       return nullptr;
                   }});
    // The returned vector lives until its loop ends, so its definitions can be moved out of it.
    for (ProcedureDefinition& def : ledgerBookProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : monthClosingProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : areaClosingProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : currencyProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : exchangeRevaluationProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : accrualBalanceProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : billDateChangeProcedures()) out.push_back(std::move(def));
    return out;
}

} // namespace orvia::procedures
