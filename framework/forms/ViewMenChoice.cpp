/*
 * Fills a multi-select dialog with the candidates, ticks those in the stored viewer list and, on
 * OK, writes the ticked ids back as one comma-separated text. Stored and saved list are found by
 * the same object type, kind and key.
 */
#include "framework/forms/ViewMenChoice.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectViewers.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "platform/db/Field.h"

#include <QApplication>

namespace orvia {

bool SetViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key,
                const std::function<int(TVQQueryMutiSelect&)>& run)
{
    TADODataSet candidates;
    OpenViewManCandidates(connection, candidates);
    std::vector<std::pair<QString, QString>> rows;
    for (candidates.First(); !candidates.Eof(); candidates.Next())
        rows.emplace_back(candidates.FieldByName(QStringLiteral("ID")).AsString(),
                          candidates.FieldByName(QStringLiteral("Code")).AsString() + u' ' +
                              candidates.FieldByName(QStringLiteral("Name")).AsString());
    TVQQueryMutiSelect dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("设置查看人"));
    dialog.SetSource(rows);
    // Empty parts are dropped, so an empty stored list ticks nobody instead of looking for an
    // empty id.
    dialog.SetSelectedIds(GetViewMen(connection, objectType, kind, key).split(u',', Qt::SkipEmptyParts));
    // Any result but mrOk leaves before the save, so the stored list stays as it was. OK with
    // nothing ticked does save, as an empty text.
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return false;
    SaveViewMen(connection, objectType, kind, key, dialog.SelectedIds().join(u','));
    return true;
}

} // namespace orvia
