/*
 * Hides all columns of a data set and then brings back the listed ones in list order.
 */
#include "modules/projects/common/ShownColumns.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QString>

namespace orvia::modules::projects {

void ShowOnlyColumns(TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    int at = 0;
    for (const auto& [name, caption] : shown)
        if (TField* f = rows.FindField(QLatin1String(name))) {
            f->SetVisible(true);
            if (*caption) f->SetDisplayLabel(QString::fromUtf8(caption));
            // The position advances only for fields that exist, so a missing column leaves no gap.
            f->SetIndex(at++);
        }
}

} // namespace orvia::modules::projects
