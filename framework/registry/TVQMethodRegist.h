#pragma once
// Routines by name, so that lookup edits and selection forms can call routines of
// libraries above them ("R7PublicFun_GetBaseTableData", "R7PublicFun_GetNewForm").
// A routine is kept with its signature: asking for it with another signature
// answers nullptr rather than calling it wrongly.

#include "framework/registry/NameRegistry.h"

#include <any>
#include <functional>

namespace orvia {

// One entry: the key and the routine (a std::function of the signature it was registered with).
struct TVQMethodRegistClass {
    QString key;
    std::any method;
};

class TVQMethodRegist {
public:
    // The routine of the first entry whose key matches `name`; nullptr when there
    // is none or it was registered with another signature.
    template <class Signature>
    static const std::function<Signature>* GetMethod(QStringView name)
    {
        const TVQMethodRegistClass* entry = registry().find(name);
        return entry ? std::any_cast<std::function<Signature>>(&entry->method) : nullptr;
    }

    // Registers the routine unless `name` is registered already (with any signature).
    template <class Signature>
    static void RegisterMethod(const QString& name, std::function<Signature> method)
    {
        if (method)
            registry().add({name, std::any(std::move(method))});
    }

private:
    static NameRegistry<TVQMethodRegistClass>& registry();
};

} // namespace orvia
