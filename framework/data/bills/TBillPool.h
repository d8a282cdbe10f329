#pragma once
// An operator's personal pool of records ("单据池") with an importance degree per
// record: marks are rows of TAF313, degrees codes of TAF314. Keys and codes
// travel as parameters; the lists are comma texts of keys.

#include "framework/data/ado/TADOConnection.h"

#include <QStringList>

namespace orvia::bills {

class TBillPool {
public:
    explicit TBillPool(TADOConnection* connection) : m_connection(connection) {}

    static bool IsPoolKind(const QString& objectKindNo) { return objectKindNo == QLatin1String("TDF005_1"); }

    // Puts every record for every operator into the pool, or updates its degree
    // when that operator already put it there. An empty degree is stored as null.
    void SetImportDegree(int dataType, const QString& objectKindNo, const QStringList& regNos,
                         const QStringList& relevancyManNos, const QString& importDegreeNo, const QString& putInManNo);
    // Sets the degree of the operator's marks of these records, whoever put them in.
    void UpdateImportDegree(int dataType, const QString& objectKindNo, const QString& importDegreeNo,
                            const QString& relevancyManNo, const QStringList& regNos);
    void DeleteMarks(int dataType, const QString& objectKindNo, const QString& relevancyManNo, const QStringList& regNos);

    // The condition a list's query adds to show the operator's pool, of the
    // chosen degrees only when some are chosen. Codes are quoted as literals.
    static QString PoolCondition(const QString& keyField, int dataType, const QString& relevancyManNo,
                                 const QString& objectKindNo, const QStringList& degrees);

private:
    TADOConnection& connection() const;
    TADOConnection* m_connection;
};

} // namespace orvia::bills
