/*
 * Checks a bill's lines against the source lines they were taken from and reports the first that
 * takes too much. It loads the source's limits and the bill's stored quantities into maps, then
 * walks a clone of the lines being saved. It must run before those lines are written, because the
 * stored quantities have to be the ones already counted as taken.
 */
#include "modules/purchasing/common/SourceLineLimit.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::purchasing {

int FirstLineAboveSource(TADOConnection& connection, const QString& sourceSql, const bills::SqlArgs& sourceArgs, const QString& ownTable,
                         const QString& kind, const Variant& billNo, TDataSet& lines)
{
    auto source = bills::openRows(connection, sourceSql, sourceArgs);
    std::map<int, std::pair<double, double>> limits;
    for (source->First(); !source->Eof(); source->Next())
        limits[source->Fields(0).AsInteger()] = {source->Fields(1).Value().toDoubleOr(0.0), source->Fields(2).Value().toDoubleOr(0.0)};
    // What the bill took as stored is among what the source line has taken.
    std::map<int, double> stored;
    auto own = bills::openRows(connection, QStringLiteral("SELECT ID, Num FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(bills::identifier(ownTable)),
                               {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), billNo}});
    for (own->First(); !own->Eof(); own->Next()) stored[own->Fields(0).AsInteger()] = own->Fields(1).Value().toDoubleOr(0.0);
    TDataSet rows;
    rows.Clone(lines);
    int at = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Counted before any row is skipped, so the result is the line's position among all lines.
        ++at;
        const TField& mark = rows.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        if (mark.IsNull()) continue;
        const auto limit = limits.find(mark.AsInteger());
        // Lines without a source mark, or whose mark the source query did not return, are not
        // limited.
        if (limit == limits.end()) continue;
        const TField& id = rows.FieldByName(QStringLiteral("ID"));
        const double before = id.IsNull() ? 0.0 : stored[id.AsInteger()];
        // With a source of 100, 60 taken and 20 of those stored by this line, a new quantity of 50
        // gives 50 - 20 + 60 = 90 and passes, while 61 gives 101 and is reported. The 1e-9 absorbs
        // the rounding of doubles, so an exact fit is not refused.
        if (rows.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0) - before + limit->second.second > limit->second.first + 1e-9) return at;
    }
    return 0;
}

} // namespace orvia::modules::purchasing
