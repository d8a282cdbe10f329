/*
 * Keeps one process-wide table of form classes under bill codes and answers lookups in both
 * directions, from a code to its class and from a living form back to its code. Registering and
 * replacing both drop a null class, so an entry that is found has a class to open. The lookups
 * that raise are built on those that answer nullptr.
 */
#include "framework/registry/BillClassRegistry.h"

#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

NameRegistry<TBillClassEntry>& billClasses()
{
    static NameRegistry<TBillClassEntry> registry;
    return registry;
}

} // namespace

void RegisterBillClass(const QString& code, const QMetaObject* formClass)
{
    if (formClass) billClasses().add({code, formClass});
}

void ReplaceBillClass(const QString& code, const QMetaObject* formClass)
{
    if (formClass) billClasses().replace({code, formClass});
}

const TBillClassEntry* FindBillClassEntry(QStringView code) { return billClasses().find(code); }

const QMetaObject* GetBillClass(const QString& code)
{
    const TBillClassEntry* entry = FindBillClassEntry(code);
    if (!entry) throw Exception(billClassNotFound(code));
    return entry->formClass;
}

const TBillClassEntry* FindBillClassByClass(const QObject* form)
{
    if (!form) return nullptr;
    // The scan follows registration order, so a class registered under two codes answers with the
    // earlier one.
    for (const TBillClassEntry& e : billClasses().entries())
        if (e.formClass == form->metaObject()) return &e;
    return nullptr;
}

QString GetBillKindOfForm(const QObject* form)
{
    const TBillClassEntry* entry = FindBillClassByClass(form);
    if (!entry) throw Exception(QStringLiteral("对象无法找到对应的单据种类。"));
    return entry->key;
}

QStringList RegisteredBillClassCodes()
{
    QStringList out;
    for (const TBillClassEntry& e : billClasses().entries()) out << e.key;
    return out;
}

QString billClassNotFound(const QString& code)
{
    return QStringLiteral("单据种类") + code + QStringLiteral("没有找到指定的单据对象。");
}

} // namespace orvia
