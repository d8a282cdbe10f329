#pragma once
// The number schemes of the opening entry's asset codes (TAC043), written only here:
// "SaveAssetNumberScheme;1" (@ID, @Append, @BankrollNo, @Prefix, @Width, @Start, @Now).
// A new scheme (@Append 1, @ID drawn from the scheme sequence) stops every earlier
// scheme of its code in the same transaction; an edit changes only the scheme in use
// and keeps the current serial the numbering has reached. The scheme names the
// session's operator and the server's time. The operator needs the append or modify
// operation on "设置资产编号".

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures::assets {

ProcedureDefinition numberSchemeProcedure();

} // namespace orvia::procedures::assets
