#include "framework/data/bills/BillKindFormRegistry.h"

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
    if (formClass) BillKindFormRegistry().add({kind, formClass});
}

const QMetaObject* GetBillKindFormClass(const QString& kind)
{
    const TRegditFrm* entry = FindBillKindForm(kind);
    if (!entry) throw Exception(QStringLiteral("单据种类") + kind + QStringLiteral("没有找到指定的单据对象。"));
    return entry->Value;
}

} // namespace orvia::bills
