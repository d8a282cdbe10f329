#pragma once
// The code-table dispatcher a lookup control reads: the one it was given, else the
// running data module's.

#include "framework/data/datamodules/TvqDM.h"

namespace orvia {

inline TCodeTableDispatch* lookupDispatch(TCodeTableDispatch* own)
{
    if (own) return own;
    TvqDM* dm = TvqDM::Instance();
    return dm ? &dm->CodeTableDispatch : nullptr;
}

} // namespace orvia
