#include "database/procedures/payroll/IncomePayment.h"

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

const QString DirectKind = QStringLiteral("TCE006_Pay");

void requirePaymentRight(const ProcedureCall& call)
{
    requirePayrollOperation(call, IncomePaymentObject, IncomePaymentHandle, QStringLiteral("收入支付管理"), QStringLiteral("付款"));
}

struct PayRow {
    QString grantId;
    Currency amount;
};

// "id=amount,id=amount": each id a plain code, each amount a number; an id at most once.
std::vector<PayRow> payRows(const QString& text)
{
    std::vector<PayRow> out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString id = item.section(u'=', 0, 0).trimmed(), amount = item.section(u'=', 1).trimmed();
        const std::optional<QStringList> code = quotedCodes(id);
        const std::optional<Currency> sum = Currency::parse(amount);
        if (!code || code->size() != 1 || !sum) throw EDatabaseError(QStringLiteral("支付明细“%1”有误。").arg(item.left(60)));
        for (const PayRow& r : out)
            if (r.grantId.compare(code->front(), Qt::CaseInsensitive) == 0)
                throw EDatabaseError(QStringLiteral("收入记录“%1”重复支付！").arg(r.grantId));
        out.push_back({code->front(), *sum});
    }
    return out;
}

struct Payable {
    QString company, paymentKind, employee, employeeName;
    Currency unpaid;
};

QString pay(ProcSql& sql, const ProcedureCall& call, QString& number)
{
    const std::vector<PayRow> rows = payRows(textParam(call, "@Rows"));
    if (rows.empty()) return QStringLiteral("请选择要支付的收入！");
    const QString company = textParam(call, "@ComNo").trimmed(), kind = textParam(call, "@PaymentKindNo").trimmed();
    const QString payer = textParam(call, "@PayManNo").trimmed(), dayText = textParam(call, "@PayDt").trimmed();
    if (payer.isEmpty()) return QStringLiteral("付款人为空，不能支付！");
    const QDate day = QDate::fromString(dayText.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return QStringLiteral("付款日期为空，不能支付！");
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF074 WHERE EmpNo = ?"), {Variant(payer)}))
        return QStringLiteral("付款人“%1”不存在！").arg(payer);

    std::vector<Variant> ids;
    for (const PayRow& r : rows) ids.emplace_back(r.grantId);
    // The rows are held for this payment: a second payment of one of them waits until this one is done.
    sql.execute(QStringLiteral("UPDATE TCE002 SET GrantState = GrantState WHERE IncomeID IN (%1)").arg(parameterMarks(qsizetype(ids.size()))),
                std::span<const Variant>(ids));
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
    std::map<QString, Currency> payees; // employee -> sum, in employee order
    std::map<QString, QString> names;
    for (const PayRow& r : rows) {
        const auto it = payable.find(r.grantId.toUpper());
        if (it == payable.end()) return QStringLiteral("收入记录“%1”尚未发放，不能支付！").arg(r.grantId);
        const Payable& p = it->second;
        if (p.company != company) return QStringLiteral("发放公司不唯一，不能支付！");
        if (p.paymentKind != kind) return QStringLiteral("支付种类不唯一，不能支付！");
        if (r.amount == Currency()) return QStringLiteral("收入记录“%1”的支付金额不能为0！").arg(r.grantId);
        const bool sameSign = (r.amount > Currency()) == (p.unpaid > Currency());
        if (!sameSign || (r.amount > Currency() ? r.amount > p.unpaid : r.amount < p.unpaid))
            return QStringLiteral("本次支付金额不能大于未支付金额！");
        payees[p.employee] += r.amount;
        names[p.employee] = p.employeeName;
    }
    for (const auto& [employee, sum] : payees)
        if (sum <= Currency()) return QStringLiteral("“%1”支付金额必须大于0!").arg(names[employee]);

    number = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tce006")));
    sql.execute(QStringLiteral("INSERT INTO TCE007 (PayBlKindNo, PayBlNo, PaymentComNo, PaymentKindNo, PayManNo, PayDt, AffirmState) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                {Variant(DirectKind), Variant(number), Variant(company), Variant(kind), Variant(payer), Variant(DateTime::fromQDate(day))});
    for (const PayRow& r : rows) {
        // Recorded only while the row still has that much unpaid, read in the same statement.
        const QString within = r.amount > Currency() ? QStringLiteral("V.WPaymentSum >= ?") : QStringLiteral("V.WPaymentSum <= ?");
        if (sql.execute(QStringLiteral("INSERT INTO TCE006 (GrantID, PayBlKindNo, PayBlNo, PaymentSum) SELECT V.KeyID, ?, ?, ? FROM VCE006_3 V "
                                       "WHERE V.KeyID = ? AND ") + within,
                        {Variant(DirectKind), Variant(number), Variant(r.amount), Variant(r.grantId), Variant(r.amount)}) != 1)
            throw EDatabaseError(QStringLiteral("本次支付金额不能大于未支付金额！"));
    }
    for (const auto& [employee, sum] : payees)
        sql.execute(QStringLiteral("INSERT INTO TCE008 (PayBlKindNo, PayBlNo, GathManNo, Sum, AffirmState) VALUES (?, ?, ?, ?, 0)"),
                    {Variant(DirectKind), Variant(number), Variant(employee), Variant(sum)});
    return {};
}

QString cancel(ProcSql& sql, const QString& list)
{
    std::vector<Variant> ids;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = item.trimmed().remove(u'\'').toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("支付记录“%1”有误。").arg(item.left(30)));
        ids.emplace_back(int64_t(id));
    }
    if (ids.empty()) return QStringLiteral("请选择需要取消支付的记录！");
    const QString in = parameterMarks(qsizetype(ids.size()));
    std::vector<Variant> args{Variant(DirectKind)};
    args.insert(args.end(), ids.begin(), ids.end());
    QStringList payments;
    auto found = sql.open(QStringLiteral("SELECT DISTINCT PayBlNo FROM TCE006 WHERE PayBlKindNo = ? AND ID IN (%1)").arg(in), std::span<const Variant>(args));
    while (found->next()) payments << found->getString(0).trimmed();
    found.reset();
    if (payments.isEmpty()) return QStringLiteral("选择记录全部是通过资金系统支付，只能在资金系统取消支付！");
    if (sql.execute(QStringLiteral("DELETE FROM TCE006 WHERE PayBlKindNo = ? AND ID IN (%1)").arg(in), std::span<const Variant>(args)) !=
        int64_t(ids.size()))
        throw EDatabaseError(QStringLiteral("所选记录中有不是直接支付的记录，只能在资金系统取消支付！"));
    // Each payee keeps what is left of the payment on his rows; a payee or payment left with nothing goes.
    for (const QString& number : payments) {
        const Variant kind(DirectKind), no(number);
        sql.execute(QStringLiteral("UPDATE TCE008 SET Sum = (SELECT SUM(P.PaymentSum) FROM TCE006 P INNER JOIN TCE002 R ON R.IncomeID = P.GrantID "
                                   "WHERE P.PayBlKindNo = TCE008.PayBlKindNo AND P.PayBlNo = TCE008.PayBlNo AND R.IncomeManNo = TCE008.GathManNo) "
                                   "WHERE PayBlKindNo = ? AND PayBlNo = ?"),
                    {kind, no});
        sql.execute(QStringLiteral("DELETE FROM TCE008 WHERE PayBlKindNo = ? AND PayBlNo = ? AND Sum IS NULL"), {kind, no});
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCE006 WHERE PayBlKindNo = ? AND PayBlNo = ?"), {kind, no}))
            sql.execute(QStringLiteral("DELETE FROM TCE007 WHERE PayBlKindNo = ? AND PayBlNo = ?"), {kind, no});
    }
    return {};
}

std::unique_ptr<db::Cursor> payCall(const ProcedureCall& call)
{
    requirePaymentRight(call);
    ProcSql sql(call.connection());
    QString number;
    const QString refusal = pay(sql, call, number);
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.param(QStringLiteral("@PayBlNo")).value = Variant(refusal.isEmpty() ? number : QString());
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

std::unique_ptr<db::Cursor> cancelCall(const ProcedureCall& call)
{
    requirePaymentRight(call);
    ProcSql sql(call.connection());
    const QString refusal = cancel(sql, textParam(call, "@IDs"));
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> incomePaymentProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCE006_1"),
                   {returnValue(), input("@Rows", ftMemo), input("@ComNo", ftString, 20), input("@PaymentKindNo", ftString, 20),
                    input("@PayManNo", ftString, 20), input("@PayDt", ftString, 30), output("@PayBlNo", ftString, 30), output("@Msg", ftString, 500)},
                   payCall});
    out.push_back({QStringLiteral("RCE006_2"), {returnValue(), input("@IDs", ftMemo), output("@Msg", ftString, 500)}, cancelCall});
    return out;
}

} // namespace orvia::procedures
