/*
 * Hands back the schema text of a table that keeps product pictures as binary rows, looked up by
 * PrdWithinNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBE001()
{
    return R"(
table TBE001  pictures of the products, in their order
  owner 1511
  ID                  identity
  PrdWithinNo         text(20)
  PictureName         text(50)
  PictureText         binary
  ListSn              int
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
