#include "framework/data/ado/TParameters.h"
#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

bool sameNameAscii(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x -= 32;
        if (y >= u'a' && y <= u'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

} // namespace

TParameter& TParameters::AddParameter()
{
    m_items.push_back(std::make_unique<TParameter>());
    return *m_items.back();
}

TParameter& TParameters::CreateParameter(const QString& name, TFieldType dataType, TParameterDirection direction,
                                         int32_t size, const Variant& value)
{
    TParameter& p = AddParameter();
    p.Name = name;
    p.DataType = dataType;
    p.Direction = direction;
    p.Size = size;
    p.Value = value;
    return p;
}

const TParameter& TParameters::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_items[size_t(index)];
}

TParameter& TParameters::Items(int index)
{
    return const_cast<TParameter&>(static_cast<const TParameters*>(this)->Items(index));
}

const TParameter* TParameters::FindParam(const QString& name) const
{
    for (const auto& p : m_items)
        if (sameNameAscii(p->Name, name)) return p.get();
    return nullptr;
}

TParameter* TParameters::FindParam(const QString& name)
{
    return const_cast<TParameter*>(static_cast<const TParameters*>(this)->FindParam(name));
}

TParameter& TParameters::ParamByName(const QString& name)
{
    if (TParameter* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

} // namespace orvia
