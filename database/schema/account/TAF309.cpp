#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF309()
{
    return R"(
table TAF309  files attached to objects
  shared the files of a report or another object, added and removed by whoever views the object
  FileResourceNo      text(40) key
  FileName            text(500) "文件名称"
  FileType            text(20)
  RelevancyNo         text(30)
  RelevancyObjectKind text(30)
  FileText            binary
  index RelevancyObjectKind, RelevancyNo
)";
}

} // namespace orvia::schema::account
