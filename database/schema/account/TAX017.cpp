#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees' communication records, one value a class (telephone, address,
// ...); the class marked for short messages gives each employee's mobile number.
const char* TAX017()
{
    return R"(
table TAX017  communication records of the employees
  writer 1903/201 the employee import writes the communication columns of its rows
  ID                  int key
  ManNo               text(20)
  MessageClsNo        text(20)
  MessageReg          text(300)
  index ManNo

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
