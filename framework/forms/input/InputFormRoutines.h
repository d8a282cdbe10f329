#pragma once
// The routines of other libraries that the bill input form's menus and
// settings actions call by name (registered through TVQMethodRegist by the
// library that holds the window). An unregistered routine is answered as
// "not available": the caller shows nothing.

#include <QString>

class QWidget;

namespace orvia {

class TAction;
class TActionList;
class TvqRootForm;

// void(QWidget* owner, int objectNo): the rights setting window of the object, modal.
inline constexpr char16_t ObjectPopeFormRoutineName[] = u"ShowObjectPopeForm";
// bool(QWidget* owner, const QString& quotedKinds, bool editable): the bill numbering settings of the kinds.
inline constexpr char16_t BlKindIdentityDlgRoutineName[] = u"ShowBlKindIdentityDlg";
// bool(QWidget* owner, const QString& blKindNo, bool editable): the bill settings window of the kind, modal.
inline constexpr char16_t BillSettingsRoutineName[] = u"ShowBillSettings";
// void(QWidget* owner, const QString& blKindNo, int objectNo): the object's function configuration window, modal.
inline constexpr char16_t BillFunConfigRoutineName[] = u"TBillFunConfigFrm.CreateForObject";
// void(QWidget* owner, int objectNo): the function-enable window of one object (not a bill kind's), modal.
inline constexpr char16_t ObjectFunConfigRoutineName[] = u"TObjectFunFrm.ShowForObject";
// void(QWidget* owner, int objectNo): the help centre's window of the object, modal.
inline constexpr char16_t ObjectHelpFormRoutineName[] = u"ShowObjectHelpForm";
// bool(QWidget* owner, int objectNo, const QString& formClass, const QString& kind, const QString& title):
// the help of that kind ("1" fields … "5" video); false when there is none.
inline constexpr char16_t ObjectHelpRoutineName[] = u"ExecuteObjectHelp";
// void(QWidget* owner, int objectNo, const QString& handleNos): the operators' rights on
// those check and audit operations of the object, modal.
inline constexpr char16_t AuditRightsRoutineName[] = u"TTAQ005_1Form.ShowAuditRights";
// TAction*(QWidget* mainWindow, int objectNo, const QString& name, const QString& code, TActionList& list):
// a menu action of the main window for the object, made in the list; running it opens the object.
inline constexpr char16_t MainMenuActionRoutineName[] = u"TvqMainForm.NewMenuAction";

bool RunBlKindIdentityDlg(QWidget* owner, const QString& quotedKinds, bool editable);
bool HasBlKindIdentityDlg();
void ShowObjectPopeForm(QWidget* owner, int objectNo);
bool ShowBillSettings(QWidget* owner, const QString& blKindNo, bool editable);
// False when no window was shown (object number 0, or no such window here).
bool ShowBillFunConfig(QWidget* owner, const QString& blKindNo, int objectNo);
void ShowObjectHelpForm(QWidget* owner, int objectNo);
// False when no window was shown (no such window here).
bool ShowAuditRights(QWidget* owner, int objectNo, const QString& handleNos);
bool ExecuteObjectHelp(QWidget* owner, int objectNo, const QString& formClass, const QString& kind, const QString& title);
TAction* NewMainMenuAction(QWidget* mainWindow, int objectNo, const QString& name, const QString& code,
                           TActionList& list);
// The help actions of a form that has not the input form's menus, made in the
// list: "帮助" opens the object's help window; "字段说明", "操作说明",
// "用途说明" and "进入视频中心" its help of that kind, or, when there is none,
// ask whether to open the help window instead. `objectNo` is read when run.
void AddObjectHelpActions(TActionList& list, QWidget* owner, const int& objectNo);
// "功能配置" (VQ_2_ActFunCfg) of a form that has not the input form's menus,
// made in the list: the function-enable window of the form's object; after it
// closes the form shows again what the functions govern and applies its
// rights, the product's function switches and its after-hook anew. A form
// without an object ignores it.
TAction* AddObjectFunConfigAction(TActionList& list, TvqRootForm& form);
// Shows the action only while the form's object has functions the
// administrator may start and stop (hosts call it as they set their rights).
void ShowObjectFunConfigWhenConfigurable(TAction& action, TvqRootForm& form);

} // namespace orvia
