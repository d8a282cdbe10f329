/*
 * Supplies the schema text for person information values, one per person and category. Rows carry
 * no unit number, so a unit's delete must find them through its persons.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDH004()
{
    return R"(
table TDH004  values of the information categories of the persons of external units
  writer 1542 the person's save writes his information values
  writer 1506 a unit's delete takes its persons' values
  writer 1545 a unit's delete takes its persons' values
  ID                  identity
  ExteriorManNo       text(20)
  MessageClsNo        text(20)
  MessageText         text(4000)
  unique ExteriorManNo, MessageClsNo
)";
}

} // namespace orvia::schema::account
