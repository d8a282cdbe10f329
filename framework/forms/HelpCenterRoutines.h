#pragma once
// The help centre and the system menu as the forms reach them: the main
// window holds the centre and the menu as tabs, and the help library holds its
// windows; both register their part by name (TVQMethodRegist), so a form of
// the framework opens them without depending on either.

#include <QString>

class QWidget;

namespace orvia {
class TvqRootForm;
}

namespace orvia {

// The topics of the help centre.
enum THelpTopicKind { htkSystem = 1, htkObject = 2, htkHome = 3 };

// bool(QWidget* owner, int kind, const QString& code, const QString& name):
// registered by the main window. Opens the help centre as a tab of the main
// window that holds `owner` (or keeps the one open) and shows the topic:
// kind 1 the system numbered `code`, 2 the object numbered `code`, 3 the home
// page; false when it could not open the centre.
inline constexpr char16_t HelpCenterRoutineName[] = u"ShowHelpCenter";
// const QMetaObject*(): registered by the help library, the class of the
// centre's window (a TvqRootForm with an invokable constructor taking its
// parent and a slot ShowTopic(int, QString, QString)).
inline constexpr char16_t HelpCenterClassRoutineName[] = u"TVQHelpMainForm.Class";

// bool(TvqRootForm* form): registered by the help library, the field help of
// the form's object alone, modal; false (nothing shown) when the object has
// no field described.
inline constexpr char16_t FieldHelpRoutineName[] = u"TvqRootForm.ShowFieldHelp";

// bool(QWidget* owner, const QString& sysNo, const QString& sysName):
// registered by the main window. Brings its system menu (the tree plane menu,
// or the plane menu where that is the window's) to the front on the system
// numbered `sysNo`, or named `sysName` when no number is given; false when the
// window has no system menu or knows no such system.
inline constexpr char16_t PlaneMenuRoutineName[] = u"OpenPlaneMenu";

// Shows the system in the main window's system menu; false when nothing was shown.
bool OpenPlaneMenu(QWidget* owner, const QString& sysNo, const QString& sysName = QString());

// Shows the topic in the help centre; false when this program has no help
// centre (nothing was shown).
bool ShowHelpCenter(QWidget* owner, int kind, const QString& code, const QString& name);
// The class of the help centre's window; none when the program has no help centre.
const QMetaObject* HelpCenterClass();
// The field help of the form's object; false when none was shown.
bool ShowFormFieldHelp(TvqRootForm* form);

// The help editor of a form (while help editing is on) and its help list: the
// windows the help centre registers under "VQEditHelpMain" and "VQHelpList",
// made once for the form and shown modally with the form handed to them
// ("SetHelpForm"). Without a help list the help centre shows the form's
// object; without an editor the registry's message says why.
void ShowFormEditHelp(TvqRootForm* form);
void ShowFormHelpList(TvqRootForm* form);
// bool(QWidget* owner): the help library's entries of the main window's help
// menu, registered under their action names: "ActHelpLogin" (the help-editing
// unlock), "ActYZYH" (使用向导), "ActQKey" (快捷键说明), "ActMyjob" (我的工作).
// False when the entry ran nothing (none registered, or cancelled).
bool RunHelpEntry(QWidget* owner, const QString& action);

// Help mode over the form: its help list open beside it while the form's
// controls are out of use (the help library's routine "VQHelpMode",
// bool(TvqRootForm*)); without it, the help list.
void ShowFormHelpMode(TvqRootForm* form);

// The help of a form by kind: 0 its editor, 1 its field help, 2 its help
// list, 3 help mode.
void ShowHelpByKind(TvqRootForm* form, int kind);

} // namespace orvia
