#pragma once
// The photos of units (TCD021), written only here:
// - "RCD021_Save;1" (@ID in and out: 0 for a new photo; @SysNo, @PhotoName,
//   @Memo, @PhotoText): a new photo of the unit takes the next number within
//   it and is the session's operator's, at the server's time; a change keeps
//   the stored picture when no picture is given. The picture is stored as the
//   JPEG bytes given.
// - "RCD021_Delete;1" (@ID).
// The operator must hold the append, modify or delete operation on the kind
// that registered the unit (an asset or an equipment registration).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> assetPhotoProcedures();

// The largest picture a photo may hold.
inline constexpr qsizetype MaxAssetPhotoBytes = 5120000;

} // namespace orvia::procedures
