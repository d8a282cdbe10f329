#pragma once
// Form classes by module or bill-kind code: the start-up code of each form
// library registers its forms, and whoever opens a module by its code (a
// menu, a code table's maintenance form, a bill shown from a report) asks
// here. Codes compare without regard to letter case; the first registration
// of a code stays.

#include "framework/registry/NameRegistry.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

namespace orvia {

struct TBillClassEntry {
    QString key; // the code as registered
    const QMetaObject* formClass = nullptr;
};

// Registers the class unless the code is registered already.
void RegisterBillClass(const QString& code, const QMetaObject* formClass);
// The one exception to "the first registration stays": the main window puts
// the employee form its installation uses under the employee codes at each
// login (TMainForm::RegisterMainForms); nothing else replaces a code.
void ReplaceBillClass(const QString& code, const QMetaObject* formClass);
// The entry of a code, or nullptr.
const TBillClassEntry* FindBillClassEntry(QStringView code);
// The class registered for the code; raises billClassNotFound(code) when none is.
const QMetaObject* GetBillClass(const QString& code);
// The entry whose class is exactly the form's (a heir of a registered class
// is not found unless registered itself), or nullptr.
const TBillClassEntry* FindBillClassByClass(const QObject* form);
// The code registered for the form's exact class; raises "对象无法找到对应的单据种类。"
// when the class is not registered.
QString GetBillKindOfForm(const QObject* form);
// Every registered code, in registration order.
QStringList RegisteredBillClassCodes();
// "单据种类<code>没有找到指定的单据对象。", the error of a code without a form.
QString billClassNotFound(const QString& code);

} // namespace orvia
