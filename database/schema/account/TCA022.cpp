#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bill types an employee of an expense level may not claim.
const char* TCA022()
{
    return R"(
table TCA022  bill types barred to expense levels
  writer 3735 an expense level keeps its barred bill types, and a deleted one takes them along
  ID                  identity
  ExpenseLeveledNo    text(20)  "费用级别"
  BillNo              text(20)  "票据类型"
  unique ExpenseLeveledNo, BillNo
)";
}

} // namespace orvia::schema::account
