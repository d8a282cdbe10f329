/*
 * Supplies the schema text for unit information values, where the unique pair allows one text per
 * unit and field, so a changed value replaces the row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDH002()
{
    return R"(
table TDH002  values of the information fields of the external units
  writer 1506 the unit's save writes its information values
  writer 1545 the unit's save writes its information values
  ID                  identity
  ExteriorUnitNo      text(20)
  MessageFieldNo      text(20)
  MessageText         text(4000)
  unique ExteriorUnitNo, MessageFieldNo
)";
}

} // namespace orvia::schema::account
