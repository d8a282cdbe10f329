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
class TDBGrid;

// The program's message box (style as ShowMsgBox) with its standard buttons.
int MsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style);
void ShowMessageText(const QString& text, int style = 0);
// The actions of the lists tagged with the handles of the object's operations.
void TagActionsByHandle(int objectNo, const QList<TActionList*>& lists);
// The object's handle rows for the operation bar, into `rows`.
void OpenButtonLayout(int objectNo, TADOStoredProc& rows);
// Opens the bill of a report row when the grid's column under the mouse
// cursor is the bill-number field and the row has a number; whether it did.
bool DrillReportFromGrid(const TDBGrid& grid, const QString& blKindNo, const QString& fieldName, const QString& blNo);
// Whether the report item may be deleted: the formulas that use it are
// listed and cleared only when the user answers yes (see SqlRoutines).
bool DeleteReportItemFormulas(const QString& reportProjNo);

// The bill-kind settings windows of the system configuration, modal; whether
// they closed with OK (false when the window is not available here).
bool ShowBlKindTotalDlg(const QString& blKindNo, bool editable);
bool ShowBlKindIdentityDlg(const QString& blKindNo, bool editable);

// The postils of a bill, one "【name time text】" a line, on DBConn.
QString GetBillPostilText(const QString& blNo, const QString& blKindNo);

// The bills related to a bill and written back from it, in their dialog;
// "无关联单据" when there is none. `registrations`: empty, or the relation
// registrations to ask, separated by commas.
void ShowRelatedBills(const QString& blKindNo, const QString& blNo, const QString& sourceKindNo,
                      const QString& registrations, const QString& sourceNo);
// The files attached to a bill; without a number the user is asked to choose one.
void ShowBillAttachments(const QString& blKindNo, const QString& blNo);
// The files attached to the bill kind itself.
void ShowKindAttachments(const QString& blKindNo);

} // namespace orvia
