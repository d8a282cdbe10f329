/*
 * Defines the two procedures that read and write the configuration texts of TAS007, one row per
 * key. Reading answers through output parameters and returns no cursor. Writing passes two gates
 * before storeKeyedValue is reached: the super user check for the listed keys, then
 * payrollSwitchRefusal with the key and its new text. Either gate refuses by throwing
 * EDatabaseError, so the return value 0 is set only once the write has gone through.
 */
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/payroll/PayrollChecks.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The purchase-sales-inventory options: only the administrator's window
// changes them, so the write is the super user's alone.
bool superUserKey(const QString& key)
{
    // A key left out of this list can be written by operators other than the super user, subject
    // only to the payroll check.
    static const char* const keys[] = {"TBC007", "TBC003PRICE", "TBC001PRICE", "TBC013", "TAF068", "TBC025_1", "TAF062Control"};
    // The whole key must match after trimming and without regard to case: " tbc007 " is caught,
    // "TBC0071" is not.
    return std::any_of(std::begin(keys), std::end(keys),
                       [&](const char* k) { return key.trimmed().compare(QString::fromLatin1(k), Qt::CaseInsensitive) == 0; });
}

} // namespace

std::vector<ProcedureDefinition> configProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The configuration text of a key in "@CfgText", null when the key has no row.
    out.push_back({QStringLiteral("RAS007_2"),
                   {returnValue(), input("@CfgNo", ftString, 100), output("@CfgText", ftString, 4000),
                    output("@Exp", ftString, 200)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       auto row = ProcSql(call.connection())
                                      .open(QStringLiteral("SELECT CfgText, [Exp] FROM TAS007 WHERE CfgNo = ?"),
                                            {Variant(textParam(call, "@CfgNo"))});
                       // The cursor has to step onto its row before value() is read, and both
                       // outputs depend on whether there was one.
                       const bool found = row->next();
                       call.param(QStringLiteral("@CfgText")).value = found ? row->value(0) : Variant::null();
                       call.param(QStringLiteral("@Exp")).value = found ? row->value(1) : Variant::null();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Stores the text of a key (a key without a row gets one); the explanation
    // too when "@Updated" is 2.
    out.push_back({QStringLiteral("RAS007_1"),
                   {returnValue(), input("@CfgNo", ftString, 100), input("@CfgText", ftString, 4000),
                    input("@Exp", ftString, 200), input("@Updated", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const Variant key(textParam(call, "@CfgNo"));
                       // The login is looked up only for a listed key; when requireClientLogin
                       // yields none, this check does not refuse.
                       if (superUserKey(key.toString()))
                           if (const auto login = requireClientLogin(call); login && !login->isSuperUser())
                               throw EDatabaseError(QStringLiteral("只有系统管理员才能修改配置“%1”。").arg(key.toString()));
                       // Kept as the raw value, so a null text goes to storeKeyedValue as null,
                       // while the payroll check sees it as an empty string.
                       const Variant text = call.param(QStringLiteral("@CfgText")).value;
                       if (const QString refusal = payrollSwitchRefusal(sql, key.toString(), text.toStringOr(QString())); !refusal.isEmpty())
                           throw EDatabaseError(refusal);
                       const Variant exp(textParam(call, "@Exp"));
                       // A null counts as 0, so it passes withExp as false, like every number
                       // other than 2.
                       const bool withExp = call.param(QStringLiteral("@Updated")).value.toIntOr(0) == 2;
                       storeKeyedValue(sql, "TAS007", "CfgText", key, text, exp, withExp);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
