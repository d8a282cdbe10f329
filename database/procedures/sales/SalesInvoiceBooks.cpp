/*
 * Logs invoice books out and back in, voids single invoices and undoes that, and tests whether a
 * run of invoice numbers is free. The first procedure takes the action by name, checks the right
 * that action needs and makes the change in one transaction; the second only reads. An invoice's
 * state is in TBB004.InvStateNo: WY unused, YY used, ZX logged out, ZF voided. A change goes ahead
 * only from a state it expects, and a book's LogoutDt in TBB003 moves together with its invoices.
 */
#include "database/procedures/sales/SalesInvoiceBooks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"


namespace orvia::procedures {

namespace {

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// The operator must hold the operation on the invoice books' object; the handler he acts as.
QString requireHandle(const ProcedureCall& call, int handle)
{
    // The number returned at the end is what logging out and voiding write as HandleManNo; without
    // a login it is empty.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login) return {};
    if (!login->isSuperUser()) {
        const auto rights = readRights(call.connection(), login->loginId);
        if (!rights->holds(SalesInvoiceBookObject, handle))
            refuse(noOperationRightMessage(rights->objectName(SalesInvoiceBookObject).isEmpty() ? QStringLiteral("销售发票")
                                                                                                : rights->objectName(SalesInvoiceBookObject),
                                           rights->handleName(handle).isEmpty() ? QString::number(handle) : rights->handleName(handle)));
    }
    return login->handlerNo.trimmed();
}

// Stores NULL, not an empty text, when there is no handler number.
Variant handlerOf(const QString& handler) { return handler.isEmpty() ? Variant::null() : Variant(handler); }

// Only WY invoices go to ZX and only ZX ones come back, so used and voided invoices keep their
// state both ways. In a book with 3 used and 47 unused invoices, 47 change.
void logOut(ProcSql& sql, const QString& book, const QString& handler, bool undo)
{
    if (!undo) {
        // A book in use with an unused invoice.
        const int64_t books = sql.execute(
            QStringLiteral("UPDATE TBB003 SET LogoutDt = ? WHERE InvBookNo = ? AND LogoutDt IS NULL AND EXISTS "
                           "(SELECT 1 FROM TBB004 WHERE TBB004.InvBookNo = TBB003.InvBookNo AND TBB004.InvStateNo = 'WY')"),
            {Variant(DateTime::fromQDate(BusinessClock::currentDate())), Variant(book)});
        // No row matches when the book is unknown, is already logged out or has no unused invoice;
        // the one message covers these cases.
        if (books == 0) refuse(QStringLiteral("发票本“%1”没有未使用的发票或已注销，不能注销。").arg(book));
        // Must follow the book's update: that one looks for a WY invoice, and after this statement
        // the book has none left.
        sql.execute(QStringLiteral("UPDATE TBB004 SET InvStateNo = 'ZX', HandleManNo = ? WHERE InvBookNo = ? AND InvStateNo = 'WY'"),
                    {handlerOf(handler), Variant(book)});
        return;
    }
    // The book goes first here too, because its condition needs a ZX invoice that the next
    // statement turns back to WY.
    const int64_t books = sql.execute(
        QStringLiteral("UPDATE TBB003 SET LogoutDt = NULL WHERE InvBookNo = ? AND LogoutDt IS NOT NULL AND EXISTS "
                       "(SELECT 1 FROM TBB004 WHERE TBB004.InvBookNo = TBB003.InvBookNo AND TBB004.InvStateNo = 'ZX')"),
        {Variant(book)});
    if (books == 0) refuse(QStringLiteral("发票本“%1”没有注销的发票，不能取消注销。").arg(book));
    sql.execute(QStringLiteral("UPDATE TBB004 SET InvStateNo = 'WY', HandleManNo = NULL WHERE InvBookNo = ? AND InvStateNo = 'ZX'"),
                {Variant(book)});
}

// Voids an unused or used invoice and takes it out of its verification. The verification itself
// stays as long as another invoice shares it.
void blankOut(ProcSql& sql, int64_t invoice, const QString& handler)
{
    auto row = sql.open(QStringLiteral("SELECT InvVerifyNo, InvStateNo FROM TBB004 WHERE InvNo = ?"), {Variant(invoice)});
    if (!row->next()) refuse(QStringLiteral("发票号“%1”不存在！").arg(invoice));
    // Both values are taken out before the cursor is closed, since the statements below still need
    // them.
    const Variant verification = row->value(0);
    const QString state = row->value(1).toString().trimmed();
    row.reset();
    if (state != u"WY" && state != u"YY") refuse(QStringLiteral("发票号“%1”不是未使用或已使用的发票，不能作废。").arg(invoice));
    if (!verification.isNull()) {
        // The count includes this invoice, whose own link is cleared only at the end. So 1 means
        // no other invoice shares the verification, while with 2 or more the verification and what
        // it holds are left alone.
        auto count = sql.open(QStringLiteral("SELECT COUNT(*) FROM TBB004 WHERE InvVerifyNo = ?"), {verification});
        const int64_t invoices = count->next() ? count->value(0).toInt64() : 0;
        count.reset();
        if (invoices == 1) {
            // The verification's last invoice: the verification goes and what it held is free again.
            sql.execute(QStringLiteral("DELETE FROM TBB006 WHERE InvVerifyNo = ?"), {verification});
            sql.execute(QStringLiteral("UPDATE TBB005 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {verification});
            // The verification number is passed as text for TBC003, while the other tables get the
            // value as it was read.
            sql.execute(QStringLiteral("UPDATE TBC003 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {Variant(verification.toString())});
            // A sales contract of the verification is freed as well, or it would name one that is gone.
            sql.execute(QStringLiteral("UPDATE TBC046 SET InvVerifyNo = NULL WHERE InvVerifyNo = ?"), {verification});
        }
    }
    // Repeats the state read at the start as a condition, so an invoice whose state someone
    // changed in between is not overwritten.
    const int64_t changed = sql.execute(
        QStringLiteral("UPDATE TBB004 SET InvStateNo = 'ZF', HandleManNo = ?, InvVerifyNo = NULL WHERE InvNo = ? AND InvStateNo = ?"),
        {handlerOf(handler), Variant(invoice), Variant(state)});
    // Leaving here skips the caller's commit, which also covers the verification rows deleted and
    // released above.
    if (changed == 0) refuse(QStringLiteral("发票号“%1”已被他人改动，请刷新后重试。").arg(invoice));
}

// The invoice comes back as unused and without a verification, even if it was used before:
// blankOut emptied the link and kept no record of the former state.
void unBlankOut(ProcSql& sql, int64_t invoice)
{
    if (sql.execute(QStringLiteral("UPDATE TBB004 SET InvStateNo = 'WY' WHERE InvNo = ? AND InvStateNo = 'ZF'"), {Variant(invoice)}) == 0)
        refuse(QStringLiteral("发票号“%1”不是作废的发票，不能取消作废。").arg(invoice));
}

} // namespace

std::vector<ProcedureDefinition> salesInvoiceBookProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SalesInvoiceAction"),
                   {returnValue(), input("@Action", ftString, 10), input("@InvBookNo", ftString, 20), input("@InvNo", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Upper case lets the action be sent in any case. An unknown action is
                       // refused before the rights are read, because the action decides which
                       // right is needed.
                       const QString action = textParam(call, "@Action").trimmed().toUpper();
                       const bool book = action == u"LOGOUT" || action == u"UNLOGOUT";
                       if (!book && action != u"VOID" && action != u"UNVOID") refuse(QStringLiteral("无效的发票操作：“%1”").arg(action));
                       const QString handler = requireHandle(call, book ? SalesInvoiceLogoutHandle : SalesInvoiceVoidHandle);
                       ProcSql sql(call.connection());
                       db::Transaction tx(call.connection());
                       // Book actions read only @InvBookNo and invoice actions only @InvNo, so the
                       // other parameter may stay empty.
                       if (book) {
                           logOut(sql, textParam(call, "@InvBookNo").trimmed(), handler, action == u"UNLOGOUT");
                       } else {
                           const Variant number = call.param(QStringLiteral("@InvNo")).value;
                           if (number.isNull()) refuse(QStringLiteral("没有发票号码。"));
                           if (action == u"VOID") blankOut(sql, number.toInt64(), handler);
                           else unBlankOut(sql, number.toInt64());
                       }
                       tx.commit();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("CheckInvoiceRange"),
                   {returnValue(), input("@InvBookNo", ftString, 20), input("@StartNo", ftInteger), input("@InvPages", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const Variant start = call.param(QStringLiteral("@StartNo")).value;
                       const Variant pages = call.param(QStringLiteral("@InvPages")).value;
                       // The NULL tests come first, so the page count is converted only when one
                       // was given.
                       if (start.isNull() || pages.isNull() || pages.toInt64() <= 0) refuse(QStringLiteral("发票份数必须大于0！"));
                       ProcSql sql(call.connection());
                       // Both ends count, hence the minus 1: start 100 with 50 pages tests 100 to
                       // 149. The book's own invoices are left out, so numbers it already holds do
                       // not block it.
                       auto taken = sql.open(QStringLiteral("SELECT MIN(InvNo) FROM TBB004 WHERE InvNo >= ? AND InvNo <= ? AND InvBookNo <> ?"),
                                             {start, Variant(start.toInt64() + pages.toInt64() - 1), Variant(textParam(call, "@InvBookNo").trimmed())});
                       // MIN gives a row even when nothing matches, holding NULL, so NULL means
                       // the run is free. Otherwise the message names the lowest number already
                       // taken.
                       if (taken->next() && !taken->value(0).isNull())
                           refuse(QStringLiteral("发票号“%1”已经存在!").arg(taken->value(0).toInt64()));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
