/*
 * Returns the schema text of the document kinds. All managers of a kind share one text field, so
 * changing one rewrites the list.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM001()
{
    return R"(
table TAM001  document kinds: Managemanlist the managers' employee numbers, comma-separated
  KindNo              text(30) key "种类编号"
  KindName            text(100) "种类名称"
  AscrpCatalogNo      text(30) "所属目录"
  Managemanlist       text(500) "管理人"
  StartUseState       bit default 1 "启用"
)";
}

} // namespace orvia::schema::account
