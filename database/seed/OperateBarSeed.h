#pragma once
// The operation bar layout of the seeded objects: which handles show as
// buttons, in which order and side, and the action names each handle runs.

#include "database/procedures/ProcedureSupport.h"

namespace orvia::seed {

// The action names of the common handles (TAQ003.ButtonMark) and the layout
// rows (TAS053) of an object.
void seedOperateBar(procedures::ProcSql& sql, int objectNo);

} // namespace orvia::seed
