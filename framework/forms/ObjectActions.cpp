#include "framework/forms/ObjectActions.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"

namespace orvia {

std::unique_ptr<QWidget> RunObjectAction(const QString& name, const QString& moduleCode, const QString& keyText,
                                         const QString& extra)
{
    const QMetaObject* formClass = GetBillClass(moduleCode);
    if (!formClass) throw Exception(QStringLiteral("单据种类没有找到指定的单据对象。"));
    std::unique_ptr<QWidget> form(CreateObjectForm(formClass, moduleCode, ShowHidden));
    if (!form) throw Exception(QStringLiteral("创建对象失败。"));
    if (auto* root = qobject_cast<TvqRootForm*>(form.get())) root->ShowObject(name, Variant(keyText), extra);
    return form;
}

void RegisterPickObjectAction()
{
    pick::SetPickObjectAction([](QWidget*, const QString& moduleCode, const QString& value) {
        // The form runs its append while it is shown the object; it is freed after, also after an error.
        RunObjectAction(QString(), moduleCode, value);
    });
}

} // namespace orvia
