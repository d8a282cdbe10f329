/*
 * Adds a quantity, and if wanted a sum, to one source row and offers this as a registered
 * procedure. The procedure's lambda turns the call's parameters into a ShiftQuantity, checks the
 * target columns and the write rights, and only then hands over to applyShiftQuantity. That
 * function checks the names, builds one UPDATE and runs it through BillSql, which uses one
 * translator shared by the whole process. A refusal leaves as EDatabaseError, while a missing row
 * is normally just reported as 0.
 */
#include "database/procedures/BillProcedures.h"

#include "database/procedures/AssetNumbers.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/stock/StockBooking.h"
#include "database/schema/Schema.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/SqlRunner.h"

#include <QRegularExpression>
#include <map>
#include <mutex>

namespace orvia::procedures {

namespace {

ProcedureParameter param(const char* name, TFieldType type, TParameterDirection dir, int size = 0)
{
    return {QString::fromLatin1(name), type, dir, size, {}};
}

// Falls back to an empty string, which applyShiftQuantity reads as "no limit" or "no sum" for the
// optional column names.
QString textOf(const ProcedureCall& call, const char* name)
{
    return call.param(QString::fromLatin1(name)).value.toStringOr(QString());
}

double numberOf(const ProcedureCall& call, const char* name)
{
    return call.param(QString::fromLatin1(name)).value.toDoubleOr(0.0);
}

} // namespace

// The translator is built on the first call and then shared; initialisation of a function's static
// is thread-safe.
std::shared_ptr<const sql::SqlTranslator> accountSetTranslator()
{
    static const auto shared = std::make_shared<const sql::SqlTranslator>(
        std::make_shared<schema::TranslatorCatalogue>(schema::Schema::accountSet()));
    return shared;
}

// Keeps a reference only, so the connection must outlive this object.
BillSql::BillSql(db::Connection& connection) : m_connection(connection) {}

std::unique_ptr<db::Cursor> BillSql::open(const QString& text, std::vector<Variant> args)
{
    return db::SqlRunner(m_connection, accountSetTranslator()).open(text, args);
}

// Returns the number of rows changed, which applyShiftQuantity uses to tell whether its update met
// a row.
int64_t BillSql::execute(const QString& text, std::vector<Variant> args)
{
    return db::SqlRunner(m_connection, accountSetTranslator()).execute(text, args);
}

QString overQuantityText() { return QStringLiteral("数量超出了。"); }

// Returns the argument itself, not a copy, so the result lives only as long as the caller's
// string. An empty name is refused too, which is why optional columns are tested for emptiness
// before they come here.
const QString& requireIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    if (!plain.match(name).hasMatch()) throw EDatabaseError(QStringLiteral("无效的表名或字段名：“%1”").arg(name));
    return name;
}

bool applyShiftQuantity(db::Connection& connection, const ShiftQuantity& s)
{
    clientTableName(connection, s.sourceTable);
    // Column names cannot be bound as "?" values and go into the statement text, so they are
    // checked before any of it is built.
    requireIdentifier(s.addupField);
    requireIdentifier(s.keyField);
    requireIdentifier(s.rowMarkField);
    requireIdentifier(s.billNoField);
    if (!s.limitField.isEmpty()) requireIdentifier(s.limitField);
    if (!s.sumField.isEmpty()) requireIdentifier(s.sumField);
    BillSql q(connection);
    QString set = QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(s.addupField);
    // The values must follow the order of the "?" marks: first those of SET, then the three that
    // pick the row, then the one of the limit.
    std::vector<Variant> args{s.quantity};
    if (!s.sumField.isEmpty() && s.sumFromPrice) {
        // The right side of SET sees the row as it was before the update, so the quantity is added
        // here again. With Price 5, 3 accumulated and a quantity of 2, the sum becomes 5 * (3 + 2)
        // = 25.
        set += QStringLiteral(", %1 = COALESCE(Price, 0) * (COALESCE(%2, 0) + ?)").arg(s.sumField, s.addupField);
        args.emplace_back(s.quantity);
    } else if (!s.sumField.isEmpty()) {
        set += QStringLiteral(", %1 = COALESCE(%1, 0) + ?").arg(s.sumField);
        args.emplace_back(s.sum);
    }
    const QString row = QStringLiteral("BlKindNo = ? AND %1 = ? AND %2 = ?").arg(s.billNoField, s.rowMarkField);
    QString where = row;
    args.insert(args.end(), {s.sourceKind, s.sourceNo, s.rowMark});
    // A negative quantity gives back what was taken and is not held to the limit.
    const bool check = !s.limitField.isEmpty() && s.quantity > 0;
    if (check) {
        // The check sits in the update itself: a second save waits for the row and
        // sees the first one's quantity, so the two never pass the limit together.
        where += QStringLiteral(" AND COALESCE(%1, 0) + ? <= COALESCE(%2, 0)").arg(s.addupField, s.limitField);
        // With a limit of 10 and 6 accumulated, a quantity of 4 passes (10 <= 10), while 5 matches
        // no row. A null limit counts as 0.
        args.emplace_back(s.quantity);
    }
    // No row changed can mean a missing row or a passed limit; the query below leaves out the
    // limit condition to tell them apart.
    if (q.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(s.sourceTable, set, where), args) > 0) return true;
    // The key is named too, so that a source table without it is refused as well.
    auto exists = q.open(QStringLiteral("SELECT COUNT(*), MIN(%1) FROM %2 WHERE %3").arg(s.keyField, s.sourceTable, row),
                         {s.sourceKind, s.sourceNo, s.rowMark});
    if (exists->next() && exists->getInt64(0) > 0) {
        if (check) throw EDatabaseError(overQuantityText());
        return true;
    }
    // Giving back to a missing row is never refused, even with requireRow; it returns false.
    if (s.requireRow && s.quantity > 0) throw EDatabaseError(overQuantityText());
    return false;
}

void registerBillProcedures()
{
    // Concurrent first callers wait until the registration is done; if it throws, the next call
    // tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        registerAssetProcedures();
        registerStockProcedures();
        auto& registry = ProcedureRegistry::instance();
        registry.registerProcedure(
            {QStringLiteral("ShiftQuantity;1"),
             {param("@RETURN_VALUE", ftInteger, pdReturnValue), param("@SourceTable", ftString, pdInput, 50),
              param("@SourceKind", ftString, pdInput, 30), param("@SourceNo", ftString, pdInput, 30),
              param("@RowMark", ftInteger, pdInput), param("@AddupField", ftString, pdInput, 50),
              param("@Quantity", ftFloat, pdInput), param("@LimitField", ftString, pdInput, 50),
              param("@SumField", ftString, pdInput, 50), param("@Sum", ftFloat, pdInput),
              param("@PriceSum", ftInteger, pdInput), param("@SourceKeyField", ftString, pdInput, 50),
              param("@RowMarkField", ftString, pdInput, 50), param("@SourceBillNoField", ftString, pdInput, 50),
              param("@RequireRow", ftInteger, pdInput)},
             [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                 ShiftQuantity s;
                 s.sourceTable = textOf(call, "@SourceTable");
                 s.sourceKind = textOf(call, "@SourceKind");
                 s.sourceNo = textOf(call, "@SourceNo");
                 // Taken over as a Variant, without the fallback to 0 that numberOf would apply.
                 s.rowMark = call.param(QStringLiteral("@RowMark")).value;
                 s.addupField = textOf(call, "@AddupField");
                 s.quantity = numberOf(call, "@Quantity");
                 s.limitField = textOf(call, "@LimitField");
                 s.sumField = textOf(call, "@SumField");
                 s.sum = numberOf(call, "@Sum");
                 s.sumFromPrice = numberOf(call, "@PriceSum") != 0;
                 s.requireRow = numberOf(call, "@RequireRow") != 0;
                 // Callers that name no column keep the usual ones.
                 for (auto [name, field] : {std::pair{"@SourceKeyField", &s.keyField},
                                            std::pair{"@RowMarkField", &s.rowMarkField},
                                            std::pair{"@SourceBillNoField", &s.billNoField}})
                     if (const QString given = textOf(call, name).trimmed(); !given.isEmpty()) *field = given;
                 // Only the accumulated columns are carried, only into the source the bill names.
                 for (const QString& column : {s.addupField, s.sumField})
                     if (!column.isEmpty() && !column.trimmed().startsWith(u"Addup", Qt::CaseInsensitive))
                         throw EDatabaseError(QStringLiteral("回写只能写入累计字段，不能写入“%1”。").arg(column));
                 // Comes before the update, so a refusal leaves the source row untouched; without
                 // a current WriteRights this step is passed over.
                 if (WriteRights* rights = WriteRights::current())
                     rights->requireWriteBack(s.sourceTable, s.sourceKind, s.sourceNo, s.rowMark);
                 // 1 means the source row was found, 0 that it does not exist.
                 call.setReturnValue(applyShiftQuantity(call.connection(), s) ? 1 : 0);
                 return nullptr;
             }});
    });
}

} // namespace orvia::procedures
