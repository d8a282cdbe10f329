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

// The title the account set keeps for a dispatch code, which a lookup
// control's selection dialog shows (the code itself where none is kept).
inline QString lookupDialogTitle(const QString& dispatchCode)
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm || dispatchCode.isEmpty() || !dm->DBConn.Connected()) return {};
    try {
        return dm->GetFormTitle(dispatchCode);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace orvia
