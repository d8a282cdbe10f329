#pragma once
// The serial-number groups of the products live in one configuration text
// (TAS007 "TBC025": "0、[1:序列号,2:IMEI];1、[3:批号]"). It changes only through
// "SetSerialGroups;1", which reads and writes it inside one transaction, so two
// editors saving at once both keep their groups:
//   @Action ADD     a new group of @Kinds ("code:name,..."), numbered one
//                   above the largest; @GroupNo answers its number
//   @Action REPLACE the kinds of group @GroupNo (refused while a product names it: 8146)
//   @Action DELETE  group @GroupNo (refused while a product names it: 8145)
//   @Action RENAME  kind @ListNo takes the name @Name in every group
//   @Action CHECKKIND refuses while a group holds kind @ListNo (8170); queued in the kind's delete

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> serialGroupProcedures();

} // namespace orvia::procedures
