/*
 * Loads the condition rows of one object, writes an edited set back, and works out which list
 * fields could still be added. An empty CondNo marks a row as new and steers Save throughout: the
 * row gets a drawn number, stays out of the keep list and is inserted, not updated. EligibleFields
 * filters the list's fields by name and label, and MissingFields subtracts those already in the
 * given rows. What it returns has no CondNo, so appending it to the rows and calling Save inserts
 * it.
 */
#include "framework/data/query/TRegisteredConditions.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/QuerySql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

// The connection is kept by reference and must outlive this object.
TRegisteredConditions::TRegisteredConditions(TADOConnection& connection, QString objectNo)
    : m_connection(connection), m_objectNo(std::move(objectNo))
{
}

std::vector<RegisteredCondition> TRegisteredConditions::Load() const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT * FROM TAS071 WHERE ObjectNo = :ObjectNo ORDER BY CondSn, CondNo"),
                              {{QStringLiteral("ObjectNo"), m_objectNo}});
    std::vector<RegisteredCondition> out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        RegisteredCondition c;
        c.CondNo = ds->FieldByName(QStringLiteral("CondNo")).AsString();
        c.CondName = ReplaceIndividuationNames(ds->FieldByName(QStringLiteral("CondName")).AsString());
        c.CondField = ds->FieldByName(QStringLiteral("CondField")).AsString();
        c.GroupNo = ds->FieldByName(QStringLiteral("GroupNo")).AsString();
        // GroupType and CondBuildType are read as text and converted, so a text that is no number
        // gives 0, not the struct's default of 1.
        c.GroupType = ds->FieldByName(QStringLiteral("GroupType")).AsString().toInt();
        c.CondBuildType = ds->FieldByName(QStringLiteral("CondBuildType")).AsString().toInt();
        c.AscrpDataTable = ds->FieldByName(QStringLiteral("AscrpDataTable")).AsString();
        c.OnlyAttribute = ds->FieldByName(QStringLiteral("OnlyAttribute")).AsBoolean();
        c.EspecialParame = ds->FieldByName(QStringLiteral("EspecialParame")).AsString();
        c.CondSn = ds->FieldByName(QStringLiteral("CondSn")).AsInteger();
        out.push_back(std::move(c));
    }
    return out;
}

void TRegisteredConditions::Save(const std::vector<RegisteredCondition>& rows) const
{
    // Numbers are drawn before the transaction: calls inside one wait for its commit.
    std::vector<QString> numbers;
    // numbers stays parallel to rows, one entry per row in the same order, because the write loop
    // looks up numbers[i]. A stored row contributes its own number, so only new rows draw one.
    for (const RegisteredCondition& r : rows) {
        if (!r.CondNo.isEmpty()) {
            numbers.push_back(r.CondNo);
            continue;
        }
        TBillNumber next(&m_connection, QStringLiteral("TAS071"), 1);
        Variant v;
        next.GetSaveBillNo(1, v);
        numbers.push_back(v.toString());
    }
    TADOTransaction tx(m_connection);
    bills::SqlArgs keep{{QStringLiteral("ObjectNo"), m_objectNo}};
    // The -1 keeps the IN list from being empty, which SQL does not accept. With no stored rows
    // given, the condition becomes NOT IN (-1) and the object's existing rows are cleared.
    QStringList marks{QStringLiteral("-1")};
    for (const RegisteredCondition& r : rows)
        if (!r.CondNo.isEmpty()) {
            // keep already holds ObjectNo, so its size is 1 for the first kept row: rows 7 and 9
            // give the names K1 and K2 and the list -1,:K1,:K2.
            const QString name = QStringLiteral("K%1").arg(keep.size());
            keep.emplace_back(name, Variant(r.CondNo.toInt()));
            marks << u':' + name;
        }
    // The delete comes before the inserts: new numbers are not in the keep list, so run afterwards
    // it would remove the rows just added.
    querysql::execute(m_connection,
                   QStringLiteral("DELETE FROM TAS071 WHERE ObjectNo = :ObjectNo AND CondNo NOT IN (%1)").arg(marks.join(u',')),
                   keep);
    for (size_t i = 0; i < rows.size(); ++i) {
        const RegisteredCondition& r = rows[i];
        // Both statements below share this argument list, so a further column has to appear here
        // and in both texts. A CondSn of 0 or less takes the 1-based position: the third row gets
        // 3.
        const bills::SqlArgs args{
            {QStringLiteral("ObjectNo"), m_objectNo},
            {QStringLiteral("CondNo"), Variant(numbers[i].toInt())},
            {QStringLiteral("CondName"), r.CondName},
            {QStringLiteral("GroupType"), QString::number(r.GroupType)},
            {QStringLiteral("OnlyAttribute"), Variant(r.OnlyAttribute ? 1 : 0)},
            {QStringLiteral("GroupNo"), r.GroupNo},
            {QStringLiteral("CondBuildType"), QString::number(r.CondBuildType)},
            {QStringLiteral("AscrpDataTable"), r.AscrpDataTable},
            {QStringLiteral("EspecialParame"), r.EspecialParame},
            {QStringLiteral("CondSn"), Variant(r.CondSn > 0 ? r.CondSn : int(i) + 1)},
            {QStringLiteral("CondField"), r.CondField},
        };
        querysql::execute(m_connection,
                       r.CondNo.isEmpty()
                           ? QStringLiteral("INSERT INTO TAS071 (ObjectNo, CondNo, CondName, GroupType, OnlyAttribute, "
                                            "GroupNo, CondBuildType, AscrpDataTable, EspecialParame, CondSn, CondField, "
                                            "ObjectKind) VALUES (:ObjectNo, :CondNo, :CondName, :GroupType, :OnlyAttribute, "
                                            ":GroupNo, :CondBuildType, :AscrpDataTable, :EspecialParame, :CondSn, :CondField, 2)")
                           : QStringLiteral("UPDATE TAS071 SET CondName = :CondName, GroupType = :GroupType, "
                                            "OnlyAttribute = :OnlyAttribute, GroupNo = :GroupNo, CondBuildType = :CondBuildType, "
                                            "AscrpDataTable = :AscrpDataTable, EspecialParame = :EspecialParame, "
                                            "CondSn = :CondSn, CondField = :CondField, ObjectKind = 2 "
                                            "WHERE ObjectNo = :ObjectNo AND CondNo = :CondNo"),
                       args);
    }
    // The commit is the last step: an exception from a statement above leaves the method before
    // this line, so nothing is committed.
    tx.commit();
}

std::vector<std::pair<QString, QString>> TRegisteredConditions::EligibleFields(const TDataSet& list)
{
    static const QStringList marks{QStringLiteral("ROWNO"), QStringLiteral("VQResultMark"), QStringLiteral("MARK"),
                                   QStringLiteral("Check"), QStringLiteral("MasterMark")};
    std::vector<std::pair<QString, QString>> out;
    for (int i = 0; i < list.FieldCount(); ++i) {
        const TField& f = list.Fields(i);
        const QString label = f.DisplayLabel();
        if (marks.contains(f.FieldName(), Qt::CaseInsensitive)) continue;
        // A label equal to the field name counts as no caption; this and the checks around it
        // ignore case.
        if (f.FieldName().compare(label, Qt::CaseInsensitive) == 0) continue;
        if (label.trimmed().isEmpty() || label.compare(u"NULL", Qt::CaseInsensitive) == 0) continue;
        out.emplace_back(label, f.FieldName());
    }
    return out;
}

std::vector<RegisteredCondition> TRegisteredConditions::MissingFields(const TDataSet& list,
                                                                      const std::vector<RegisteredCondition>& rows,
                                                                      const QString& listTable)
{
    std::vector<RegisteredCondition> out;
    // With 4 rows given, the first missing field gets CondSn 5 and the next 6; known fields use up
    // no number.
    int next = int(rows.size()) + 1;
    for (const auto& [label, field] : EligibleFields(list)) {
        const QString& name = field; // a structured binding is not captured by every compiler
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const RegisteredCondition& r) { return r.CondField == name; });
        if (known) continue;
        RegisteredCondition c;
        c.CondName = label;
        c.CondField = field;
        c.CondSn = next++;
        c.AscrpDataTable = listTable;
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace orvia
