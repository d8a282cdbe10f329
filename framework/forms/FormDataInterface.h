#pragma once
// The data-interface routines that reach windows, as module forms call them:
// message boxes, the permission handles of a form's actions and the handle
// rows of its operation bar, on the data module's main connection.

#include <QList>
#include <QString>

class QWidget;

namespace orvia {

class TActionList;
class TADOStoredProc;

// The program's message box (style as ShowMsgBox) with its standard buttons.
int MsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style);
void ShowMessageText(const QString& text, int style = 0);
// The actions of the lists tagged with the handles of the object's operations.
void TagActionsByHandle(int objectNo, const QList<TActionList*>& lists);
// The object's handle rows for the operation bar, into `rows`.
void OpenButtonLayout(int objectNo, TADOStoredProc& rows);

} // namespace orvia
