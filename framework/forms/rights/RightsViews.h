#pragma once
// Where an operator meets his rights from any form: the box that tells him a
// right is missing, his view of who holds what, the list of rights
// applications, and the page rights of an object. The views are forms of the system module, which registers
// their openers (TVQMethodRegist) under the names below; without them the
// routines do nothing.

#include <QString>
#include <functional>

class QWidget;

namespace orvia {

// (owner, comma list of object numbers, "-1" for none; for the main window's rights query)
using OwnPermissionViewRoutine = std::function<void(QWidget*, const QString&, bool)>;
inline constexpr char16_t OwnPermissionViewRoutineName[] = u"ShowOwnPermissionView";
// (owner, object number or empty, "ViewApple" or "ApplePope")
using RightsApplicationsRoutine = std::function<void(QWidget*, const QString&, const QString&)>;
inline constexpr char16_t RightsApplicationsRoutineName[] = u"OpenRightsApplications";

// The rights view of the objects, modally, without its system tree.
void ShowOwnPermissionView(const QString& objectNos, QWidget* owner = nullptr);
// The rights view of one object for the main window's rights query, whose
// 操作设置 is the super user's.
void ShowPermissionViewWithTree(const QString& objectNo, QWidget* owner = nullptr);
// The rights application list: "ViewApple" shows it, "ApplePope" files an
// application first and shows the list when one was filed; an empty choice
// asks which of the two first ("权限申请").
void OpenRightsApplications(const QString& objectNo, const QString& choice, QWidget* owner = nullptr);
// The page rights of the object (its number as text) in the page rights
// dialog, modally: the pages of the comma list of page codes ("HTTK,HTFJ"),
// or every page of the object when the list is empty. A text that is no
// object number raises.
void ShowDetailPagePope(const QString& objectNo, const QString& pages, QWidget* owner = nullptr);
// The no-right box for the object with the phrase's text; its first choice
// opens the rights view, its second an application.
void ShowUnPermissionDlg(const QString& objectCode, int phraseNo, QWidget* owner = nullptr);

} // namespace orvia
