/*
 * Pays granted income and takes such payments back, either directly or through a payment bill that
 * can be edited, confirmed and deleted. Both ways run through pay, which parses the rows, holds
 * them, reads what is still unpaid from VCE006_3, makes its checks and then writes a head
 * (TCE007), payees (TCE008) and amounts (TCE006). A refusal found before the first insert is
 * returned as text for @Msg; one found after rows were written is thrown, so that the call's
 * transaction fails as a whole. RelevancyBN ties a bill to the cash or bank payment bill in TCB002
 * that made it.
 */
#include "database/procedures/payroll/IncomePayment.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/payroll/IncomeGrant.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <map>

namespace orvia::procedures {

namespace {

using schema::declarations::IncomePaymentHandle;
using schema::declarations::IncomePaymentObject;
using schema::declarations::PaymentBillObject;

// The two kinds live in the same tables under different columns: a direct payment fills
// PayBlKindNo and PayBlNo, a payment bill BlKindNo and BlNo. A statement that filters on one pair
// therefore leaves the rows of the other alone, and a new query must pick the pair that belongs to
// its kind.
const QString DirectKind = QStringLiteral("TCE006_Pay");
const QString BillKind = QStringLiteral("TCE006_1");

// Direct payments and their cancellation need this right on the payment object. The bill
// operations check PaymentBillObject through requireBillRight instead, and fundBillCall picks
// between the two by origin.
void requirePaymentRight(const ProcedureCall& call)
{
    requirePayrollOperation(call, IncomePaymentObject, IncomePaymentHandle, QStringLiteral("收入支付管理"), QStringLiteral("付款"));
}

// One row to pay. The amount may be negative, for income that counts as a deduction. grantId is
// matched to KeyID of VCE006_3, and that key is stored as GrantID by a direct payment and as
// IncomeID by a bill.
struct PayRow {
    QString grantId;
    Currency amount;
};

// "id=amount,id=amount": each id a plain code, each amount a number; an id at most once.
std::vector<PayRow> payRows(const QString& text)
{
    // “7=100,8=-30” becomes two rows, 7 with 100 and 8 with -30. Empty items are skipped, so an
    // empty text gives no rows and is left to the caller to refuse, while a malformed item is
    // thrown at once.
    std::vector<PayRow> out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString id = item.section(u'=', 0, 0).trimmed(), amount = item.section(u'=', 1).trimmed();
        const std::optional<QStringList> code = quotedCodes(id);
        const std::optional<Currency> sum = Currency::parse(amount);
        if (!code || code->size() != 1 || !sum) throw EDatabaseError(QStringLiteral("支付明细“%1”有误。").arg(item.left(60)));
        // pay compares each row by itself with the unpaid sum it read once. With 100 unpaid, the
        // same id listed twice with 60 would pass that comparison both times, so a repeated id is
        // stopped here, whatever its letter case.
        for (const PayRow& r : out)
            if (r.grantId.compare(code->front(), Qt::CaseInsensitive) == 0)
                throw EDatabaseError(QStringLiteral("收入记录“%1”重复支付！").arg(r.grantId));
        out.push_back({code->front(), *sum});
    }
    return out;
}

// What VCE006_3 tells of one income row. The unpaid sum carries the sign of the income, so it is
// below zero for a deduction not yet settled.
struct Payable {
    QString company, paymentKind, employee, employeeName;
    Currency unpaid;
};

// Records the amount of the row only while the row still has that much unpaid,
// read in the same statement: neither an overpayment nor two payments at once
// pay a row beyond what it grants.
void recordWithin(ProcSql& sql, const PayRow& r, const QString& insertSelect, std::vector<Variant> args)
{
    // “Within” depends on the sign. A payment of 50 needs at least 50 unpaid, whereas a payment of
    // -50 needs -50 or less. The text passed in must end with the alias V and a space, and its own
    // parameters come first, because the key and the amount are appended behind them.
    const QString within = r.amount > Currency() ? QStringLiteral("V.WPaymentSum >= ?") : QStringLiteral("V.WPaymentSum <= ?");
    args.emplace_back(r.grantId);
    args.emplace_back(r.amount);
    // The insert selects from the view, so a row whose unpaid sum no longer covers the amount
    // inserts nothing and the count is 0. This is thrown, not returned, because the head of the
    // payment has already been written.
    if (sql.execute(insertSelect + QStringLiteral("WHERE V.KeyID = ? AND ") + within, std::span<const Variant>(args)) != 1)
        throw EDatabaseError(QStringLiteral("本次支付金额不能大于未支付金额！"));
}

// The bill's number: "SRZF", the day as yyMMdd and a daily serial of four digits.
QString billNumber(ProcSql& sql, const QDate& day)
{
    // The day is part of the counter's name, so each day has its own serial. Serial 7 on 5 March
    // 2024 gives SRZF2403050007. Four digits are the least width, not a limit: serial 12345 would
    // make the number one character longer.
    const QString date = day.toString(QStringLiteral("yyMMdd"));
    const int64_t serial = drawCounter(sql.connection(), QStringLiteral("bill|TCE006_1|") + date);
    return QStringLiteral("SRZF%1%2").arg(date).arg(serial, 4, 10, QLatin1Char('0'));
}

// What a payment pays: its rows ("id=amount,..."), the paying company, the
// payment kind, the payer and the day; a bill's pay type (3 by hand, 1 cash,
// 2 bank) and the cash or bank payment bill that made it.
struct PayRequest {
    // The first five fields are filled in this order by requestOf and fundBillCall, so a field
    // added among them shifts the values of both initializers.
    QString rows, company, kind, payer, day;
    int payType = 3;
    QString relevancy;
};

// Leaves payType at 3 and relevancy empty, which marks a bill entered by hand. A direct payment
// stores neither of them.
PayRequest requestOf(const ProcedureCall& call)
{
    return {textParam(call, "@Rows"), textParam(call, "@ComNo").trimmed(), textParam(call, "@PaymentKindNo").trimmed(),
            textParam(call, "@PayManNo").trimmed(), textParam(call, "@PayDt").trimmed()};
}

// The bill's head, a payee row per employee (row marks in the order of their
// first income row) and an amount per income row pointing at its payee's mark.
QString writeBill(ProcSql& sql, const std::vector<PayRow>& rows, const std::map<QString, Payable>& payable, const QStringList& payeeOrder,
                  std::map<QString, Currency>& payees, const PayRequest& request, const QDate& day, QString& number)
{
    // Runs only after pay has made its checks, so what can still go wrong here is thrown and the
    // returned refusal is empty. The number goes back through the reference.
    number = billNumber(sql, day);
    sql.execute(QStringLiteral("INSERT INTO TCE007 (BlKindNo, BlNo, PaymentComNo, PaymentKindNo, PayManNo, PayDt, PayType, RelevancyBN, AffirmState) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {Variant(BillKind), Variant(number), Variant(request.company), Variant(request.kind), Variant(request.payer),
                 Variant(DateTime::fromQDate(day)), Variant(request.payType),
                 request.relevancy.isEmpty() ? Variant::null() : Variant(request.relevancy)});
    // Rows paid to employees A, B and A again give the payee order A, B, so A gets mark 1 and B
    // mark 2. The amounts below find their marks from the same list and become 1, 2 and 1; both
    // places must keep counting from one.
    for (int i = 0; i < payeeOrder.size(); ++i)
        sql.execute(QStringLiteral("INSERT INTO TCE008 (BlKindNo, BlNo, RowNo, RowMark, GathManNo, Sum, AffirmState) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                    {Variant(BillKind), Variant(number), Variant(i + 1), Variant(i + 1), Variant(payeeOrder[i]), Variant(payees[payeeOrder[i]])});
    for (const PayRow& r : rows) {
        // at cannot miss here: pay has looked up every row under the same upper-case key before
        // calling.
        const int mark = int(payeeOrder.indexOf(payable.at(r.grantId.toUpper()).employee)) + 1;
        recordWithin(sql, r, QStringLiteral("INSERT INTO TCE006 (IncomeID, BlKindNo, BlNo, RowMark, PaymentSum) SELECT V.KeyID, ?, ?, ?, ? FROM VCE006_3 V "),
                     {Variant(BillKind), Variant(number), Variant(mark), Variant(r.amount)});
    }
    return {};
}

// A direct payment (kind "TCE006_Pay", a running number) or a payment bill
// entered by hand (kind "TCE006_1", a bill number, PayType 3, unconfirmed).
QString pay(ProcSql& sql, const PayRequest& request, bool asBill, QString& number)
{
    // The returns with a refusal all stand before the first insert, and the one statement that
    // writes before them sets GrantState to itself. Keep new checks above the branch on asBill, so
    // that they hold for both kinds of payment and leave nothing half written.
    const std::vector<PayRow> rows = payRows(request.rows);
    if (rows.empty()) return QStringLiteral("请选择要支付的收入！");
    const QString &company = request.company, &kind = request.kind, &payer = request.payer, &dayText = request.day;
    if (payer.isEmpty()) return QStringLiteral("付款人为空，不能支付！");
    // Only the first ten characters count, so a time behind the date is dropped. A date that
    // cannot be read is refused with the same message as an empty one.
    const QDate day = QDate::fromString(dayText.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return QStringLiteral("付款日期为空，不能支付！");
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF074 WHERE EmpNo = ?"), {Variant(payer)}))
        return QStringLiteral("付款人“%1”不存在！").arg(payer);

    std::vector<Variant> ids;
    for (const PayRow& r : rows) ids.emplace_back(r.grantId);
    // The rows are held for this payment: a second payment of one of them waits until this one is done.
    sql.execute(QStringLiteral("UPDATE TCE002 SET GrantState = GrantState WHERE IncomeID IN (%1)").arg(parameterMarks(qsizetype(ids.size()))),
                std::span<const Variant>(ids));
    // Keyed by the upper-case id, since ids are compared without regard to case and the view may
    // spell one differently from the request. Empty columns become an empty text or zero, and a
    // missing name falls back to the employee number so that messages still name somebody.
    std::map<QString, Payable> payable;
    auto read = sql.open(QStringLiteral("SELECT KeyID, GrantComNo, PaymentKindNo, IncomeManNo, IncomeManNm, WPaymentSum FROM VCE006_3 "
                                        "WHERE KeyID IN (%1)").arg(parameterMarks(qsizetype(ids.size()))),
                         std::span<const Variant>(ids));
    while (read->next())
        payable[read->getString(0).trimmed().toUpper()] = {read->isNull(1) ? QString() : read->getString(1).trimmed(),
                                                           read->isNull(2) ? QString() : read->getString(2).trimmed(),
                                                           read->getString(3).trimmed(),
                                                           read->isNull(4) ? read->getString(3).trimmed() : read->getString(4).trimmed(),
                                                           read->isNull(5) ? Currency() : read->getCurrency(5)};
    read.reset();
    std::map<QString, Currency> payees; // employee -> sum
    std::map<QString, QString> names;
    QStringList payeeOrder;            // in the order of their first row
    for (const PayRow& r : rows) {
        const auto it = payable.find(r.grantId.toUpper());
        // A row that the view does not list has nothing to pay, which the message reports as not
        // granted.
        if (it == payable.end()) return QStringLiteral("收入记录“%1”尚未发放，不能支付！").arg(r.grantId);
        const Payable& p = it->second;
        // The head has one paying company and one payment kind, so every row must match the ones
        // requested. A mixed selection has to be paid in separate calls.
        if (p.company != company) return QStringLiteral("发放公司不唯一，不能支付！");
        if (p.paymentKind != kind) return QStringLiteral("支付种类不唯一，不能支付！");
        if (r.amount == Currency()) return QStringLiteral("收入记录“%1”的支付金额不能为0！").arg(r.grantId);
        // The amount must have the sign of the unpaid sum and not go beyond it. With -50 unpaid,
        // -30 passes while -60 and 30 are refused; with nothing unpaid, any amount is refused.
        // recordWithin repeats the limit when it writes, this check gives the refusal before
        // anything is stored.
        const bool sameSign = (r.amount > Currency()) == (p.unpaid > Currency());
        if (!sameSign || (r.amount > Currency() ? r.amount > p.unpaid : r.amount < p.unpaid))
            return QStringLiteral("本次支付金额不能大于未支付金额！");
        if (!payees.contains(p.employee)) payeeOrder << p.employee;
        payees[p.employee] += r.amount;
        names[p.employee] = p.employeeName;
    }
    // Deductions may lower what an employee receives but not use it up. Rows of 100 and -30 for
    // one employee pay 70, while -30 alone is refused, as is 30 with -30. The test is made per
    // employee, so a surplus of one cannot cover another.
    for (const auto& [employee, sum] : payees)
        if (sum <= Currency()) return QStringLiteral("“%1”支付金额必须大于0!").arg(names[employee]);

    if (asBill) return writeBill(sql, rows, payable, payeeOrder, payees, request, day, number);
    // Direct payments take a plain running number, not one that starts anew each day. It is stored
    // as text in PayBlNo.
    number = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tce006")));
    sql.execute(QStringLiteral("INSERT INTO TCE007 (PayBlKindNo, PayBlNo, PaymentComNo, PaymentKindNo, PayManNo, PayDt, AffirmState) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                {Variant(DirectKind), Variant(number), Variant(company), Variant(kind), Variant(payer), Variant(DateTime::fromQDate(day))});
    for (const PayRow& r : rows)
        recordWithin(sql, r, QStringLiteral("INSERT INTO TCE006 (GrantID, PayBlKindNo, PayBlNo, PaymentSum) SELECT V.KeyID, ?, ?, ? FROM VCE006_3 V "),
                     {Variant(DirectKind), Variant(number), Variant(r.amount)});
    // The payees of a direct payment carry no row mark. Their amounts are tied to them through the
    // employee of the income row, which is how cancel works out their sums again.
    for (const QString& employee : payeeOrder)
        sql.execute(QStringLiteral("INSERT INTO TCE008 (PayBlKindNo, PayBlNo, GathManNo, Sum, AffirmState) VALUES (?, ?, ?, ?, 0)"),
                    {Variant(DirectKind), Variant(number), Variant(employee), Variant(payees[employee])});
    return {};
}

// Takes IDs of TCE006, which name single amounts and not whole payments, so a payment can be
// cancelled in part.
QString cancel(ProcSql& sql, const QString& list)
{
    std::vector<Variant> ids;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Quotes around an ID are dropped, so '12' and 12 mean the same. Anything that is not a
        // whole number stops the call.
        const qlonglong id = item.trimmed().remove(u'\'').toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("支付记录“%1”有误。").arg(item.left(30)));
        ids.emplace_back(int64_t(id));
    }
    if (ids.empty()) return QStringLiteral("请选择需要取消支付的记录！");
    const QString in = parameterMarks(qsizetype(ids.size()));
    // The kind stands first because its mark comes before the ID list in both statements that use
    // these arguments.
    std::vector<Variant> args{Variant(DirectKind)};
    args.insert(args.end(), ids.begin(), ids.end());
    // The payment numbers must be collected before the delete, since the deleted amounts are the
    // link from the given IDs to their payments.
    QStringList payments;
    auto found = sql.open(QStringLiteral("SELECT DISTINCT PayBlNo FROM TCE006 WHERE PayBlKindNo = ? AND ID IN (%1)").arg(in), std::span<const Variant>(args));
    while (found->next()) payments << found->getString(0).trimmed();
    found.reset();
    // No listed ID belongs to a direct payment, and nothing has been deleted yet, so a returned
    // message is enough.
    if (payments.isEmpty()) return QStringLiteral("选择记录全部是通过资金系统支付，只能在资金系统取消支付！");
    // Fewer rows deleted than IDs given means that some are not amounts of direct payments. The
    // others are gone by now, so the exception has to bring them back. An ID listed twice also
    // upsets the count: “5,5” deletes one row where two are expected.
    if (sql.execute(QStringLiteral("DELETE FROM TCE006 WHERE PayBlKindNo = ? AND ID IN (%1)").arg(in), std::span<const Variant>(args)) !=
        int64_t(ids.size()))
        throw EDatabaseError(QStringLiteral("所选记录中有不是直接支付的记录，只能在资金系统取消支付！"));
    // Each payee keeps what is left of the payment on his rows; a payee or payment left with nothing goes.
    for (const QString& number : payments) {
        const Variant kind(DirectKind), no(number);
        // SUM over no rows gives NULL, and that marks the payee for the delete that follows. If a
        // payment held 100 and 50 for A and 70 for B, cancelling the 70 leaves A at 150 and B at
        // NULL, so B goes and the head stays.
        sql.execute(QStringLiteral("UPDATE TCE008 SET Sum = (SELECT SUM(P.PaymentSum) FROM TCE006 P INNER JOIN TCE002 R ON R.IncomeID = P.GrantID "
                                   "WHERE P.PayBlKindNo = TCE008.PayBlKindNo AND P.PayBlNo = TCE008.PayBlNo AND R.IncomeManNo = TCE008.GathManNo) "
                                   "WHERE PayBlKindNo = ? AND PayBlNo = ?"),
                    {kind, no});
        sql.execute(QStringLiteral("DELETE FROM TCE008 WHERE PayBlKindNo = ? AND PayBlNo = ? AND Sum IS NULL"), {kind, no});
        // The head goes only when no amount of the payment is left, so this test must follow the
        // delete of the amounts.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCE006 WHERE PayBlKindNo = ? AND PayBlNo = ?"), {kind, no}))
            sql.execute(QStringLiteral("DELETE FROM TCE007 WHERE PayBlKindNo = ? AND PayBlNo = ?"), {kind, no});
    }
    return {};
}

// A payment made: its number in `numberParam`, the refusal in @Msg.
std::unique_ptr<db::Cursor> payAs(const ProcedureCall& call, bool asBill, const char* numberParam)
{
    // Turns the outcome of pay into the call's outputs: the return value is 0 with a number, or 1
    // with the reason in @Msg and an empty number. Exceptions pass through and set none of these.
    ProcSql sql(call.connection());
    QString number;
    const QString refusal = pay(sql, requestOf(call), asBill, number);
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.param(QString::fromLatin1(numberParam)).value = Variant(refusal.isEmpty() ? number : QString());
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

// The number comes back as @PayBlNo, while saveBillCall names its own @BlNo; the name given must
// be declared for the procedure in incomePaymentProcedures.
std::unique_ptr<db::Cursor> payCall(const ProcedureCall& call)
{
    requirePaymentRight(call);
    return payAs(call, false, "@PayBlNo");
}

// The right is checked before the list is read, so an operator without it gets no answer about the
// IDs.
std::unique_ptr<db::Cursor> cancelCall(const ProcedureCall& call)
{
    requirePaymentRight(call);
    ProcSql sql(call.connection());
    const QString refusal = cancel(sql, textParam(call, "@IDs"));
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

// The payment bill's own operations, each under its right on the bill's object.
void requireBillRight(const ProcedureCall& call, int handle, const char* name)
{
    requirePayrollOperation(call, PaymentBillObject, handle, QStringLiteral("收入支付单"), QString::fromUtf8(name));
}

// Needs the right to add bills, not the payment right. The bill starts unconfirmed and is
// confirmed through changeBill.
std::unique_ptr<db::Cursor> saveBillCall(const ProcedureCall& call)
{
    requireBillRight(call, 201, "新增");
    return payAs(call, true, "@BlNo");
}

// The state of a bill that decides which changes it allows. All three stay false when the bill
// does not exist, so found has to be tested first.
struct BillHead {
    bool found = false, confirmed = false, byHand = false;
};

// The update that changes nothing comes before the read, so that the state returned still holds
// when the caller acts on it. An empty AffirmState counts as unconfirmed, and byHand needs PayType
// 3.
BillHead billHead(ProcSql& sql, const QString& blNo)
{
    BillHead head;
    // Held for this change: a second change of the bill waits until this one is done.
    sql.execute(QStringLiteral("UPDATE TCE007 SET AffirmState = AffirmState WHERE BlKindNo = ? AND BlNo = ?"), {Variant(BillKind), Variant(blNo)});
    auto c = sql.open(QStringLiteral("SELECT AffirmState, PayType FROM TCE007 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(BillKind), Variant(blNo)});
    if (!c->next()) return head;
    head.found = true;
    head.confirmed = !c->isNull(0) && c->getInt64(0) == 1;
    head.byHand = !c->isNull(1) && c->getInt64(1) == 3;
    return head;
}

// The payees of the list ("0001,0002"), each a plain code.
std::vector<Variant> payeeList(const QString& text)
{
    // An empty text gives an empty list, which in EDIT means that no payee is removed.
    std::vector<Variant> out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<QStringList> code = quotedCodes(item.trimmed());
        if (!code || code->size() != 1) throw EDatabaseError(QStringLiteral("收款人“%1”有误。").arg(item.left(30)));
        out.emplace_back(code->front());
    }
    return out;
}

// Carries out one mode on an existing bill. The bill is held and read first, then the right for
// the mode is checked, then the state. EDIT and DELETE ask for their own rights, and the remaining
// modes share the confirmation right.
QString changeBill(ProcSql& sql, const ProcedureCall& call, const QString& mode, const QString& blNo)
{
    const BillHead head = billHead(sql, blNo);
    if (!head.found) return QStringLiteral("收入支付单“%1”不存在！").arg(blNo);
    const Variant kind(BillKind), no(blNo);
    // Stored as the confirming employee. It is empty when the call carries no client login.
    const QString operatorEmployee = [&] {
        const std::optional<OperatorLogin> login = requireClientLogin(call);
        return login ? login->handlerNo.trimmed() : QString();
    }();
    // An empty or unreadable date gives nullopt, and the mode decides whether that matters:
    // UNAFFIRM and PAYEE_UNAFFIRM clear the date and ignore it.
    const auto day = [&](const char* param) -> std::optional<DateTime> {
        const QDate d = QDate::fromString(textParam(call, param).trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) return std::nullopt;
        return DateTime::fromQDate(d);
    };
    if (mode == u"DELETE") {
        requireBillRight(call, 204, "删除");
        if (head.confirmed) return QStringLiteral("已确认的收入支付单不能删除！");
        // A bill made by a cash or bank payment bill goes with that bill, through releaseCall.
        // Deleting it here would leave the other bill standing without the income it pays.
        if (!head.byHand) return QStringLiteral("非手工支付的收入支付单不能删除，请删除生成它的付款单！");
        for (const char* table : {"TCE006", "TCE008", "TCE007"})
            sql.execute(QStringLiteral("DELETE FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(QLatin1String(table)), {kind, no});
        return {};
    }
    if (mode == u"EDIT") {
        requireBillRight(call, 203, "修改");
        if (head.confirmed) return QStringLiteral("已确认的记录不能修改！");
        if (!head.byHand) return QStringLiteral("非手工支付的记录不能修改！");
        const QString payer = textParam(call, "@PayManNo").trimmed();
        const std::optional<DateTime> payDay = day("@PayDt");
        if (payer.isEmpty()) return QStringLiteral("“支付人” 没有填写！");
        if (!payDay) return QStringLiteral("“支付日期” 没有填写！");
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF074 WHERE EmpNo = ?"), {Variant(payer)})) return QStringLiteral("付款人“%1”不存在！").arg(payer);
        sql.execute(QStringLiteral("UPDATE TCE007 SET PayManNo = ?, PayDt = ? WHERE BlKindNo = ? AND BlNo = ?"), {Variant(payer), Variant(*payDay), kind, no});
        // Removed payees go with the amounts of their rows.
        for (const Variant& payee : payeeList(textParam(call, "@Payees"))) {
            // The amounts must go before the payee, because their row marks are looked up through
            // the payee's row. The remaining payees keep their marks, so gaps may appear and the
            // amounts still point to the right payee.
            sql.execute(QStringLiteral("DELETE FROM TCE006 WHERE BlKindNo = ? AND BlNo = ? AND RowMark IN "
                                       "(SELECT RowMark FROM TCE008 WHERE BlKindNo = ? AND BlNo = ? AND GathManNo = ?)"),
                        {kind, no, kind, no, payee});
            sql.execute(QStringLiteral("DELETE FROM TCE008 WHERE BlKindNo = ? AND BlNo = ? AND GathManNo = ?"), {kind, no, payee});
        }
        // Thrown and not returned, because the payer, the day and the removals have already been
        // written and must be undone.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCE008 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no}))
            throw EDatabaseError(QStringLiteral("收款明细不能为空！"));
        return {};
    }
    requireBillRight(call, IncomePaymentHandle, "付款确认");
    if (mode == u"AFFIRM" || mode == u"UNAFFIRM") {
        const bool on = mode == u"AFFIRM";
        // Confirming twice is refused, so a second call cannot replace the employee and day of the
        // first confirmation.
        if (on == head.confirmed) return on ? QStringLiteral("收入支付单已经确认！") : QStringLiteral("收入支付单尚未确认！");
        const std::optional<DateTime> affirmDay = day("@AffirmDt");
        if (on && !affirmDay) return QStringLiteral("“确认日期” 没有填写！");
        // Taking the confirmation back empties the employee and the day along with the state. The
        // payees' own confirmation in TCE008 is not touched.
        sql.execute(QStringLiteral("UPDATE TCE007 SET AffirmManNo = ?, AffirmDt = ?, AffirmState = ? WHERE BlKindNo = ? AND BlNo = ?"),
                    {on ? Variant(operatorEmployee) : Variant::null(), on ? Variant(*affirmDay) : Variant::null(), Variant(on ? 1 : 0), kind, no});
        return {};
    }
    if (mode == u"PAYEE_AFFIRM" || mode == u"PAYEE_UNAFFIRM") {
        const bool on = mode == u"PAYEE_AFFIRM";
        const std::optional<DateTime> affirmDay = day("@AffirmDt");
        if (on && !affirmDay) return QStringLiteral("“确认日期” 没有填写！");
        // Only the payees in the other state change: the window names those left alone.
        for (const Variant& payee : payeeList(textParam(call, "@Payees")))
            sql.execute(QStringLiteral("UPDATE TCE008 SET AffirmDt = ?, AffirmState = ? WHERE BlKindNo = ? AND BlNo = ? AND GathManNo = ? "
                                       "AND ISNULL(AffirmState, 0) = ?"),
                        {on ? Variant(*affirmDay) : Variant::null(), Variant(on ? 1 : 0), kind, no, payee, Variant(on ? 0 : 1)});
        return {};
    }
    // Reached by an unknown mode only after the bill was found and the confirmation right was
    // held, so either of those can answer first.
    throw EDatabaseError(QStringLiteral("未知的操作“%1”。").arg(mode.left(20)));
}

// The income payment bills a cash or bank payment bill made, released once that
// bill is gone, whatever origin it carried: queued after the payment bill's
// delete in its save, so a payment bill still standing keeps its income paid.
std::unique_ptr<db::Cursor> releaseCall(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString payBn = textParam(call, "@PayBN").trimmed();
    // Finding the payment bill, or getting no number, is a normal outcome that returns 0 and
    // deletes nothing. That makes it harmless to queue this call for a bill that is still there.
    if (payBn.isEmpty() || sql.scalar(QStringLiteral("SELECT 1 FROM TCB002 WHERE PayBN = ?"), {Variant(payBn)})) {
        call.setReturnValue(0);
        return nullptr;
    }
    const QString made = QStringLiteral("SELECT BlNo FROM TCE007 WHERE BlKindNo = ? AND RelevancyBN = ? AND PayType IN (1, 2)");
    // The heads must go last: both deletes in this loop find their bills through TCE007. PayType 1
    // and 2 keep bills entered by hand out of it.
    for (const char* table : {"TCE006", "TCE008"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE BlKindNo = ? AND BlNo IN (%2)").arg(QLatin1String(table), made),
                    {Variant(BillKind), Variant(BillKind), Variant(payBn)});
    sql.execute(QStringLiteral("DELETE FROM TCE007 WHERE BlKindNo = ? AND RelevancyBN = ? AND PayType IN (1, 2)"), {Variant(BillKind), Variant(payBn)});
    call.setReturnValue(0);
    return nullptr;
}

// The income a new cash ("TCB002_1") or bank ("TCB002_2") payment bill pays,
// recorded in that bill's save as an income payment bill of its company, payer
// and day, once its row is written: the bill must pay exactly the rows' total.
// A refusal fails the save.
std::unique_ptr<db::Cursor> fundBillCall(const ProcedureCall& call)
{
    // The origin decides which right is needed: adding a bill when the payment started from
    // TCE007, otherwise the payment right.
    if (textParam(call, "@Origin").trimmed() == u"TCE007")
        requireBillRight(call, 201, "新增");
    else
        requirePaymentRight(call);
    ProcSql sql(call.connection());
    const QString payBn = textParam(call, "@PayBN").trimmed();
    auto head = sql.open(QStringLiteral("SELECT BlKindNo, ComNo, RecManNo, RecDt, SquareSum FROM TCB002 WHERE PayBN = ?"), {Variant(payBn)});
    if (!head->next()) throw EDatabaseError(QStringLiteral("付款单“%1”不存在！").arg(payBn));
    // Company, payer and day come from the stored payment bill and not from the caller, so the two
    // bills agree. A missing value becomes empty, which pay refuses for the payer and the day.
    PayRequest request{textParam(call, "@Rows"), head->isNull(1) ? QString() : head->getString(1).trimmed(), textParam(call, "@PaymentKindNo").trimmed(),
                       head->isNull(2) ? QString() : head->getString(2).trimmed(),
                       head->isNull(3) ? QString() : head->getDateTime(3).date().toString(QStringLiteral("yyyy-MM-dd"))};
    const QString kind = head->getString(0).trimmed();
    const Currency sum = head->isNull(4) ? Currency() : head->getCurrency(4);
    head.reset();
    if (kind != u"TCB002_1" && kind != u"TCB002_2") throw EDatabaseError(QStringLiteral("付款单“%1”不是现金或银行付款单！").arg(payBn));
    request.payType = kind == u"TCB002_1" ? 1 : 2;
    request.relevancy = payBn;
    // Rows of 100 and -30 need a payment bill of exactly 70. The comparison comes before pay, so a
    // mismatch stops the call before a bill number is drawn.
    Currency total;
    for (const PayRow& r : payRows(request.rows)) total += r.amount;
    if (total != sum) throw EDatabaseError(QStringLiteral("付款金额%1与支付的收入%2不符！").arg(sum.toString(), total.toString()));
    QString number;
    // This procedure has no @Msg, so a refusal from pay can reach the caller only as an exception.
    if (const QString refusal = pay(sql, request, true, number); !refusal.isEmpty()) throw EDatabaseError(refusal);
    call.param(QStringLiteral("@BlNo")).value = Variant(number);
    call.setReturnValue(0);
    return nullptr;
}

// The mode is trimmed and put into upper case, so “edit” works like “EDIT”.
std::unique_ptr<db::Cursor> changeBillCall(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString refusal = changeBill(sql, call, textParam(call, "@Mode").trimmed().toUpper(), textParam(call, "@BlNo").trimmed());
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

} // namespace

// The handlers read and set parameters by name, so a name changed here must be changed in its
// handler as well. RCE007_3 and ReleaseIncomePayments declare no @Msg: the first throws its
// refusals, the second has none.
std::vector<ProcedureDefinition> incomePaymentProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCE006_1"),
                   {returnValue(), input("@Rows", ftMemo), input("@ComNo", ftString, 20), input("@PaymentKindNo", ftString, 20),
                    input("@PayManNo", ftString, 20), input("@PayDt", ftString, 30), output("@PayBlNo", ftString, 30), output("@Msg", ftString, 500)},
                   payCall});
    out.push_back({QStringLiteral("RCE006_2"), {returnValue(), input("@IDs", ftMemo), output("@Msg", ftString, 500)}, cancelCall});
    out.push_back({QStringLiteral("RCE007_1"),
                   {returnValue(), input("@Rows", ftMemo), input("@ComNo", ftString, 20), input("@PaymentKindNo", ftString, 20),
                    input("@PayManNo", ftString, 20), input("@PayDt", ftString, 30), output("@BlNo", ftString, 30), output("@Msg", ftString, 500)},
                   saveBillCall});
    out.push_back({QStringLiteral("RCE007_2"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Mode", ftString, 20), input("@PayManNo", ftString, 20), input("@PayDt", ftString, 30),
                    input("@AffirmDt", ftString, 30), input("@Payees", ftMemo), output("@Msg", ftString, 500)},
                   changeBillCall});
    out.push_back({QStringLiteral("RCE007_3"),
                   {returnValue(), input("@PayBN", ftString, 30), input("@Rows", ftMemo), input("@PaymentKindNo", ftString, 20),
                    input("@Origin", ftString, 20), output("@BlNo", ftString, 30)},
                   fundBillCall});
    out.push_back({QStringLiteral("ReleaseIncomePayments"), {returnValue(), input("@PayBN", ftString, 30)}, releaseCall});
    return out;
}

} // namespace orvia::procedures
