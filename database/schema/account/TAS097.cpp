/*
 * Declares the heads of saved detail editions. ImprintNo is unique because the rows in TAS098
 * refer to it; the second index finds the editions of one detail table of one bill. AuditState is
 * 0 unless given.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS097()
{
    return R"(
table TAS097  bill detail edition heads
  shared the editions a save of any bill keeps of its detail rows
  ID                  identity
  ImprintNo           text(30)
  BlKindNo            text(30)
  BlNo                text(30)
  ParticularTableMark text(30)
  EditionSn           int
  EditionExp          text(200)
  PutInManNo          text(20)
  PutInTime           datetime
  AuditState          int default 0
  AuditManNo          text(20)
  AuditTime           datetime
  unique ImprintNo
  index BlKindNo, BlNo, ParticularTableMark
)";
}

} // namespace orvia::schema::account
