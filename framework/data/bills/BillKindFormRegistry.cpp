/*
 * Keeps one process-wide table from bill kind to form class, filled by registration calls and read
 * by the lookups. A kind must be registered before GetBillKindFormClass asks for it, otherwise
 * that call raises.
 */
#include "framework/data/bills/BillKindFormRegistry.h"

#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"

namespace orvia::bills {

namespace {

NameRegistry<TRegditFrm>& BillKindFormRegistry()
{
    static NameRegistry<TRegditFrm> registry;
    return registry;
}

} // namespace

const TRegditFrm* FindBillKindForm(QStringView kind) { return BillKindFormRegistry().find(kind); }

void RegisterBillKindForm(const QString& kind, const QMetaObject* formClass)
{
    // A null class is not stored, so an entry that is found has a class to return.
    if (formClass) BillKindFormRegistry().add({kind, formClass});
}

const QMetaObject* GetBillKindFormClass(const QString& kind)
{
    const TRegditFrm* entry = FindBillKindForm(kind);
    if (!entry) throw Exception(billClassNotFound(kind));
    return entry->Value;
}

} // namespace orvia::bills
