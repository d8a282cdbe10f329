#include "platform/ui/grid/GridColumnAutoFit.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>

namespace orvia {

namespace {

// The widest default width of each field (upper-cased name) in the settings,
// in characters; the settings' cursor and controls come back.
QHash<QString, int> defaultWidths(TDataSet& settings)
{
    QHash<QString, int> out;
    if (!settings.Active()) return out;
    const TBookmark at = settings.GetBookmark();
    settings.DisableControls();
    try {
        TField& name = settings.FieldByName(QStringLiteral("FieldName"));
        TField& width = settings.FieldByName(QStringLiteral("DefaultWidth"));
        for (settings.First(); !settings.Eof(); settings.Next()) {
            const int d = width.IsNull() ? 0 : width.AsInteger();
            if (d == 0) continue;
            int& widest = out[name.AsString().trimmed().toUpper()];
            widest = std::max(widest, d);
        }
    } catch (...) {
        settings.EnableControls();
        throw;
    }
    if (at && settings.BookmarkValid(at)) settings.GotoBookmark(at);
    settings.EnableControls();
    return out;
}

} // namespace

TGridColumnAutoFit::TGridColumnAutoFit(TDBGrid* grid, IColumnFitRegistry* registry)
    : QObject(grid), m_grid(grid), m_registry(registry)
{
    if (m_registry) m_registry->RegisterAutoFit(this);
}

TGridColumnAutoFit::~TGridColumnAutoFit()
{
    if (m_registry) m_registry->UnregisterAutoFit(this);
}

const QObject* TGridColumnAutoFit::Grid() const { return m_grid; }

TDataSet* TGridColumnAutoFit::DataSet() const { return m_grid->DataSet(); }

void TGridColumnAutoFit::AutoFit()
{
    TDataSet* ds = DataSet();
    if (!Active || !ds || !ds->Active()) return;
    QHash<QString, int> defaults;
    // Widths are a matter of looks: without readable settings the titles and texts decide.
    try {
        if (m_registry)
            if (TDataSet* settings = m_registry->GetFieldSettings(m_tableName)) defaults = defaultWidths(*settings);
    } catch (const std::exception&) {
        defaults.clear();
    }

    // The cells are read by position, so the dataset's cursor and state stay.
    const TDataSetGridModel& model = *m_grid->gridModel();
    const QFontMetrics titleFont(m_grid->titleHeader()->font());
    const QFontMetrics cellFont(m_grid->font());
    const int rows = std::min(model.rowCount(), std::max(MaxRows, 0));
    TDBGridColumns& columns = m_grid->Columns();
    columns.BeginUpdate();
    for (int c = 0; c < model.columnCount(); ++c) {
        TColumn* column = model.column(c);
        if (!column || !column->Field()) continue;
        const QStringList levels = column->TitleLevels();
        int width = titleFont.horizontalAdvance(levels.isEmpty() ? QString() : levels.last());
        const int characters = defaults.value(column->FieldName().toUpper());
        if (characters > 0) width = std::max(width, cellFont.horizontalAdvance(QString(characters, u'测')));
        for (int r = 0; r < rows; ++r) width = std::max(width, cellFont.horizontalAdvance(model.cellText(r, c)));
        if (width > 0 && column->Width() != width + Margin) column->SetWidth(width + Margin);
    }
    columns.EndUpdate();
}

} // namespace orvia
