/*
 * Changes current-account entries through stored procedures alone, handing the chosen entry
 * numbers over as one quoted, comma-separated string. The setters return without a call when the
 * list is empty; dropping the types of balanced groups takes no list and goes to the server each
 * time.
 */
#include "modules/current/maintenance/TTAC034Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "protocol/TParameters.h"

#include <initializer_list>
#include <utility>

namespace orvia::modules::current {

namespace {

// Each call uses a new procedure object, so no parameter value carries over from an earlier one.
// Prepare comes first because the parameters are then found by name.
void call(TADOConnection& connection, const char* name, std::initializer_list<std::pair<const char*, Variant>> values)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QString::fromLatin1(name));
    for (const auto& [param, value] : values) proc.Parameters().ParamByName(QString::fromLatin1(param)).SetValue(value);
    proc.ExecProc();
}

// The numbers A1 and B2 become 'A1','B2'; blanks around a number are cut off first.
QString quoted(const QStringList& caNos)
{
    QStringList out;
    for (const QString& n : caNos) out << u'\'' + n.trimmed() + u'\'';
    return out.join(u',');
}

} // namespace

void TTAC034Rule::SetDutyInfo(const QStringList& caNos, const QString& deptNo, const QString& empNo, const QString& contractNo)
{
    if (caNos.isEmpty()) return;
    call(m_connection, "CA_SetDutyInfo;1",
         {{"@CANos", Variant(quoted(caNos))}, {"@DutyDeptNo", Variant(deptNo)}, {"@DutyManNo", Variant(empNo)}, {"@ContractNo", Variant(contractNo)}});
}

void TTAC034Rule::SetHang(const QStringList& caNos, bool hang)
{
    if (caNos.isEmpty()) return;
    call(m_connection, "CA_SetHang;1", {{"@CANos", Variant(quoted(caNos))}, {"@HangMark", Variant(hang ? 1 : 0)}});
}

void TTAC034Rule::SetClass(const QStringList& caNos, const QString& caTypeNo)
{
    if (caNos.isEmpty()) return;
    call(m_connection, "CA_SetClass;1", {{"@CANos", Variant(quoted(caNos))}, {"@CATypeNo", Variant(caTypeNo)}});
}

void TTAC034Rule::DropBalancedClasses() { call(m_connection, "CA_DropBalancedClasses;1", {}); }

} // namespace orvia::modules::current
