#pragma once
// The demo's custom report kinds a user can try: sales by customer and month
// (RK3581) and the stock list (RK3582), their fields and their viewers
// (everyone). Their rows come from the procedures of the same kinds.

#include "database/schema/ModuleDeclaration.h"

#include <vector>

namespace orvia::schema::declarations {

void appendCustomReportKinds(std::vector<DeclaredRow>& rows);

} // namespace orvia::schema::declarations
