/*
 * Declares the communication records and four views over them. A record ties an employee and a
 * class to one value. Three of the views add the class name from TAX019 and the employee's name,
 * while VAX017_MobileNo uses TAX019 only to pick the classes whose MobileMessageMark is 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees' communication records, one value a class (telephone, address,
// ...); the class marked for short messages gives each employee's mobile number.
const char* TAX017()
{
    // VAX017 and VAX017_1 start from the records and keep one whose employee is not found, with a
    // null name. VAX017_2 starts from VAF074 with an inner join, so it leaves such a record out,
    // and its StopUseState is the employee's, not the record's. VAX017_MobileNo does not look at
    // StopUseState; an employee with two records in marked classes gets two rows, and one with
    // none gets no row.
    return R"(
table TAX017  communication records of the employees
  writer 1903/201 the employee import writes the communication columns of its rows
  writer 1955/203 an operator keeps his own communication records in his personal data
  ID                  int key
  ManNo               text(20)
  MessageClsNo        text(20)
  MessageReg          text(300)
  StopUseState        bit default 1
  index ManNo

view VAX017  the communication records with the employee's and the kind's names
  ManNo               text(20)
  EmpNm               text(50)
  MessageClsNo        text(20)
  MessageClsName      text(50)
  MessageReg          text(300)
  StopUseState        bit
  as
    SELECT C.ManNo, E.EmpNm, C.MessageClsNo, K.MessageClsName, C.MessageReg, C.StopUseState
    FROM TAX017 C LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.ManNo LEFT OUTER JOIN TAX019 K ON K.MessageClsNo = C.MessageClsNo

view VAX017_2  the communication records of the employees with their names, companies and departments
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  GH                  text(20)
  ComNm               text(50)
  DeptNm              text(100)
  MessageClsNo        text(20)
  MessageClsName      text(50)
  MessageReg          text(300)
  StopUseState        bit
  as
    SELECT E.EmpNo, E.EmpCode, E.EmpNm, E.GH, E.ComNm, E.DeptNm, C.MessageClsNo, K.MessageClsName, C.MessageReg, E.StopUseState
    FROM VAF074 E INNER JOIN TAX017 C ON C.ManNo = E.EmpNo LEFT OUTER JOIN TAX019 K ON K.MessageClsNo = C.MessageClsNo

view VAX017_1  the address book's list
  EmpNm               text(50)
  MessageClsName      text(50)
  MessageReg          text(500)
  StopUseState        bit
  MessageClsNo        text(20)
  ManNo               text(20)
  ID                  int
  as
    SELECT E.EmpNm, K.MessageClsName, C.MessageReg, C.StopUseState, C.MessageClsNo, C.ManNo, C.ID
    FROM TAX017 C LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.ManNo LEFT OUTER JOIN TAX019 K ON K.MessageClsNo = C.MessageClsNo

view VAX017_MobileNo  each employee's number of the short-message class
  ManNo               text(20)
  MessageClsNo        text(20)
  MessageReg          text(300)
  as
    SELECT TAX017.ManNo, TAX017.MessageClsNo, TAX017.MessageReg
    FROM TAX017 INNER JOIN TAX019 ON TAX019.MessageClsNo = TAX017.MessageClsNo
    WHERE TAX019.MobileMessageMark = 1
)";
}

} // namespace orvia::schema::account
