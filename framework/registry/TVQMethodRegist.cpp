/*
 * Gives the header's templates one shared table, whatever signature they are used with.
 */
#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

NameRegistry<TVQMethodRegistClass>& TVQMethodRegist::registry()
{
    static NameRegistry<TVQMethodRegistClass> registry;
    return registry;
}

} // namespace orvia
