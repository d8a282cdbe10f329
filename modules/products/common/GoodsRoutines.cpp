/*
 * Gives the product rules and forms their shared database helpers. A record is checked either by
 * asking ahead, where the refusal comes back as text, or by queueing the check into a save; both
 * take their arguments from checkArgs, so they describe the record in the same way. Class marks
 * and category names are kept up by single UPDATE statements whose conditions the database
 * evaluates itself. Keys reach the SQL as bound parameters.
 */
#include "modules/products/common/GoodsRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/DbError.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/db/DataSet.h"

namespace orvia::modules::products {

namespace {
bills::SqlArgs checkArgs(const QString& kind, const QString& key, const QString& mode)
{
    return {{QStringLiteral("@Kind"), Variant(kind)}, {QStringLiteral("@Key"), Variant(key)}, {QStringLiteral("@Mode"), Variant(mode)}};
}
} // namespace

QString askGoodsRecord(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode)
{
    if (key.trimmed().isEmpty()) return {};
    auto proc = bills::callProcedure(connection, QStringLiteral("AskGoodsRecord;1"), checkArgs(kind, key, mode));
    const Variant refusal = proc->Parameters().ParamByName(QStringLiteral("@Refusal")).Value;
    return refusal.isNull() ? QString() : refusal.toString().trimmed();
}

void queueGoodsCheck(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode)
{
    if (key.trimmed().isEmpty()) return;
    bills::callProcedure(connection, QStringLiteral("CheckGoodsRecord;1"), checkArgs(kind, key, mode));
}

QString keyMarks(const QStringList& keys, bills::SqlArgs& args)
{
    // The numbering starts at K0 in every call, so use it once per statement. Keys A and B give
    // ":K0,:K1" with K0 = A and K1 = B. No keys give an empty text, which an IN list does not
    // accept, so callers test for that first.
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(keys[i]));
    }
    return marks.join(u',');
}

void queueLastClassMarks(TADOConnection& connection, const QStringList& classes)
{
    QStringList keys;
    // Blanks, -1, -2 and repeats are left out: "12", "-1" and "12 " leave just 12. If nothing
    // remains, no statement is run.
    for (const QString& c : classes)
        if (const QString k = c.trimmed(); !k.isEmpty() && k != u"-1" && k != u"-2" && !keys.contains(k)) keys << k;
    if (keys.isEmpty()) return;
    bills::SqlArgs args;
    const QString marks = keyMarks(keys, args);
    // Decides all three CASEs below: a class with children gets 0 in each mark, one without gets
    // LastClsMark 1 and keeps its other two marks as they were.
    const QString hasChild = QStringLiteral("EXISTS (SELECT 1 FROM TAF067 K WHERE K.ParentClsNo = TAF067.ClsNo)");
    bills::execute(connection,
                   QStringLiteral("UPDATE TAF067 SET LastClsMark = CASE WHEN %1 THEN 0 ELSE 1 END, "
                                  "ServiceEquipmentMark = CASE WHEN %1 THEN 0 ELSE ServiceEquipmentMark END, "
                                  "BChanceClsMark = CASE WHEN %1 THEN 0 ELSE BChanceClsMark END WHERE ClsNo IN (%2)")
                       .arg(hasChild, marks),
                   args);
}

TOperation goodsOperation(TADOConnection& connection, const QString& kind, int handle)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(kind)}});
    const int object = rows->IsEmpty() || rows->Fields(0).IsNull() ? 0 : rows->Fields(0).AsInteger();
    return TOperation::OfObject(object, handle);
}

QString fieldText(TDataSet& dataSet, const QString& field)
{
    const TField* f = dataSet.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool isUniqueViolation(const std::exception& error)
{
    // Both exception types that carry a DbErrorKind are tried; any other error counts as no
    // duplicate.
    if (const auto* remote = dynamic_cast<const EDataServerDbError*>(&error))
        return remote->kind() == db::DbErrorKind::UniqueViolation;
    if (const auto* local = dynamic_cast<const db::EDbError*>(&error)) return local->kind() == db::DbErrorKind::UniqueViolation;
    return false;
}

void RenameClassCategories(TADOConnection& connection, const QString& clsNo, const QString& name, const QString& code)
{
    // ISNULL is needed because joining with NULL would make the whole code NULL. The EXISTS leaves
    // categories without a brand row untouched, where the subqueries would yield NULL. Brand code
    // B1 and class code 07 give B107.
    bills::execute(connection,
                   QStringLiteral("UPDATE TAF075 SET "
                                  "BrdClsName = (SELECT B.PrdBrdNm FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo) || :Name, "
                                  "BrdClsCode = (SELECT ISNULL(B.PrdBrdCode, '') FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo) || :Code "
                                  "WHERE ClsNo = :Cls AND StopUseState = 1 AND EXISTS (SELECT 1 FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo)"),
                   {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("Code"), Variant(code)}, {QStringLiteral("Cls"), Variant(clsNo)}});
}

} // namespace orvia::modules::products
