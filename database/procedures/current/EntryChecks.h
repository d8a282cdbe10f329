#pragma once
// "CheckCurrentAccountBill;1" (@Kind, @Key, @Mode and the values written):
// queued in the batch of a save that writes current-account entries by hand,
// so the server holds the entry rule over the rows as they are written and a
// refusal rolls the whole save back.
//   TCC010 EDIT    before the write: an entry that is verified, paid or
//                  adjusted keeps its company, party, type, direction and
//                  amount (@ComNo, @SquareManTypeNo, @SquareManNo,
//                  @GathPayTypeNo, @Orientation, @Sum as written)
//   TCC010 SAVED   after the write: the entry is a hand entry, payable, not
//                  an opening one, and an open one has all of its amount open
//   TCC010 DELETE  before the delete: the entry is a hand entry held by nothing
//   TCB005 / TCB005_1 SAVED  after the write of an adjustment or split: its parts re-state the
//                  entry exactly and the bill holds the entry
//   TCB005 DELETE  before the delete: not confirmed; its entries let go
//   TCC020Int SAVED / DELETE  an opening bill: not confirmed; its rows whole

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> entryCheckProcedures();

} // namespace orvia::procedures
