#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Posting business bills to vouchers: the voucher templates with the posting
// modes, the links of bill kinds to subjects and voucher types, their objects,
// phrases and the "凭证生成" menu.
const ModuleDeclaration& postingDeclaration();

} // namespace orvia::schema::declarations
