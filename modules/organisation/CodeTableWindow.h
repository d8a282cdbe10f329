#pragma once
// A code table opened from another form to keep its codes: its entry has a
// window of its own with 确定 and 取消, so its tool bar shows neither.

#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqStandardForm.h"

#include <QToolButton>

namespace orvia::modules::organisation {

inline void HideEntryButtons(QWidget* form)
{
    auto* standard = qobject_cast<TvqStandardForm*>(form);
    if (!standard || !standard->OperateBar()) return;
    for (const char* name : {"actPost", "actCancel"})
        if (QToolButton* button = standard->OperateBar()->FindActionButton(QString::fromLatin1(name))) button->hide();
}

} // namespace orvia::modules::organisation
