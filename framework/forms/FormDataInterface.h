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

// The names under which the libraries that hold these windows register them
// (TVQMethodRegist); a window nobody registered is not shown.
// bool(QWidget* owner, const QString& quotedKinds, bool editable): the page
// dialogs of the bill-kind settings, the kinds as "'A','B'".
inline constexpr char16_t BlKindAttachDlgRoutineName[] = u"ShowBlKindAttachDlg";
inline constexpr char16_t BlKindCloseDlgRoutineName[] = u"ShowBlKindCloseDlg";
inline constexpr char16_t BlKindPrintAdmissDlgRoutineName[] = u"ShowBlKindPrintAdmissDlg";
inline constexpr char16_t BlKindExamDlgRoutineName[] = u"ShowBlKindExamDlg";
inline constexpr char16_t BlKindAuditDlgRoutineName[] = u"ShowBlKindAuditDlg";
// bool(QWidget* owner, const QString& receivers): a message with its short
// messages to outside persons ("name:number@mobile" items joined by ",");
// void(QWidget* owner): the short messages that came in from outside.
inline constexpr char16_t OutsideSmsSendRoutine[] = u"OutsideSms.Send";
inline constexpr char16_t OutsideSmsIncomingRoutine[] = u"OutsideSms.Incoming";
// void(QWidget* owner, const QString& code): the preset data of a bill kind, modal.
inline constexpr char16_t InAdvanceDataRoutineName[] = u"ShowInAdvanceData";
// void(QWidget* owner, const QString& objectNo, const QString& name): the
// object's flow chart of that name, modal.
inline constexpr char16_t ObjectFlowChartRoutineName[] = u"TObjectFlowViewForm.ShowObjectFlow";
// void(QWidget* owner, const QString& objectNo): the bill flow of the
// object (keyed by its number) as bill forms show it, modal.
inline constexpr char16_t BillFlowChartRoutineName[] = u"TObjectFlowViewForm.ShowBillFlow";
// void(QWidget* owner, const QString& blKindNo): the kind's approval flows,
// read-only, modal.
inline constexpr char16_t ApprovalFlowSetupRoutineName[] = u"TPopeExamineForm.ShowFlowReadOnly";

// The bill-kind settings windows of the system configuration, modal; whether
// they closed with OK (false when the window is not available here).
bool ShowBlKindTotalDlg(const QString& blKindNo, bool editable);
bool ShowBlKindIdentityDlg(const QString& blKindNo, bool editable);
bool ShowBlKindAttachDlg(const QString& blKindNo, bool editable);
bool ShowBlKindCloseDlg(const QString& blKindNo, bool editable);
bool ShowBlKindPrintAdmissDlg(const QString& blKindNo, bool editable);
bool ShowBlKindExamDlg(const QString& blKindNo, bool editable);
bool ShowBlKindAuditDlg(const QString& blKindNo, bool editable);
// The preset data ("预置行业科目") of the code, modal.
void ShowInAdvanceData(const QString& code);
// The flow chart of an object: the key is "<object number>_<flow name>"; a key
// without "_" after its first character shows nothing.
void ShowObjectFlowChart(const QString& key);
// The bill flow of the object as bill forms show it, modal (nothing when no library registered the window).
void ShowBillFlowChart(QWidget* owner, const QString& objectNo);
// The approval flows of the bill kind, read-only; "单据不存在审批流！" when
// the kind has its approval off or no approval flow.
void OpenApprovalFlowSetup(const QString& blKindNo);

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
