/*
 * Stores the quick-filter field list of one operator, form and grid as a single text. Callers work
 * with commas while the table holds semicolons, so Read and Write convert in opposite directions.
 * Both limit themselves to one IndividuationType, which keeps other settings under the same key
 * untouched.
 */
#include "framework/data/query/TFilterFieldStore.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/QuerySql.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {
// Used by the SELECT, the DELETE and the INSERT alike; if they differed, Write would leave old
// rows behind or Read would miss the new one.
constexpr int QuickFilterFields = 2;
}

TFilterFieldStore::TFilterFieldStore(TADOConnection& connection, QString handlerNo, QString formName, QString gridName)
    : m_connection(connection), m_handlerNo(std::move(handlerNo)), m_formName(std::move(formName)),
      m_gridName(std::move(gridName))
{
}

QString TFilterFieldStore::Read() const
{
    // The same operator, form and grid also key other settings (the grid's
    // row height): only the quick filter's own row is its field list.
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = :Handler AND "
                                             "FormsMark = :Form AND TableMark = :Grid AND IndividuationType = :Type ORDER BY ID"),
                              {{QStringLiteral("Handler"), m_handlerNo},
                               {QStringLiteral("Form"), m_formName},
                               {QStringLiteral("Grid"), m_gridName},
                               {QStringLiteral("Type"), Variant(QuickFilterFields)}});
    // Stored A;B is returned as A,B. Should several rows match, the one with the lowest ID is
    // used.
    return ds->IsEmpty() ? QString() : ds->Fields(0).AsString().replace(u';', u',');
}

void TFilterFieldStore::Write(const QString& fields) const
{
    // One list serves both statements. The DELETE does not name :Text, so querysql::execute leaves
    // that value out.
    const bills::SqlArgs args{{QStringLiteral("Handler"), m_handlerNo},
                              {QStringLiteral("Form"), m_formName},
                              {QStringLiteral("Grid"), m_gridName},
                              {QStringLiteral("Text"), QString(fields).replace(u',', u';')},
                              {QStringLiteral("Type"), Variant(QuickFilterFields)}};
    // Delete and insert are committed together, so the old list is not given up before the new one
    // is in place.
    TADOTransaction tx(m_connection);
    querysql::execute(m_connection,
                   QStringLiteral("DELETE FROM TAS068 WHERE HandlerNo = :Handler AND FormsMark = :Form AND TableMark = :Grid "
                                  "AND IndividuationType = :Type"),
                   args);
    querysql::execute(m_connection,
                   QStringLiteral("INSERT INTO TAS068 (HandlerNo, FormsMark, TableMark, IndividuationText, IndividuationType) "
                                  "VALUES (:Handler, :Form, :Grid, :Text, :Type)"),
                   args);
    tx.commit();
}

} // namespace orvia
