#pragma once
// The contract's own tabs (lines, plan rows) are entered row by row in their
// grid: the single-row dialog actions go, and 新增/修改/删除 name what the tab holds.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

inline void NameContractTabActions(TVQDetailForm& tab, const QString& noun)
{
    for (const char* name : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActApportion"})
        tab.Action(QString::fromLatin1(name))->setVisible(false);
    tab.Action(QStringLiteral("ActNew"))->setText(QStringLiteral("新增") + noun);
    tab.Action(QStringLiteral("ActEdit"))->setText(QStringLiteral("修改") + noun);
    tab.Action(QStringLiteral("ActDelete"))->setText(QStringLiteral("删除") + noun);
}

} // namespace orvia::modules::contracts
