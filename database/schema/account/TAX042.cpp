/*
 * Returns the schema text that links duties to employees, and of a view that adds the holder's
 * communication registrations and their kinds. DutyNo is unique, so a duty has one holder at most,
 * while EmpNo is only indexed, so an employee may hold several duties.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The holders of the duties: one row a duty.
const char* TAX042()
{
    // The join to TAX017 multiplies rows: a holder with three registrations gives three rows for
    // each duty held, and one with none gives a single row with null MessageReg. Count duties from
    // the table, not from the view.
    return R"(
table TAX042  duty holders
  writer 1950 duties are assigned to employees and lose their holders with their delete
  ID                  identity
  RegNo               text(20) key
  DutyNo              text(20)
  EmpNo               text(20)
  DistributeTime      datetime
  unique DutyNo
  index EmpNo

view VAX042  duty holders with a row per communication registration of the holder
  ID                  int
  RegNo               text(20)
  DutyNo              text(20)
  EmpNo               text(20)
  DistributeTime      datetime
  EmpNm               text(50)
  DutyName            text(50)
  MessageClsNo        text(20)
  MessageClsName      text(50)
  MessageReg          text(300)
  as
    SELECT H.ID, H.RegNo, H.DutyNo, H.EmpNo, H.DistributeTime, E.EmpNm, D.DutyName, M.MessageClsNo, K.MessageClsName, M.MessageReg
    FROM TAX042 H
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.EmpNo
    LEFT OUTER JOIN TAX040 D ON D.DutyNo = H.DutyNo
    LEFT OUTER JOIN TAX017 M ON M.ManNo = H.EmpNo
    LEFT OUTER JOIN TAX019 K ON K.MessageClsNo = M.MessageClsNo
)";
}

} // namespace orvia::schema::account
