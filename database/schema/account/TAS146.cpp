/*
 * Maps sheet columns to table columns, one row per pair: a sheet that fills five columns has five
 * rows under one ParalTableName. Renaming a table column needs the same change in ParalField.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS146()
{
    return R"(
table TAS146  the columns of the Excel import: which sheet column fills which table column
  ID                  identity
  ParalTableName      text(50)
  ParalField          text(50)
  EXCELColName        text(200)
  FieldExp            text(500)
  CommonFieldMark     bit default 0
  CheckUpType         text(20)
  ContlFunction       text(20)
  RelevancyNoTable    text(50)
  RelevancyField      text(50)
  RelevancyGetDataField  text(50)
  ListSN              int
  index ParalTableName
)";
}

} // namespace orvia::schema::account
