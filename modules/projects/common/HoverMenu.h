#pragma once
// A tool button that drops its menu down below itself as soon as the mouse
// comes over it, as the project forms' "操作" and "查看任务" buttons do.

#include <QToolButton>
#include <functional>

class QMenu;

namespace orvia::modules::projects {

// Makes the button drop down the menu the function gives (read at each hover) when the mouse comes over it.
void DropMenuOnHover(QToolButton& button, std::function<QMenu*()> menu);

} // namespace orvia::modules::projects
