#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF308()
{
    return R"(
table TAF308  pictures of related records (a brand, a class, a category), one per record
  owner 1508, 1509, 1512
  ID                  identity
  RelevancyObjectKind text(20)
  RelevancyNo         text(20)
  PictureName         text(100)
  PictureText         binary
  unique RelevancyObjectKind, RelevancyNo
)";
}

} // namespace orvia::schema::account
