#pragma once
// Opening an object's form to run one of its operations: the form registered
// for the module code, made hidden with everything the main window would give
// it, asked to show the object. The caller owns the form.

#include <QString>
#include <memory>

class QWidget;

namespace orvia {

// Raises the registry's error for an unregistered code, "单据种类没有找到指定的单据对象。"
// for a code registered without a class, and "创建对象失败。" when no form is made.
std::unique_ptr<QWidget> RunObjectAction(const QString& name, const QString& moduleCode, const QString& keyText,
                                         const QString& extra = {});

// The pickers append classes and categories through RunObjectAction.
void RegisterPickObjectAction();

} // namespace orvia
