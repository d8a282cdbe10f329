#include "framework/data/checks/PrintPermits.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/checks/CheckSql.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

const SqlArgs kindAndNo(const QString& kind, const QString& no)
{
    return {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), no}};
}

} // namespace

bool IsPrintAdmitted(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn)
{
    if (BlNo.isEmpty()) return true;
    const Variant mark = firstValue(connectionOr(Conn),
                                    QStringLiteral("SELECT AdmissMark FROM TAF198 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    kindAndNo(BlKindNo, BlNo));
    return mark.isEmpty() || mark.toInt() != 0;
}

bool SplitPrintAdmitted(const QString& BlKindNo, const QStringList& BlNos, QStringList& Admitted,
                        QStringList& NotAdmitted, TADOConnection* Conn)
{
    if (BlNos.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    QStringList admitted, refused;
    for (const QString& no : BlNos) (IsPrintAdmitted(BlKindNo, no, &conn) ? admitted : refused) << no;
    Admitted = admitted;
    if (refused.isEmpty()) return true;
    NotAdmitted = refused;
    return !admitted.isEmpty();
}

void AddPrintRecord(const QString& BlKindNo, const QString& BlNo, const QString& PrintManNo, const QString& PrintTime,
                    TADOConnection* Conn)
{
    bills::execute(connectionOr(Conn),
                   QStringLiteral("INSERT INTO TAF199 (BlKindNo, BlNo, PrintManNo, PrintTime) VALUES (:Kind, :No, :Man, :At)"),
                   {{QStringLiteral("Kind"), BlKindNo}, {QStringLiteral("No"), BlNo},
                    {QStringLiteral("Man"), PrintManNo}, {QStringLiteral("At"), PrintTime}});
}

int GrantPrintAdmissions(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn)
{
    if (BlNos.isEmpty()) return 0;
    TADOConnection& conn = connectionOr(Conn);
    bills::SqlArgs args{{QStringLiteral("Kind"), BlKindNo}};
    QStringList marks;
    for (int i = 0; i < BlNos.size(); ++i) {
        marks << QStringLiteral(":No%1").arg(i);
        args.push_back({QStringLiteral("No%1").arg(i), BlNos[i]});
    }
    const QString where = QStringLiteral("BlKindNo = :Kind AND BlNo IN (%1) AND AdmissMark = 0").arg(marks.join(u','));
    const int pending = firstValue(conn, QStringLiteral("SELECT COUNT(*) FROM TAF198 WHERE ") + where, args).toInt();
    if (pending > 0) bills::execute(conn, QStringLiteral("UPDATE TAF198 SET AdmissMark = 1 WHERE ") + where, args);
    return pending;
}

void ResetPrintAdmission(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn)
{
    if (BlNo.isEmpty()) return;
    TADOConnection& conn = connectionOr(Conn);
    TADOTransaction tx(conn);
    bills::execute(conn, QStringLiteral("UPDATE TAF198 SET AdmissMark = 0 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   kindAndNo(BlKindNo, BlNo));
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) SELECT :Kind, :No, 0 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM TAF198 WHERE BlKindNo = :Kind2 AND BlNo = :No2)"),
                   {{QStringLiteral("Kind"), BlKindNo}, {QStringLiteral("No"), BlNo},
                    {QStringLiteral("Kind2"), BlKindNo}, {QStringLiteral("No2"), BlNo}});
    tx.commit();
}

bool IsInurePrint(const QString& BlStyle, const QString& TemplateName, TADOConnection* Conn)
{
    const Variant v = firstValue(connectionOr(Conn),
                                 QStringLiteral("SELECT IfInurePrint FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                                 {{QStringLiteral("Style"), BlStyle}, {QStringLiteral("Name"), TemplateName}});
    return !v.isEmpty() && v.toInt() == 1;
}

bool IsBillEffective(const QString& BlKindNo, const QString& BlNo, const QString& KeyField, const QString& StateField,
                     TADOConnection* Conn)
{
    if (BlKindNo.isEmpty() || BlNo.isEmpty() || KeyField.isEmpty() || StateField.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    const QString table = BlKindTableName(BlKindNo, conn);
    if (table.isEmpty()) return true;
    auto shape = bills::openRows(conn, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
    if (!shape->FindField(KeyField)) return true;
    QString text = QStringLiteral("SELECT * FROM %1 WHERE %2 = :No").arg(table, bills::identifier(KeyField));
    SqlArgs args{{QStringLiteral("No"), BlNo}};
    if (shape->FindField(QStringLiteral("BlKindNo")) && KeyField.compare(u"BlKindNo", Qt::CaseInsensitive) != 0) {
        text += QStringLiteral(" AND BlKindNo = :Kind");
        args.push_back({QStringLiteral("Kind"), BlKindNo});
    }
    auto row = bills::openRows(conn, text, args);
    if (row->IsEmpty()) return true;
    TField* state = row->FindField(StateField);
    if (!state) return true;
    const QString s = state->AsString().trimmed().toUpper();
    return s == u"REA" || s == u"END";
}

bool CanPrintBills(const QString& BlKindNo, const QStringList& BlNos, const QString& TemplateName,
                   const QString& StateField, const QString& KeyField, TADOConnection* Conn)
{
    if (BlKindNo.isEmpty() || BlNos.isEmpty() || StateField.isEmpty() || KeyField.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    if (!IsInurePrint(BlKindNo, TemplateName, &conn)) return true;
    for (const QString& no : BlNos)
        if (!IsBillEffective(BlKindNo, no, KeyField, StateField, &conn)) return false;
    return true;
}

} // namespace orvia::checks
