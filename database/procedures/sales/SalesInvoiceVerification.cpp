/*
 * Ties sales invoices (TBB004) to the bills they cover through verification rows (TBB006), whose
 * number is stamped on both sides. Two calls start from one bill, take its row with readOwner and
 * then add or release invoices under its verification; two others start from ticked verifications
 * and rebuild or drop them. Text input is parsed first, invoices are then checked against the
 * database and claimed by a conditional update, and the finished mark comes last because it is
 * computed from the stamps. Refusals are thrown ahead of the commit, so the steps of a call count
 * together or not at all.
 */
#include "database/procedures/sales/SalesInvoiceVerification.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QDate>
#include <QSet>

namespace orvia::procedures {

namespace {

// Leaves by exception, so a caller's commit further down is not reached and no caller has to test
// a result.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

const QString VerificationKind = QStringLiteral("TBB006");
// Both draws in newVerificationNumber must name this same counter, or the second would not move
// the first past the numbers in use.
const QString CounterKey = QStringLiteral("inc|tbb006");
// Kept as text because book numbers are compared as strings here. checkInvoice exempts this book
// from the company test, since its row carries only the company that happened to create it.
const QString CatchAllBook = QStringLiteral("-1");
const QString TwoVerificationsText = QStringLiteral("一次只能核销一个核销号的单据，请只勾选一条已核销的记录！");

// Empty when the call has no login or the login has no handler number; textOrNull then turns that
// into NULL in the columns written.
QString handlerOf(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? login->handlerNo.trimmed() : QString();
}

// Keeps an absent handler or memo apart from stored empty text: "" is written as NULL.
Variant textOrNull(const QString& text) { return text.isEmpty() ? Variant::null() : Variant(text); }

// ---------------------------------------------------------------- invoices

struct InvoiceRow {
    int64_t no = 0;
    Currency amount;
    DateTime date;
};

// "InvNo,amount,YYYY-MM-DD" a line; what the link window and the choice window check of a row.
std::vector<InvoiceRow> invoiceRows(const QString& text)
{
    // Empty text gives an empty list, not a refusal. linkSalesInvoices refuses that itself, while
    // saveSalesInvoiceVerification accepts it for a verification without invoices.
    std::vector<InvoiceRow> out;
    // Duplicates are looked for among the converted numbers, so "0012" and "12" count as the same
    // invoice.
    QSet<int64_t> seen;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u',');
        // value() yields an empty string for a missing cell, so a short line reaches the matching
        // refusal below: "123,50" has no third cell and is refused for its empty date.
        const QString no = cells.value(0).trimmed(), amount = cells.value(1).trimmed(), date = cells.value(2).trimmed();
        // A thousands separator would shift the cells: "1001,1,200.00,2024-05-01" splits into four
        // and is refused here instead of being read as amount 1.
        if (cells.size() > 3) refuse(QStringLiteral("发票行“%1”无法识别。").arg(line.trimmed()));
        if (no.isEmpty()) refuse(QStringLiteral("属性“发票号码”，不能为空。"));
        InvoiceRow row;
        bool ok = false;
        row.no = no.toLongLong(&ok);
        if (!ok) refuse(QStringLiteral("发票号“%1”不是整数。").arg(no));
        if (amount.isEmpty()) refuse(QStringLiteral("属性“开票金额”，不能为空。"));
        const std::optional<Currency> sum = Currency::parse(amount);
        if (!sum) refuse(QStringLiteral("开票金额“%1”无效。").arg(amount));
        // A zero amount would break releaseSalesInvoice, which takes an invoiced sum of zero to
        // mean that no invoice is left.
        if (*sum == Currency()) refuse(QStringLiteral("发票金额不能为零！"));
        row.amount = *sum;
        if (date.isEmpty()) refuse(QStringLiteral("属性“开票日期”，不能为空。"));
        // Only the first ten characters are read, so "2024-05-01 13:45:00" is accepted as
        // 2024-05-01 and the time is dropped.
        const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
        if (!day.isValid()) refuse(QStringLiteral("开票日期“%1”无效。").arg(date));
        row.date = DateTime::fromQDate(day);
        if (seen.contains(row.no)) refuse(QStringLiteral("发票号重复!"));
        seen.insert(row.no);
        out.push_back(row);
    }
    return out;
}

// The outcome of readInvoice. With found false the other members keep their defaults and say
// nothing about the invoice, so found has to be tested first.
struct InvoiceRecord {
    bool found = false;
    QString state, book, bookCompany;
    // 0 stands for NULL, that is, no verification.
    int64_t verifyNo = 0;
};

InvoiceRecord readInvoice(ProcSql& sql, int64_t no)
{
    InvoiceRecord r;
    // The outer join keeps an invoice whose book has no TBB003 row, so it is reported by the
    // company test and not as an unknown number.
    auto row = sql.open(QStringLiteral("SELECT I.InvStateNo, I.InvBookNo, B.ComNo, I.InvVerifyNo FROM TBB004 I "
                                       "LEFT OUTER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo WHERE I.InvNo = ?"),
                        {Variant(no)});
    if (!row->next()) return r;
    r.found = true;
    r.state = row->getString(0).trimmed();
    r.book = row->getString(1).trimmed();
    r.bookCompany = row->getString(2).trimmed();
    r.verifyNo = row->isNull(3) ? 0 : row->getInt64(3);
    return r;
}

// The invoice may go to a verification of `company` (already holding `own`, 0 for none).
void checkInvoice(const InvoiceRecord& r, int64_t no, const QString& company, int64_t own)
{
    // Has to come first, as the tests below read members that are only filled for a found invoice.
    if (!r.found) refuse(QStringLiteral("未能查找到输入的发票号“%1”！").arg(no));
    // Invoices of the catch-all book may be used by bills of whatever company; those of a real
    // book only by bills of the book's own company.
    if (r.book != CatchAllBook && r.bookCompany != company) refuse(QStringLiteral("您输入的发票号“%1”不属于对应的公司！").arg(no));
    // A used invoice passes only when it already belongs to the caller's verification, which lets
    // its amount and date be typed again. The test for own != 0 is needed because a used invoice
    // without a number reads as verifyNo 0 and would otherwise match a bill that has no
    // verification.
    if (r.state == u"YY" && !(own != 0 && r.verifyNo == own)) refuse(QStringLiteral("你输入的发票“%1”已使用！！").arg(no));
    if (r.state == u"ZF") refuse(QStringLiteral("你输入的发票“%1”已作废！！").arg(no));
    if (r.state == u"ZX") refuse(QStringLiteral("你输入的发票“%1”已被注销！！").arg(no));
    // Catches whatever state the lines above do not name, an empty one included, so that only WY
    // and an own YY get through.
    if (r.state != u"WY" && r.state != u"YY") refuse(QStringLiteral("发票“%1”的状态不能核销。").arg(no));
}

// A number no book holds, into the catch-all book "-1" (made on first use, for every company).
void registerInvoice(ProcSql& sql, int64_t no, const QString& company, const QString& handler)
{
    const Variant now(BusinessClock::now());
    // The NOT EXISTS test is part of the insert, so the book is made the first time and later
    // calls insert nothing. The company and handler stored are those of that first call.
    sql.execute(QStringLiteral("INSERT INTO TBB003 (InvBookNo, Start1Dt, BlDt, InvTypeNo, StartNo, InvPages, ComNo, ReceiveManNo, RegManNo) "
                               "SELECT ?, ?, ?, '2', 1, 1, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM TBB003 WHERE InvBookNo = ?)"),
                {Variant(CatchAllBook), now, now, Variant(company), textOrNull(handler), textOrNull(handler), Variant(CatchAllBook)});
    // Rows of the book are numbered upwards from 1: MAX is NULL for an empty book, which gives 1,
    // and a highest row of 7 gives 8. RowMark gets the same value.
    auto last = sql.scalar(QStringLiteral("SELECT MAX(RowNo) FROM TBB004 WHERE InvBookNo = ?"), {Variant(CatchAllBook)});
    const int64_t next = last && !last->isNull() ? last->toInt64() + 1 : 1;
    // Two sessions registering one number: the unique number decides.
    sql.execute(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, InvStateNo) VALUES (?, ?, ?, ?, 'WY')"),
                {Variant(CatchAllBook), Variant(next), Variant(next), Variant(no)});
}

// The verification's invoices back to unused.
void releaseInvoices(ProcSql& sql, int64_t n)
{
    // Clears handler, amount and date as well, unlike releaseSalesInvoice, which keeps amount and
    // date. Rows in a state other than YY are not touched, so a voided invoice does not become
    // unused this way.
    sql.execute(QStringLiteral("UPDATE TBB004 SET InvVerifyNo = NULL, HandleManNo = NULL, MakeOutSum = NULL, MakeOutDt = NULL, "
                               "InvStateNo = 'WY' WHERE InvVerifyNo = ? AND InvStateNo = 'YY'"),
                {Variant(n)});
}

// The invoice taken by the verification: only while unused or already its own, so a taker meanwhile wins once.
void takeInvoice(ProcSql& sql, const InvoiceRow& row, int64_t n, const QString& handler)
{
    // The WHERE repeats the state test of checkInvoice at the moment of writing, because the row
    // may have changed since it was read. An invoice the verification already holds is simply
    // overwritten with the new amount and date.
    const int64_t changed =
        sql.execute(QStringLiteral("UPDATE TBB004 SET InvVerifyNo = ?, InvStateNo = 'YY', HandleManNo = ?, MakeOutSum = ?, MakeOutDt = ? "
                                   "WHERE InvNo = ? AND (InvStateNo = 'WY' OR (InvStateNo = 'YY' AND InvVerifyNo = ?))"),
                    {Variant(n), textOrNull(handler), Variant(row.amount), Variant(row.date), Variant(row.no), Variant(n)});
    // Matching no row is not an error to the database, so the count is the only sign that the
    // invoice was lost to someone else.
    if (changed != 1) refuse(QStringLiteral("你输入的发票“%1”已使用！！").arg(row.no));
}

// ------------------------------------------------------------ verifications

// Nothing names the verification any more.
void dropVerification(ProcSql& sql, int64_t n)
{
    // Runs inside the caller's transaction. A number without a row just changes nothing, so
    // dropping a verification that has already gone is not refused.
    sql.execute(QStringLiteral("DELETE FROM TBB006 WHERE InvVerifyNo = ?"), {Variant(n)});
    // TBC003 keeps the number as text.
    sql.execute(QStringLiteral("UPDATE TBC003 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(QString::number(n))});
    // Here and in TBC046 the number is bound as an integer, in contrast to the text bound for
    // TBC003.
    sql.execute(QStringLiteral("UPDATE TBB005 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(n)});
    sql.execute(QStringLiteral("UPDATE TBC046 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(n)});
    releaseInvoices(sql, n);
}

// The query must take the verification number as its one parameter. SUM over no rows is NULL,
// which becomes a zero amount so that callers can compare and subtract without a null test.
Currency sumOf(ProcSql& sql, const QString& text, int64_t n)
{
    auto v = sql.scalar(text, {Variant(n)});
    return v && !v->isNull() ? v->toCurrency() : Currency();
}

// What the verification's invoices must cover: its contract's amount, else its sales and opening entries.
Currency coveredBy(ProcSql& sql, int64_t n)
{
    // Asks only whether a contract row carries the number; the value read is not used. Once one
    // does, sales stamped with the same number are not added to the amount.
    if (sql.scalar(QStringLiteral("SELECT BlNo FROM TBC046 WHERE InvVerifyNo = ?"), {Variant(n)}))
        return sumOf(sql, QStringLiteral("SELECT SUM(ISNULL(ContractSum, 0)) FROM TBC046 WHERE InvVerifyNo = ?"), n);
    return sumOf(sql, QStringLiteral("SELECT SUM(TxSum) FROM VBB006_2 WHERE InvVerifyNo = ?"), n);
}

// Selects by the number alone, so an invoice counts from the moment takeInvoice stamps it until
// the stamp is cleared. Zero when no invoice carries the number.
Currency invoicedBy(ProcSql& sql, int64_t n)
{
    return sumOf(sql, QStringLiteral("SELECT SUM(ISNULL(MakeOutSum, 0)) FROM TBB004 WHERE InvVerifyNo = ?"), n);
}

// Finished when the invoices cover the sales to the last of four decimals.
void markVerification(ProcSql& sql, int64_t n)
{
    // Both sums are read back from the stamped rows, so this has to run after the last stamp and
    // the last invoice taken. Sales of 1000 with invoices of 600 and 400 give 1; with 600 and
    // 399.9999, or with 600 and 500, they give 0.
    sql.execute(QStringLiteral("UPDATE TBB006 SET BlState = ? WHERE InvVerifyNo = ?"),
                {Variant(coveredBy(sql, n) == invoicedBy(sql, n) ? 1 : 0), Variant(n)});
}

// Who a verification is for. All three members take part in the comparison, so a sale of the same
// unit under another company or another party type is a different party.
struct Party {
    QString company, type, unit;
    bool operator==(const Party&) const = default;
};

// The row starts with BlState 0, and the caller must run markVerification once sales and invoices
// are stamped. OperationDt is the day handed in, while BlDt is the moment of the insert.
void insertVerification(ProcSql& sql, int64_t n, const Party& party, const Variant& day, const Variant& memo, const QString& handler)
{
    sql.execute(QStringLiteral("INSERT INTO TBB006 (InvVerifyNo, OperationDt, BlDt, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, BlState, Memo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {Variant(n), day, Variant(BusinessClock::now()), Variant(party.company), Variant(party.type), Variant(party.unit),
                 textOrNull(handler), memo});
}

// The business clock's date without a time of day.
Variant today() { return Variant(DateTime::fromQDate(BusinessClock::currentDate())); }

// The counter's next number that no verification holds yet (an account set may hold verifications
// numbered before the counter was first drawn, as the demo's).
int64_t newVerificationNumber(const ProcedureCall& call, ProcSql& sql)
{
    // The usual case ends on the next line. Only when the drawn number is taken does the counter
    // have to jump: with n 5 and a highest number of 40, the second draw passes 40 - 5 + 1 = 36,
    // the distance from 5 to 41, the first number above those in use.
    int64_t n = drawCounter(call.connection(), CounterKey);
    if (!sql.scalar(QStringLiteral("SELECT InvVerifyNo FROM TBB006 WHERE InvVerifyNo = ?"), {Variant(n)})) return n;
    auto last = sql.scalar(QStringLiteral("SELECT MAX(InvVerifyNo) FROM TBB006"));
    const int64_t highest = last && !last->isNull() ? last->toInt64() : n;
    return drawCounter(call.connection(), CounterKey, highest - n + 1);
}

// ------------------------------------------------------------------ owners

struct Owner {
    // The table name goes into SQL text, so it must be one of the two that readOwner lets through.
    QString table, kind;
    Party party;
    // 0 when the bill has no verification yet.
    int64_t verifyNo = 0;
    // Zero for a TBC003 bill; only contracts limit the amount invoiced.
    Currency contractSum;
};

// Needs an open transaction, because the row it takes by its update has to stay taken until the
// caller commits. The caller's rights are checked afterwards, as the bill's kind is only known
// from here.
Owner readOwner(ProcSql& sql, const QString& ownerTable, const QString& billNo)
{
    Owner o;
    o.table = ownerTable.trimmed().toUpper();
    const bool contract = o.table == u"TBC046";
    // Must stay ahead of the statements below, which put the table name into their text.
    if (!contract && o.table != u"TBC003") refuse(QStringLiteral("不能为“%1”的单据关联销售发票。").arg(ownerTable));
    // The bill's row first: a second window on the same bill waits until this one is done.
    if (sql.execute(QStringLiteral("UPDATE %1 SET BlNo = BlNo WHERE BlNo = ?").arg(o.table), {Variant(billNo)}) == 0)
        refuse(QStringLiteral("单据“%1”不存在。").arg(billNo));
    // Both selects return the same six columns in the same order, so one set of reads serves both
    // tables. A contract has no party type of its own and gets 'WLDW', with its ExteriorUnitNo as
    // the unit.
    auto row = sql.open(contract ? QStringLiteral("SELECT BlKindNo, ComNo, 'WLDW', ExteriorUnitNo, InvVerifyNo, ISNULL(ContractSum, 0) "
                                                  "FROM TBC046 WHERE BlNo = ?")
                                 : QStringLiteral("SELECT BlKindNo, ComNo, SquareManTypeNo, CAUnitNo, InvVerifyNo, 0 FROM TBC003 WHERE BlNo = ?"),
                        {Variant(billNo)});
    // The result needs no test: the update above found the row, or the call has been refused.
    row->next();
    o.kind = row->getString(0).trimmed();
    o.party = {row->getString(1).trimmed(), row->getString(2).trimmed(), row->getString(3).trimmed()};
    // A sale without a party type is treated like a contract's party, so the new verification has
    // a type in either case.
    if (o.party.type.isEmpty()) o.party.type = QStringLiteral("WLDW");
    // Read as text because TBC003 keeps it so. Empty text converts to 0, the mark for no
    // verification.
    const QString number = row->isNull(4) ? QString() : row->getString(4).trimmed();
    o.verifyNo = number.toLongLong();
    o.contractSum = row->getCurrency(5);
    return o;
}

// Binds the number in the type the owner's table keeps it in, text for TBC003 and an integer for
// TBC046.
void stampOwner(ProcSql& sql, const Owner& o, const QString& billNo, int64_t n)
{
    sql.execute(QStringLiteral("UPDATE %1 SET InvVerifyNo = ? WHERE BlNo = ?").arg(o.table),
                {o.table == u"TBC003" ? Variant(QString::number(n)) : Variant(n), Variant(billNo)});
}

// Rows are parsed before the transaction opens, so a mistyped line holds no lock. Every row is
// then checked, and the contract limit tested, before the first invoice is taken.
std::unique_ptr<db::Cursor> linkSalesInvoices(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString billNo = textParam(call, "@BlNo").trimmed();
    const std::vector<InvoiceRow> rows = invoiceRows(textParam(call, "@Rows"));
    if (rows.empty()) refuse(QStringLiteral("发票号不能为空！"));
    // A parameter left empty counts as 0, so unknown numbers are refused unless the caller asks
    // for them to be registered.
    const bool registerUnknown = !call.param(QStringLiteral("@RegisterUnknown")).value.isEmpty() && intParam(call, "@RegisterUnknown") != 0;
    const QString handler = handlerOf(call);
    db::Transaction tx(call.connection());
    const Owner owner = readOwner(sql, textParam(call, "@OwnerTable"), billNo);
    // The right hangs on the bill's kind and so cannot be tested before readOwner; it still comes
    // before an invoice is registered or taken.
    requirePageRight(call, owner.kind, QString::fromLatin1(SalesInvoicePage), NewInvoiceHandle);
    Currency total;
    for (const InvoiceRow& r : rows) {
        InvoiceRecord record = readInvoice(sql, r.no);
        if (!record.found && registerUnknown) {
            registerInvoice(sql, r.no, owner.party.company, handler);
            // Read again so that checkInvoice sees the new row, unused and in the catch-all book.
            // With the old record it would refuse the number as not found.
            record = readInvoice(sql, r.no);
        }
        // Passing the bill's own verification lets an invoice it already holds be sent again with
        // a corrected amount.
        checkInvoice(record, r.no, owner.party.company, owner.verifyNo);
        total += r.amount;
    }
    if (owner.table == u"TBC046") {
        // What is left of the contract: its amount less the invoices it holds already, the rows typed again aside.
        Currency held;
        // Adds up the stored amounts of those rows in this call that the verification already
        // holds, as the new amounts will replace them.
        for (const InvoiceRow& r : rows) {
            auto own = sql.scalar(QStringLiteral("SELECT MakeOutSum FROM TBB004 WHERE InvNo = ? AND InvVerifyNo = ?"),
                                  {Variant(r.no), Variant(owner.verifyNo)});
            if (own && !own->isNull()) held += own->toCurrency();
        }
        // A contract of 1000 whose verification holds invoices of 300 and 200, with the 200 typed
        // again as 600, gives 1000 - 500 + 200 = 700, so 600 fits. Without adding held back, the
        // old 200 would count against its own replacement and the limit would be 500.
        const Currency maximum = owner.contractSum - (owner.verifyNo ? invoicedBy(sql, owner.verifyNo) : Currency()) + held;
        if (total > maximum) refuse(QStringLiteral("最大开票金额为%1").arg(maximum.toString()));
    }
    int64_t n = owner.verifyNo;
    // The first link of a bill creates its verification and stamps the bill, so that the next link
    // finds the number in readOwner and adds to the same one.
    if (n <= 0) {
        n = newVerificationNumber(call, sql);
        insertVerification(sql, n, owner.party, today(), Variant::null(), handler);
        stampOwner(sql, owner, billNo, n);
    }
    for (const InvoiceRow& r : rows) takeInvoice(sql, r, n, handler);
    markVerification(sql, n);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Clears the invoice's number before summing what is left, since invoicedBy goes by that number
// and would still count the amount kept on the row. Only a used invoice turns unused; one in
// another state keeps it.
std::unique_ptr<db::Cursor> releaseSalesInvoice(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString billNo = textParam(call, "@BlNo").trimmed();
    const int64_t invoice = intParam(call, "@InvNo");
    db::Transaction tx(call.connection());
    const Owner owner = readOwner(sql, textParam(call, "@OwnerTable"), billNo);
    requirePageRight(call, owner.kind, QString::fromLatin1(SalesInvoicePage), DeleteInvoiceHandle);
    const InvoiceRecord record = readInvoice(sql, invoice);
    // The test for verifyNo == 0 is needed because an invoice without a verification also reads as
    // 0 and would match a bill that has none.
    if (!record.found || owner.verifyNo == 0 || record.verifyNo != owner.verifyNo)
        refuse(QStringLiteral("发票“%1”不是单据“%2”的发票。").arg(invoice).arg(billNo));
    // Its amount and date of issue stay with it.
    sql.execute(QStringLiteral("UPDATE TBB004 SET InvVerifyNo = NULL, InvStateNo = CASE WHEN InvStateNo = 'YY' THEN 'WY' ELSE InvStateNo END "
                               "WHERE InvNo = ?"),
                {Variant(invoice)});
    // The last invoice leaving takes the verification with it, and frees what it held.
    if (invoicedBy(sql, owner.verifyNo) == Currency())
        dropVerification(sql, owner.verifyNo);
    else
        markVerification(sql, owner.verifyNo);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// ------------------------------------------------------------ verification

struct Sale {
    // One ticked line of the client's list, the kind deciding which table stampSale writes to.
    QString kind, no;
    // The verification number the client saw when it listed the sale, 0 for none. The save
    // compares it with the present one to notice a change in between.
    int64_t seen = 0;
};

// The kinds a verification takes, and where each keeps its number.
bool isOpeningEntry(const QString& kind) { return kind == u"TBB005"; }
void checkSaleKind(const QString& kind)
{
    // A kind added here must also be reachable in stampSale, which looks for everything but TBB005
    // in TBC003 under its BlKindNo.
    static const QStringList kinds{QStringLiteral("TBC003"),   QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"),
                                   QStringLiteral("TBC003_4"), QStringLiteral("TBC003_5"), QStringLiteral("TBB005")};
    if (!kinds.contains(kind)) refuse(QStringLiteral("单据种类“%1”的单据不能核销。").arg(kind));
}

std::vector<Sale> sales(const QString& text)
{
    std::vector<Sale> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        Sale s{cells.value(0).trimmed(), cells.value(1).trimmed(), 0};
        // All three cells must be there, but the last may be empty: "TBC003", "A1" and an empty
        // cell read as a sale seen without a verification.
        if (cells.size() != 3 || s.kind.isEmpty() || s.no.isEmpty()) refuse(QStringLiteral("勾选的单据“%1”无法识别。").arg(line.trimmed()));
        checkSaleKind(s.kind);
        s.seen = cells.value(2).trimmed().toLongLong();
        out.push_back(s);
    }
    return out;
}

// An empty n clears the stamp. An opening entry is found by StartNo alone, other sales by kind and
// number together, and TBC003 gets the number as text.
void stampSale(ProcSql& sql, const Sale& s, std::optional<int64_t> n)
{
    const int64_t changed =
        isOpeningEntry(s.kind)
            ? sql.execute(QStringLiteral("UPDATE TBB005 SET InvVerifyNo = ? WHERE StartNo = ?"), {n ? Variant(*n) : Variant::null(), Variant(s.no)})
            : sql.execute(QStringLiteral("UPDATE TBC003 SET InvVerifyNo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                          {n ? Variant(QString::number(*n)) : Variant::null(), Variant(s.kind), Variant(s.no)});
    // A sale that vanished since it was checked fails the whole save here instead of being left
    // out silently.
    if (changed != 1) refuse(QStringLiteral("单据“%1”不存在。").arg(s.no));
}

// Doubles are dropped by their trimmed text, so " 12,12,,0" gives "12" and "0". That matters to
// the save, which takes a second nonzero number for a second verification.
QStringList verificationList(const QString& text)
{
    QStringList out;
    for (const QString& v : text.split(u',', Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty() && !out.contains(v.trimmed())) out << v.trimmed();
    return out;
}

// Zero is allowed and stands for sales that belong to no verification; each caller skips it.
int64_t verificationNumber(const QString& text)
{
    bool ok = false;
    const int64_t n = text.toLongLong(&ok);
    if (!ok || n < 0) refuse(QStringLiteral("核销号“%1”不是整数。").arg(text));
    return n;
}

// Handles three cases in one transaction: a new verification, a ticked one rebuilt from the lists
// sent, and a ticked one removed because both lists are empty. The lists are the full new content,
// not changes to the old.
std::unique_ptr<db::Cursor> saveSalesInvoiceVerification(const ProcedureCall& call)
{
    requireHandleOnKind(call, VerificationKind, SalesVerifyHandle);
    const QString handler = handlerOf(call);
    ProcSql sql(call.connection());
    const QStringList ticked = verificationList(textParam(call, "@VerifyNos"));
    if (ticked.isEmpty()) refuse(QStringLiteral("至少勾选一条主表记录"));
    // Stays empty when only "0" is ticked, which means a new verification. "0,15" edits 15 and may
    // add sales that had none; "15,16" is refused.
    std::optional<int64_t> edited;
    for (const QString& v : ticked) {
        const int64_t n = verificationNumber(v);
        if (n == 0) continue;
        if (edited) refuse(TwoVerificationsText);
        edited = n;
    }
    const std::vector<Sale> chosen = sales(textParam(call, "@Sales"));
    // A new verification takes its party from its first sale and so needs one. An edited one
    // brings its party along and may be left with invoices only.
    if (!edited && chosen.empty()) refuse(QStringLiteral("在新增核销记录时,至少勾选一条细表记录"));
    const std::vector<InvoiceRow> invoices = invoiceRows(textParam(call, "@Invoices"));
    const Variant dayParam = call.param(QStringLiteral("@OperationDt")).value;
    // Only the day is kept; without a given date it is the current business day.
    const Variant day = dayParam.isEmpty() ? today() : Variant(DateTime::fromQDate(dayParam.toDateTime().toQDateTime(Qt::UTC).date()));
    const QString memo = textParam(call, "@Memo");

    db::Transaction tx(call.connection());
    // Set by the edited verification or else by the first chosen sale. The test for an empty
    // choice above guarantees one of the two, so the code further down may dereference it.
    std::optional<Party> party;
    if (edited) {
        auto head = sql.open(QStringLiteral("SELECT ComNo, SquareManTypeNo, CAUnitNo FROM TBB006 WHERE InvVerifyNo = ?"), {Variant(*edited)});
        if (!head->next()) refuse(QStringLiteral("核销“%1”不存在。").arg(*edited));
        party = Party{head->getString(0).trimmed(), head->getString(1).trimmed(), head->getString(2).trimmed()};
    }
    for (const Sale& s : chosen) {
        // The view decides what can be verified: a sale it does not list is refused even if its
        // bill exists.
        auto row = sql.open(QStringLiteral("SELECT ComNo, SquareManTypeNo, CAUnitNo, InvVerifyNo FROM VBB006_2 WHERE BlKindNo = ? AND BlNo = ?"),
                            {Variant(s.kind), Variant(s.no)});
        if (!row->next()) refuse(QStringLiteral("单据“%1”不能核销。").arg(s.no));
        const Party own{row->getString(0).trimmed(), row->getString(1).trimmed(), row->getString(2).trimmed()};
        const int64_t in = row->isNull(3) ? 0 : row->getInt64(3);
        row.reset();
        if (!party) party = own;
        else if (!(own == *party)) refuse(QStringLiteral("一个核销只能有一个公司和一个结算人的单据！"));
        // Listed under one verification, found under another: someone verified it meanwhile.
        if (in != s.seen) refuse(QStringLiteral("单据“%1”的核销已被他人改动，请刷新后重试。").arg(s.no));
        // Catches a sale that is unchanged since it was listed but sits in another verification.
        // With seen 7 and now 7, an edit of 9 is refused, and so is a new verification, for which
        // the comparison is with 0.
        if (in != 0 && in != edited.value_or(0)) refuse(QStringLiteral("单据“%1”已在核销“%2”中。").arg(s.no).arg(in));
    }
    int64_t n = 0;
    // Tested on edited too, so that a dropped verification is always one that existed before this
    // call.
    if (edited && chosen.empty() && invoices.empty()) {
        // Nothing is left of it.
        n = *edited;
        dropVerification(sql, n);
    } else {
        n = edited ? *edited : newVerificationNumber(call, sql);
        // Lets go of the old invoices first: those sent again are unused when checked and are
        // taken anew below, and those left out stay unused.
        releaseInvoices(sql, n);
        for (const InvoiceRow& r : invoices) {
            checkInvoice(readInvoice(sql, r.no), r.no, party->company, n);
            takeInvoice(sql, r, n, handler);
        }
        // The same for the sales: clearing every old stamp before the chosen ones are set is what
        // removes an unticked sale. Contracts in TBC046 keep their number.
        if (edited) {
            sql.execute(QStringLiteral("UPDATE TBC003 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(QString::number(n))});
            sql.execute(QStringLiteral("UPDATE TBB005 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(n)});
        }
        for (const Sale& s : chosen) stampSale(sql, s, n);
        // An existing row keeps its company and party, which the chosen sales had to match, so
        // only the day and the memo are written.
        if (edited)
            sql.execute(QStringLiteral("UPDATE TBB006 SET OperationDt = ?, Memo = ? WHERE InvVerifyNo = ?"), {day, textOrNull(memo), Variant(n)});
        else
            insertVerification(sql, n, *party, day, textOrNull(memo), handler);
        markVerification(sql, n);
    }
    // The caller gets the number in each case, also that of a verification just dropped.
    call.param(QStringLiteral("@InvVerifyNo")).value = Variant(n);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Numbers are checked one by one as the loop reaches them, so a bad one late in the list throws
// after earlier drops; the commit behind the loop is then not reached. An empty list changes
// nothing and succeeds.
std::unique_ptr<db::Cursor> undoSalesInvoiceVerifications(const ProcedureCall& call)
{
    requireHandleOnKind(call, VerificationKind, SalesCancelVerifyHandle);
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    for (const QString& v : verificationList(textParam(call, "@VerifyNos")))
        if (const int64_t n = verificationNumber(v); n != 0) dropVerification(sql, n);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

void requirePageRight(const ProcedureCall& call, const QString& blKindNo, const QString& pageNo, int handleNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    ProcSql sql(call.connection());
    // Rights are kept per object, so the kind is translated first. Holding a right means that a
    // row exists for login, object, page and operation; the row's value is not looked at.
    const int objectNo = objectOfKind(call.connection(), blKindNo);
    if (!sql.scalar(QStringLiteral("SELECT ID FROM TAQ016 WHERE LoginID = ? AND ObjectNo = ? AND SepPagesNo = ? AND HandleNo = ?"),
                    {Variant(login->loginId), Variant(objectNo), Variant(pageNo), Variant(QString::number(handleNo))})) {
        // Read only to word the refusal, which shows the bare operation number when no name is
        // stored.
        auto name = sql.scalar(QStringLiteral("SELECT HandleName FROM TAQ003 WHERE HandleNo = ?"), {Variant(QString::number(handleNo))});
        refuse(QStringLiteral("当前操作员没有“%1”页的“%2”权限。")
                   .arg(pageNo, name && !name->isNull() ? name->toString().trimmed() : QString::number(handleNo)));
    }
}

// The parameter names declared here must match those the handlers ask for by name. The row lists
// get a far larger limit than the single values, as one call carries all lines.
std::vector<ProcedureDefinition> salesInvoiceVerificationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("LinkSalesInvoices"),
                   {returnValue(), input("@OwnerTable", ftString, 20), input("@BlNo", ftString, 30), input("@Rows", ftString, 1000000),
                    input("@RegisterUnknown", ftInteger)},
                   linkSalesInvoices});
    out.push_back({QStringLiteral("ReleaseSalesInvoice"),
                   {returnValue(), input("@OwnerTable", ftString, 20), input("@BlNo", ftString, 30), input("@InvNo", ftInteger)},
                   releaseSalesInvoice});
    out.push_back({QStringLiteral("SaveSalesInvoiceVerification"),
                   {returnValue(), input("@VerifyNos", ftString, 4000), input("@Sales", ftString, 1000000), input("@Invoices", ftString, 1000000),
                    input("@OperationDt", ftDateTime), input("@Memo", ftString, 500), output("@InvVerifyNo", ftInteger)},
                   saveSalesInvoiceVerification});
    out.push_back({QStringLiteral("UndoSalesInvoiceVerifications"), {returnValue(), input("@VerifyNos", ftString, 4000)},
                   undoSalesInvoiceVerifications});
    // Offers the test used inside the calls above on its own: 0 comes back when the right is held,
    // an error otherwise. It only reads and so opens no transaction.
    out.push_back({QStringLiteral("CheckPageRight"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@PageNo", ftString, 20), input("@HandleNo", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requirePageRight(call, textParam(call, "@BlKindNo").trimmed(), textParam(call, "@PageNo").trimmed(),
                                        intParam(call, "@HandleNo"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
