/*
 * Adds, changes and deletes marks in TAF313 one record at a time, and builds the condition by
 * which another query picks the marked records. Data type, object kind, record and operator
 * identify a mark; SetImportDegree also matches the person who put it in, while updating and
 * deleting leave that person out. No transaction is opened here, so a caller who needs all or
 * nothing must hold one around the call. PoolCondition only builds text and needs no connection.
 */
#include "framework/data/bills/TBillPool.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

namespace orvia::bills {

namespace {


// Empty text and the word "NULL" in any case become a database null; another degree such as "2"
// passes as text.
Variant degreeValue(const QString& degree)
{
    return degree.isEmpty() || degree.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? Variant::null()
                                                                                               : Variant(degree);
}

} // namespace

// The pointer is checked at use and not at construction, so a pool object can be created before
// there is a connection.
TADOConnection& TBillPool::connection() const
{
    if (!m_connection) throw EDatabaseError(QStringLiteral("单据池没有连接"));
    return *m_connection;
}

// Works on each pair of record and operator: 3 records and 2 operators make 6 pairs, each with one
// count and one write. If either list is empty, nothing is sent.
void TBillPool::SetImportDegree(int dataType, const QString& objectKindNo, const QStringList& regNos,
                                const QStringList& relevancyManNos, const QString& importDegreeNo,
                                const QString& putInManNo)
{
    for (const QString& regNo : regNos)
        for (const QString& man : relevancyManNos) {
            const SqlArgs key{{QStringLiteral("Type"), dataType},
                              {QStringLiteral("Kind"), objectKindNo},
                              {QStringLiteral("RegNo"), regNo},
                              {QStringLiteral("Man"), man},
                              {QStringLiteral("PutIn"), putInManNo}};
            const QString where = QStringLiteral("DataType = :Type AND ObjectKindNo = :Kind AND RegNo = :RegNo AND "
                                                 "RelevancyManNo = :Man AND PutInManNo = :PutIn");
            auto found = openRows(connection(), QStringLiteral("SELECT COUNT(*) FROM TAF313 WHERE ") + where, key);
            // The degree goes into a copy because the count statement above has no :Degree
            // parameter, while the UPDATE and the INSERT both use it along with the five key
            // values.
            SqlArgs args = key;
            args.push_back({QStringLiteral("Degree"), degreeValue(importDegreeNo)});
            // COUNT(*) returns one row even when nothing matches, so the field can be read without
            // testing for an empty result.
            if (found->Fields(0).AsInteger() > 0)
                execute(connection(), QStringLiteral("UPDATE TAF313 SET ImportDegreeNo = :Degree WHERE ") + where, args);
            else
                execute(connection(),
                        QStringLiteral("INSERT INTO TAF313 (DataType, ObjectKindNo, RegNo, RelevancyManNo, PutInManNo, "
                                       "ImportDegreeNo) VALUES (:Type, :Kind, :RegNo, :Man, :PutIn, :Degree)"),
                        args);
        }
}

// Changes existing marks only; a record that the operator has not marked gets no new row. One
// record can have several marks, put in by different people, and they all receive the degree.
void TBillPool::UpdateImportDegree(int dataType, const QString& objectKindNo, const QString& importDegreeNo,
                                   const QString& relevancyManNo, const QStringList& regNos)
{
    for (const QString& regNo : regNos)
        execute(connection(),
                QStringLiteral("UPDATE TAF313 SET ImportDegreeNo = :Degree WHERE DataType = :Type AND ObjectKindNo = "
                               ":Kind AND RegNo = :RegNo AND RelevancyManNo = :Man"),
                {{QStringLiteral("Degree"), importDegreeNo},
                 {QStringLiteral("Type"), dataType},
                 {QStringLiteral("Kind"), objectKindNo},
                 {QStringLiteral("RegNo"), regNo},
                 {QStringLiteral("Man"), relevancyManNo}});
}

// The person who put the mark in is not part of the condition, so one record number can remove
// several rows for the operator.
void TBillPool::DeleteMarks(int dataType, const QString& objectKindNo, const QString& relevancyManNo,
                            const QStringList& regNos)
{
    for (const QString& regNo : regNos)
        execute(connection(),
                QStringLiteral("DELETE FROM TAF313 WHERE DataType = :Type AND ObjectKindNo = :Kind AND RegNo = :RegNo "
                               "AND RelevancyManNo = :Man"),
                {{QStringLiteral("Type"), dataType},
                 {QStringLiteral("Kind"), objectKindNo},
                 {QStringLiteral("RegNo"), regNo},
                 {QStringLiteral("Man"), relevancyManNo}});
}

// The text starts with a space and carries no AND or WHERE, so the caller has to join it to its
// own conditions.
QString TBillPool::PoolCondition(const QString& keyField, int dataType, const QString& relevancyManNo,
                                 const QString& objectKindNo, const QStringList& degrees)
{
    // The values stand in the text as quoted literals because a condition returned as text cannot
    // bring parameters along. The two codes are filled in by one arg call, so a "%4" inside the
    // first is not taken for the second placeholder.
    QString text = QStringLiteral(" %1 IN (SELECT RegNo FROM TAF313 WHERE DataType = %2 AND ObjectKindNo = %3 AND "
                                  "RelevancyManNo = %4")
                       .arg(identifier(keyField))
                       .arg(dataType)
                       .arg(sql::quotedLiteral(objectKindNo), sql::quotedLiteral(relevancyManNo));
    // Without chosen degrees there is no test on the column, so marks with a null degree count
    // too. As soon as one degree is chosen they drop out, since null matches nothing in an IN
    // list.
    if (!degrees.isEmpty()) {
        QStringList quoted;
        for (const QString& d : degrees) quoted << sql::quotedLiteral(d);
        text += QStringLiteral(" AND ImportDegreeNo in (%1)").arg(quoted.join(u','));
    }
    return text + u')';
}

} // namespace orvia::bills
