/*
 * Supplies the schema text for the expense levels and a view that counts the employees TCA020
 * assigns to each.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels employees travel at.
const char* TCA019()
{
    // A level nobody is assigned to shows 0, and one with StartState 0 is still listed. TCA020
    // holds an employee once, so nobody is counted under two levels.
    return R"(
table TCA019  expense levels of employees
  ID                  identity
  ExpenseLeveledNo    text(20) key  "费用级别"
  ExpenseLeveledName  text(50)  "费用级别名称"
  ExpenseLeveledCode  text(20)  "助记码"
  StartState          bit default 1  "启用"

view VCA019  expense levels with the number of their employees
  ID                  int
  ExpenseLeveledNo    text(20)  "费用级别"
  ExpenseLeveledName  text(50)  "费用级别名称"
  ExpenseLeveledCode  text(20)  "助记码"
  StartState          bit  "启用"
  EmpCount            int  "员工数"
  as
    SELECT L.ID, L.ExpenseLeveledNo, L.ExpenseLeveledName, L.ExpenseLeveledCode, L.StartState,
           (SELECT COUNT(*) FROM TCA020 E WHERE E.ExpenseLeveledNo = L.ExpenseLeveledNo) AS EmpCount
    FROM TCA019 L
)";
}

} // namespace orvia::schema::account
