// "CheckConstrain;1": whether the operator may do an operation of an object
// on a record of that company, department, employee, customer, business type,
// sum and date. It asks the operator's restriction procedures, so the rules
// of the restrictions stay where they are kept.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The login id for which checkConstrain skips the restriction procedures altogether.
constexpr int SuperUser = 1;

// Runs a registered restriction procedure for the same operator, object and operation.
struct Asked {
    // The asked procedure's own parameter list: ask fills the inputs, the procedure's body sets
    // the outputs, and value() reads them afterwards.
    std::vector<ProcedureParameter> params;
    // May be null, as a procedure can answer through its outputs alone; allowedList tests it
    // before reading.
    std::unique_ptr<db::Cursor> rows;
    // Finds a parameter by name, ignoring case, and throws when there is none. The reference
    // points into params and ends with this Asked, so callers that use a temporary copy the value
    // in the same statement.
    const Variant& value(const char* name) const
    {
        for (const ProcedureParameter& p : params)
            if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return p.value;
        throw EDatabaseError(QStringLiteral("存储过程没有参数%1").arg(QLatin1String(name)));
    }
};

Asked ask(const ProcedureCall& call, const char* name)
{
    // The lookup takes the full registered name, with its ";1" ending.
    const ProcedureDefinition* def = ProcedureRegistry::instance().find(QString::fromLatin1(name));
    if (!def) throw EDatabaseError(QStringLiteral("存储过程“%1”不存在。").arg(QLatin1String(name)));
    Asked a;
    // A copy, because the values set below belong to this one call and must not end up in the
    // registered definition.
    a.params = def->parameters;
    for (ProcedureParameter& p : a.params) {
        // Only these four inputs are handed on; a parameter of another name keeps what its
        // definition holds.
        const QString n = p.name.toLower();
        if (n == u"@loginid") p.value = call.param(QStringLiteral("@LoginID")).value;
        else if (n == u"@objectno") p.value = call.param(QStringLiteral("@ObjectNo")).value;
        else if (n == u"@handleno") p.value = call.param(QStringLiteral("@HandleNo")).value;
        else if (n == u"@billdatetime") p.value = call.param(QStringLiteral("@BillDatetime")).value;
    }
    // The same connection and client are passed on, so the inner procedure runs for the client
    // that made the outer call.
    ProcedureCall inner(call.connection(), a.params, call.client());
    a.rows = def->body(inner);
    return a;
}

// nullopt when the kind is not restricted; else the allowed identifiers.
std::optional<QStringList> allowedList(const ProcedureCall& call, const char* name)
{
    // A non-zero "@Success" means no restriction. With 0 or null the rows count, and no rows give
    // an empty list, which refuses every value, unlike nullopt, which allows every value.
    Asked a = ask(call, name);
    const Variant success = a.value("@Success");
    if (!success.isEmpty() && success.toInt() != 0) return std::nullopt;
    QStringList items;
    while (a.rows && a.rows->next()) items << a.rows->getString(0).trimmed();
    return items;
}

// Returns the first reason for refusing, or an empty string when nothing objects. The kinds are
// checked first, then the sum, then the date, and a refusal ends the checks.
QString refusal(const ProcedureCall& call)
{
    struct Kind {
        const char* param;
        const char* procedure;
        const char16_t* what;
    };
    // Ties an input of the call to the procedure that lists its allowed values and to the word
    // shown in the message.
    static const Kind kinds[] = {{"@ComNo", "GetComList;1", u"公司"},
                                 {"@DeptNo", "GetDeptList;1", u"部门"},
                                 {"@EmpNo", "GetEmptList;1", u"员工"},
                                 {"@CustNo", "GetCustList;1", u"客户"},
                                 {"@OperationType", "GetOperTypeList;1", u"业务类型"}};
    for (const Kind& k : kinds) {
        const QString value = textParam(call, k.param).trimmed();
        // A blank value is not checked, and its procedure is not run.
        if (value.isEmpty()) continue;
        // With A01 and B02 allowed, "a01" passes and "C03" is refused.
        const std::optional<QStringList> allowed = allowedList(call, k.procedure);
        if (allowed && !allowed->contains(value, Qt::CaseInsensitive))
            return QStringLiteral("你没有权限操作%1“%2”的数据。").arg(QString::fromUtf16(k.what), value);
    }
    const Variant money = call.param(QStringLiteral("@Money")).value;
    if (!money.isEmpty()) {
        // A null limit sets no bound. The limit itself is still allowed: with 1000, a sum of 1000
        // passes and 1001 is refused.
        const Variant limit = ask(call, "GetMoneyList;1").value("@Money");
        if (!limit.isEmpty() && limit.toCurrency() < money.toCurrency())
            return QStringLiteral("金额超过了你可以操作的上限（%1）。").arg(limit.toCurrency().toString());
    }
    const Variant when = call.param(QStringLiteral("@BillDatetime")).value;
    if (!when.isEmpty()) {
        // The time of day is dropped, so a bill late on the last permitted day still passes.
        const QDate date = when.toDateTime().date();
        const QString start = ask(call, "GetStartTimeList;1").value("@StartTime").toStringOr(QString()).trimmed();
        const QString end = ask(call, "GetEndTimeList;1").value("@EndTime").toStringOr(QString()).trimmed();
        // Only the first ten characters are parsed, which cuts off a time after the ISO date. A
        // bound that is empty or does not parse leaves its side open; both bounds are inclusive.
        const QDate from = QDate::fromString(start.left(10), Qt::ISODate), to = QDate::fromString(end.left(10), Qt::ISODate);
        if ((from.isValid() && date < from) || (to.isValid() && date > to))
            return QStringLiteral("单据日期不在你可以操作的日期范围（%1 至 %2）内。").arg(start, end);
    }
    return {};
}

std::unique_ptr<db::Cursor> checkConstrain(const ProcedureCall& call)
{
    const QString refused = intParam(call, "@LoginID") == SuperUser ? QString() : refusal(call);
    // Both outputs are set before the possible throw below, and an empty reason is what makes
    // "@Result" true.
    call.param(QStringLiteral("@Result")).value = refused.isEmpty();
    call.param(QStringLiteral("@ResultStr")).value = refused;
    call.setReturnValue(0);
    // Queued inside a save's batch nobody reads the outputs: the refusal fails the batch.
    const Variant raise = call.param(QStringLiteral("@RaiseOnRefusal")).value;
    // Without the flag a refusal is still a completed call: it returns 0, and the caller has to
    // look at "@Result".
    if (!refused.isEmpty() && !raise.isEmpty() && raise.toInt() != 0) throw EDatabaseError(refused);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> constrainProcedures()
{
    // The names here must agree with those refusal and ask look up as text, so renaming a
    // parameter means changing it there too.
    return {{QStringLiteral("CheckConstrain;1"),
             {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger), input("@HandleNo", ftInteger),
              input("@ComNo", ftString, 30), input("@DeptNo", ftString, 30), input("@EmpNo", ftString, 30),
              input("@CustNo", ftString, 30), input("@Money", ftCurrency), input("@BillDatetime", ftDateTime),
              input("@OperationType", ftString, 30), output("@Result", ftBoolean), output("@ResultStr", ftString, 500),
              input("@RaiseOnRefusal", ftInteger)},
             // A client asks for its own operator: another LoginID (the super user's, say) is refused.
             forLoggedInOperator(OperatorParam::LoginId, "@LoginID", checkConstrain)}};
}

} // namespace orvia::procedures
