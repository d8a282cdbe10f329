#pragma once
// A workbook that cannot be read or written: the message says what and where,
// for the user.

#include "platform/core/Exceptions.h"

namespace orvia {

ORVIA_EXCEPTION(ESheetError, Exception)

} // namespace orvia
