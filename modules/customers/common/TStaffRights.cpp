/*
 * Settles once, when a TStaffRights is built, whether the operator holds an operation and which
 * departments and employees limit it, then hands that reading out in two forms. DepartmentFilter
 * and EmployeeFilter write it as filter text for boxes, which FilterNames can search again. Reach
 * gives it as an employee set, which the two append functions turn into nested subqueries on a
 * condition.
 */
#include "modules/customers/common/TStaffRights.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::customers {

void appendEmployeesIn(TSqlCondition& c, const QString& column, const TEmployeeSet& e)
{
    c.sql(QStringLiteral("(") + column + QStringLiteral(" IN (SELECT EmpNo FROM TAF074 WHERE StopUseState = 1 AND ("));
    bool any = false;
    if (!e.employees.isEmpty()) {
        c.sql(QStringLiteral("EmpNo IN ")).valueList(e.employees);
        any = true;
    }
    if (!e.departments.isEmpty()) {
        c.sql(QString::fromLatin1(any ? " OR " : "") +
              QStringLiteral("EmpNo IN (SELECT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN "))
            .valueList(e.departments)
            .sql(QStringLiteral(")"));
        any = true;
    }
    // An empty set adds no alternative, so 1=0 fills the parentheses: the SQL stays valid and no
    // row matches. An unset Reach looks the same here, so isSet has to be tested before the call.
    if (!any) c.sql(QStringLiteral("1=0"));
    c.sql(QStringLiteral(")))"));
}

void appendLinkedUnitsIn(TSqlCondition& c, const QString& unitColumn, const TEmployeeSet& e)
{
    c.sql(unitColumn + QStringLiteral(" IN (SELECT CustNo FROM TAD006 WHERE "));
    appendEmployeesIn(c, QStringLiteral("EmpNo"), e);
    c.sql(QStringLiteral(")"));
}

TStaffRights::TStaffRights(TvqDM* dm, const QString& kind, int handle) : m_dm(dm)
{
    if (!dm) return;
    m_me = dm->LoginInfo.HandlerNo.trimmed();
    // Leaving here keeps m_granted at its default true with both lists empty, which reads as
    // unrestricted.
    if (dm->LoginInfo.LoginID == 1 || !dm->Permission) return;
    const int object = dm->GetObjectNoOfBillKind(kind);
    m_granted = object > 0 && dm->Permission->RightsOn(object)->hasRight(handle);
    if (!m_granted) return;
    m_depts = keyList(dm->Permission->GetDeptListText(object, handle));
    m_emps = keyList(dm->Permission->GetEmptListText(object, handle));
}

QString TStaffRights::DepartmentFilter() const
{
    QStringList parts;
    for (const QString& dept : m_depts) parts << QStringLiteral("(ID=%1)").arg(sql::quotedLiteral(dept));
    return parts.join(QStringLiteral(" or "));
}

QString TStaffRights::EmployeeFilter(const QString& dept) const
{
    if (!m_dm) return {};
    QStringList emps;
    const auto staffOf = [&](const QStringList& depts) {
        if (depts.isEmpty()) return;
        bills::SqlArgs args;
        const QString in = inList(depts, args);
        auto rows = bills::openRows(m_dm->DBConn, QStringLiteral("SELECT DISTINCT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN (%1)").arg(in), args);
        for (rows->First(); !rows->Eof(); rows->Next()) emps << fieldText(*rows, QStringLiteral("EmpNo"));
    };
    // The first matching case decides: an employee list outranks the chosen department, and a
    // chosen department outranks the allowed ones, whose staff are joined with the operator
    // himself.
    if (!m_granted) {
        emps = {m_me};
    } else if (!m_emps.isEmpty()) {
        for (const QString& e : m_emps)
            if (e != m_me) emps << e;
        emps << m_me;
    } else if (!dept.trimmed().isEmpty()) {
        staffOf({dept.trimmed()});
    } else if (!m_depts.isEmpty()) {
        staffOf(m_depts);
        emps << m_me;
    }
    QStringList parts;
    for (const QString& e : emps)
        if (!e.isEmpty()) parts << QStringLiteral("ID=%1").arg(sql::quotedLiteral(e));
    return parts.join(QStringLiteral(" or "));
}

TEmployeeSet TStaffRights::Reach(const QString& dept) const
{
    if (!m_granted) return {{m_me}, {}, true};
    // A restriction wins over the chosen department, and the operator's own number is added to it.
    if (Restricted()) return {m_emps + QStringList{m_me}, m_depts, true};
    if (!dept.trimmed().isEmpty()) return {{}, {dept.trimmed()}, true};
    return {};
}

bool FilterNames(const QString& filter, const QString& key)
{
    // The closing quote is part of the search, so key 1 finds ID='1' but not ID='12'.
    return filter.contains(QStringLiteral("ID=") + sql::quotedLiteral(key));
}

} // namespace orvia::modules::customers
