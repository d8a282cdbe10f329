/*
 * Returns the schema text that keeps rewards and punishments in one table, told apart by IfAward,
 * and of a view that names the employee and the kind.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rewards and punishments of the employees.
const char* TDB005()
{
    // IfAward 1 reads '奖励' and 0 reads '处罚'; a null stays without a name instead of counting as a
    // punishment. The kind's name is looked up in TAX033 separately, so nothing here ties a kind
    // to one value of IfAward.
    return R"(
table TDB005  rewards and punishments of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  AwardPunishText     text(500)
  AwardPunishCause    text(500)
  AwardPunishClsNo    text(20)
  IfAward             int
  StartDt             datetime
  index ManNo

view VDB005_1  rewards and punishments with the employee's and the kind's names
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  AwardPunishText     text(500)
  AwardPunishCause    text(500)
  AwardPunishClsNo    text(20)
  AwardPunishClsName  text(50)
  IfAward             int
  IfAwardNm           text(4)  "获奖"
  StartDt             datetime
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.AwardPunishText, R.AwardPunishCause, R.AwardPunishClsNo, K.AwardPunishClsName, R.IfAward,
           CASE WHEN R.IfAward = 1 THEN '奖励' WHEN R.IfAward = 0 THEN '处罚' END AS IfAwardNm, R.StartDt
    FROM TDB005 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo LEFT OUTER JOIN TAX033 K ON K.AwardPunishClsNo = R.AwardPunishClsNo
)";
}

} // namespace orvia::schema::account
