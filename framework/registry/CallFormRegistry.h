#pragma once
// Forms that another library opens by a name of its own (not a module code):
// a library registers its dialog under the name at start-up, and the caller
// opens it without depending on that library. Names compare without regard
// to letter case; the first registration of a name stays.

#include <QMetaObject>
#include <QString>

namespace orvia {

// Registers the class unless the name is registered already.
void RegisterCallForm(const QString& name, const QMetaObject* formClass);
// The class registered under the name; raises "单据种类<name>没有找到指定的单据对象。" when none is.
const QMetaObject* GetCallFormClass(const QString& name);

} // namespace orvia
