/*
 * Brings a bill's units into line with its rows by comparing the code and whole quantity of each
 * row with a snapshot of the stored ones. For a modified bill readStored has to run before the
 * rows are overwritten, because sync works out its differences from that snapshot; for an appended
 * bill sync discards it. The comparing is done here, while the register itself is changed by the
 * two server procedures behind create and trim.
 */
#include "modules/assets/common/TRegistrationUnits.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <cmath>

namespace orvia::modules::assets {

namespace {

QString text(const TDataSet& rows, const QString& field)
{
    const TField* f = rows.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// The snapshot and the rows being saved share this rounding, so an unchanged quantity does not
// look raised or lowered. In the default rounding mode halfToEven makes 2.5 into 2 and 3.5 into 4;
// without it 2.5 becomes 3. A null quantity counts as 0.
int TRegistrationUnits::wholeUnits(const TDataSet& rows) const
{
    const TField& f = rows.FieldByName(QStringLiteral("Num"));
    if (f.IsNull()) return 0;
    return int(m_layout.halfToEven ? std::nearbyint(f.AsFloat()) : std::lround(f.AsFloat()));
}

void TRegistrationUnits::readStored(TADOConnection& connection, const QString& billNo)
{
    m_stored.clear();
    // Table and column names cannot be bound as parameters, so they come from the layout into the
    // text; the bill number is bound.
    auto stored = bills::openRows(connection,
                                  QStringLiteral("SELECT RowMark, %1 AS Code, Num FROM %2 WHERE BlNo = :No").arg(m_layout.codeField, m_layout.rowsTable),
                                  {{QStringLiteral("No"), billNo}});
    for (stored->First(); !stored->Eof(); stored->Next())
        m_stored.insert(stored->FieldByName(QStringLiteral("RowMark")).AsInteger(), {text(*stored, QStringLiteral("Code")), wholeUnits(*stored)});
}

void TRegistrationUnits::create(TADOConnection& connection, const QString& billNo, const TDataSet& rows, int rowMark, int firstSn,
                                int count, bool equipment) const
{
    // text returns an empty string where the rows lack this field, so the source bill's other
    // fields are asked for only when the kind is TCA004. Any other source is passed as null.
    const bool fromClaim = text(rows, QStringLiteral("ShiftToBlKindNo")) == u"TCA004";
    bills::callProcedure(connection, QStringLiteral("RCD009"),
                         {{QStringLiteral("@EquipmentNo"), text(rows, m_layout.codeField)},
                          {QStringLiteral("@BlNo"), billNo},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Sn"), firstSn},
                          {QStringLiteral("@Num"), count},
                          {QStringLiteral("@BankrollMark"), m_layout.asset ? 1 : 0},
                          {QStringLiteral("@EquipmentMark"), equipment ? 1 : 0},
                          {QStringLiteral("@ShiftToBlKindNo"), fromClaim ? Variant(QStringLiteral("TCA004")) : Variant::null()},
                          {QStringLiteral("@ShiftToBlNo"), fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlNo")).Value() : Variant::null()},
                          {QStringLiteral("@ShiftToBlRowMark"),
                           fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value() : Variant::null()}});
}

// @EquipmentMark follows the layout here, whereas create passes a flag of the single row under the
// same name.
void TRegistrationUnits::trim(TADOConnection& connection, const QString& billNo, int rowMark, int keep, const QString& keptMarks) const
{
    bills::callProcedure(connection, QStringLiteral("RCD009_Trim"),
                         {{QStringLiteral("@BlNo"), billNo},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Keep"), keep},
                          {QStringLiteral("@KeptMarks"), keptMarks},
                          {QStringLiteral("@EquipmentMark"), m_layout.asset ? 0 : 1}});
}

// Every row is compared with its stored state, not only the rows the user touched.
void TRegistrationUnits::sync(TADOConnection& connection, const QString& billNo, TDataSet& rows, bool appended,
                              const std::function<bool(const TDataSet&)>& equipmentOf)
{
    if (appended) m_stored.clear();
    QStringList marks;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int mark = rows.FieldByName(QStringLiteral("RowMark")).AsInteger();
        const QString code = text(rows, m_layout.codeField);
        const int num = wholeUnits(rows);
        // Units of an equipment bill are always equipment; those of an asset bill are so only
        // where the callback says it.
        const bool equipment = !m_layout.asset || (equipmentOf && equipmentOf(rows));
        // Collected for the closing trim, which spares the units of these rows.
        marks << QString::number(mark);
        const auto stored = m_stored.constFind(mark);
        if (appended || stored == m_stored.constEnd()) {
            create(connection, billNo, rows, mark, 1, num, equipment);
        } else if (stored->code.compare(code, Qt::CaseInsensitive) != 0) {
            // The old units go first because the new ones start at serial 1 again. A code that
            // differs only in letter case does not come here.
            trim(connection, billNo, mark, 0);
            create(connection, billNo, rows, mark, 1, num, equipment);
        } else if (num > stored->num) {
            // From 3 stored to 5 now: two units are made, starting at serial 4.
            create(connection, billNo, rows, mark, stored->num + 1, num - stored->num, equipment);
        } else if (num < stored->num) {
            // From 5 stored to 3 now: three are kept.
            trim(connection, billNo, mark, num);
        }
    }
    // The units of rows the bill no longer has.
    if (!appended) trim(connection, billNo, -1, 0, marks.join(u','));
}

} // namespace orvia::modules::assets
