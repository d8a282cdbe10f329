#pragma once
// Form classes by bill kind, so that a shared stock routine can open the form a
// configuration library registered for a kind without depending on it. Kinds
// compare without regard to letter case; the first registration of a kind stays.

#include "framework/registry/NameRegistry.h"

#include <QMetaObject>

namespace orvia::bills {

struct TRegditFrm {
    QString key; // the bill kind as registered
    const QMetaObject* Value = nullptr;
    const QString& Name() const { return key; }
};

const TRegditFrm* FindBillKindForm(QStringView kind);
void RegisterBillKindForm(const QString& kind, const QMetaObject* formClass);
// Raises "单据种类<kind>没有找到指定的单据对象。" when the kind has no form.
const QMetaObject* GetBillKindFormClass(const QString& kind);

} // namespace orvia::bills
