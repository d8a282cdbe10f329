#pragma once
// The kinds of records that can be taken over from an outside database and
// how every column of the new record is filled: a kinds table (one row per
// kind: its interface view, its internal selects, its detail) and a field
// table (one row per column to fill, numbered by RowNo). Both are rebuilt
// from the compiled-in list on every GetTables; a caller's filter stays.

#include "platform/db/ClientDataSet.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QString>

namespace orvia::modules::exchange {

// How a field row fills its column (FieldTypeNo).
namespace FillKind {
inline const QString Copy = QStringLiteral("1");
inline const QString Lookup = QStringLiteral("2");
inline const QString Default = QStringLiteral("3");
inline const QString FirstRow = QStringLiteral("4");
inline const QString Kept = QStringLiteral("5"); // listed, never applied
inline const QString Formula = QStringLiteral("6");
} // namespace FillKind

class TImportInfo {
public:
    TImportInfo();

    // Empties and refills both tables (RowNo from 1 again); the RecManNo default of
    // the cash kinds is the employee number of the operator logged in now.
    void GetTables(TClientDataSet*& kinds, TClientDataSet*& fields);
    TClientDataSet& Kinds() { return m_kinds; }
    TClientDataSet& Fields() { return m_fields; }

    // The filter texts callers select one kind with.
    static QString KindFilter(const QString& kind) { return QStringLiteral("BlKindNo =") + sql::quotedLiteral(kind); }

private:
    void CreateTables();
    void FillKinds();
    void FillFields();
    void AddKind(const QString& kind, const QString& view, const QString& rule, const QString& masterTable,
                 const QString& detailTable, const QString& masterSql, const QString& detailSql);
    void AddField(const QStringList& values);

    int m_rowNo = 0;
    TClientDataSet m_kinds, m_fields;
};

} // namespace orvia::modules::exchange
