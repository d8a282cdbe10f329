/*
 * Resolves the whole field map into pairs of field pointers, then walks the source from its first
 * row to its last and posts one target row for each.
 */
#include "framework/forms/input/TMappedRowCopy.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QScopeGuard>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {

void CopyMappedRows(TDataSet& source, TDataSet& target, const QString& fieldMap)
{
    // The fields are found once: a missing name raises before any row is touched.
    std::vector<std::pair<TField*, TField*>> pairs;
    for (const QString& item : fieldMap.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype at = item.indexOf(u'=');
        // The "=" must have a name before it: "A=B" gives position 1, so left(1) is "A" and mid(2)
        // is "B".
        if (at <= 0) throw Exception(QStringLiteral("字段对应“%1”不正确").arg(item));
        pairs.emplace_back(&target.FieldByName(item.left(at).trimmed()), &source.FieldByName(item.mid(at + 1).trimmed()));
    }
    for (source.First(); !source.Eof(); source.Next()) {
        if (target.State() == dsBrowse) target.Append();
        for (const auto& pair : pairs) {
            TField* to = pair.first;
            TField* from = pair.second;
            const Variant value = from->Value();
            if (to->Value() == value) continue;
            // The guard restores the read-only switch at the end of each pass, even when setting
            // the value throws.
            const auto keep = qScopeGuard([to, readOnly = to->ReadOnly()] { to->SetReadOnly(readOnly); });
            to->SetReadOnly(false);
            to->SetValue(value);
        }
        target.Post();
    }
}

} // namespace orvia
