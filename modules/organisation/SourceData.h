#pragma once
// "查看来源数据": where a record taken over from an outside data origin came from.

#include "framework/forms/import/TVQ_3_SourceImformationFrm.h"

namespace orvia::modules::organisation {

inline void ShowSourceData(TvqRootForm& owner, const QString& number, const QString& kind)
{
    TVQ_3_SourceImformationFrm window(&owner);
    window.setWindowFlags(Qt::Dialog);
    window.setDataModule(owner.DataModule());
    window.ShowSource(number, kind);
    window.ShowModal();
}

} // namespace orvia::modules::organisation
