#pragma once
// What every bill carries beside its rows, written only through these
// procedures: its remarks (TAF208), which only their author or an all-rights
// operator changes, and its files (TAF310), stored whole or not at all by an
// operator who may work on the bill.
//
// "SaveBillRemark;1" (@Mode 0 add, 1 change, 2 delete, 3 every remark of the
// bill, with the bill's delete; @ID, @BlKindNo, @BlNo, @Memo; output @ID): a
// new remark is the session's operator's, at the server's time.
//
// "SaveBillAttachments;1" (@BlKindNo, @BlNo, @KeptNos: the stored attachment
// numbers that stay, joined by ","; @Files: the new files as a JSON array of
// {"name", "type", "text"}, the text as stored; output @AttachNos: the new
// numbers in the order of the files): the bill's other attachments go.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> billFileProcedures();

// The most a remark holds: 600 bytes of GBK text.
inline constexpr int MaxBillRemarkBytes = 600;

} // namespace orvia::procedures
