#pragma once
// What the maintenance list changes on the entries chosen (their CANo): the
// responsible department, employee and contract, the hang mark and the type
// the entries are sorted into. The server writes each in one call, on exactly
// the entries named in the operator's companies, or refuses it whole.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::current {

class TTAC034Rule {
public:
    explicit TTAC034Rule(TADOConnection& connection) : m_connection(connection) {}

    // Empty values clear the field. An empty list does nothing.
    void SetDutyInfo(const QStringList& caNos, const QString& deptNo, const QString& empNo, const QString& contractNo);
    void SetHang(const QStringList& caNos, bool hang);
    // Into a type without types below it.
    void SetClass(const QStringList& caNos, const QString& caTypeNo);
    // Entries of balanced groups lose their type.
    void DropBalancedClasses();

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::current
