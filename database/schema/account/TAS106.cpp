/*
 * Describes the fields of each TAS105 report kind; the names must agree with the columns its
 * procedure returns, so a change there needs a change here.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS106()
{
    return R"(
table TAS106  the fields of a custom report kind: the columns its procedure returns, their captions and condition types
  ID                      identity
  ReportKindNo            text(20)
  ReportFieldNo           text(50)
  ReportFieldName         text(50)
  ReportFieldChsName      text(100)
  ReportFieldType         text(10)
  ListSn                  int
  index ReportKindNo
)";
}

} // namespace orvia::schema::account
