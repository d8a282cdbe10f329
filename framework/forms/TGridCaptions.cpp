/*
 * Gives untitled grid columns a caption from the data dictionary whenever their dataset opens.
 * WatchGrids subscribes to each dataset once and can be called again after grids are added; label
 * does the naming, and forget removes a dataset's entry when it is destroyed.
 */
#include "framework/forms/TGridCaptions.h"

#include "framework/data/datamodules/TDataDictionary.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDebug>
#include <algorithm>
#include <QWidget>

namespace orvia {

TGridCaptions::TGridCaptions(QWidget& form, TvqDM& dm) : QObject(&form), m_form(form), m_dm(dm)
{
    setObjectName(QStringLiteral("GridCaptions"));
}

void TGridCaptions::WatchGrids()
{
    for (TDBGrid* grid : m_form.findChildren<TDBGrid*>()) {
        TDataSet* ds = grid->DataSet();
        // Several grids can share one dataset, which must be subscribed only once.
        if (!ds || std::any_of(m_watched.begin(), m_watched.end(), [ds](const Watched& w) { return w.dataSet == ds; })) continue;
        m_watched.push_back({ds, ds->AfterOpen.connect([this](TDataSet& d) { label(d); }),
                             ds->OnDestroying.connect([this](TDataSet& d) { forget(&d); })});
        // An open dataset has already passed its AfterOpen, so it is labelled at once.
        if (ds->Active()) label(*ds);
    }
}

void TGridCaptions::label(TDataSet& dataSet)
{
    if (!m_dm.DBConn.Connected()) return;
    try {
        const QHash<QString, QString>& captions = m_dm.Dictionary().CaptionsByName(m_dm.DBConn);
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            TField& f = dataSet.Fields(i);
            // A label equal to the field name is taken as never set; any other label is left
            // alone.
            if (f.DisplayLabel() != f.FieldName()) continue;
            if (const auto it = captions.constFind(f.FieldName().toUpper()); it != captions.constEnd()) f.SetDisplayLabel(*it);
        }
    } catch (const std::exception& e) {
        // Titles are no reason to stop a form: its lists keep the names they have.
        qWarning().noquote() << "数据字典读取失败：" << QString::fromUtf8(e.what());
    }
}

void TGridCaptions::forget(TDataSet* dataSet)
{
    // Without this, a new dataset at the same address would be taken for one already watched.
    std::erase_if(m_watched, [dataSet](const Watched& w) { return w.dataSet == dataSet; });
}

} // namespace orvia
