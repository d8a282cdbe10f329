#include "framework/forms/FormDataInterface.h"

#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TvqStandardForm.h"

namespace orvia {

int MsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style)
{
    return ShowMsgBox(owner, text, caption, flags, style);
}

void ShowMessageText(const QString& text, int style) { ShowMsg(text, style); }

void TagActionsByHandle(int objectNo, const QList<TActionList*>& lists)
{
    SetActionHandleTags(RoutineConnection(), objectNo, lists);
}

void OpenButtonLayout(int objectNo, TADOStoredProc& rows) { ReadButtonLayout(RoutineConnection(), objectNo, rows); }

} // namespace orvia
