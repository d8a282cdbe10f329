/*
 * Declares a tree whose rows hold both the parent's number and the paths as stored text, so the
 * two must be kept in step when a catalogue moves.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM006()
{
    return R"(
table TAM006  document catalogue tree: Managemanlist the managers' employee numbers, comma-separated
  CatalogNo           text(30) key "目录编号"
  CatalogCode         text(30) "目录代码"
  CatalogName         text(100) "目录名称"
  ParentCatalogNo     text(30) "上级目录"
  NoPath              text(500)
  NamePath            text(1000) "目录路径"
  Listsn              int "序号"
  Managemanlist       text(500) "管理人"
)";
}

} // namespace orvia::schema::account
