#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Texts a bill carries besides its lines; class 1 is the delivery text of a
// sales delivery, which its stock-out bills take over.
const char* TAF311()
{
    return R"(
table TAF311  texts of the bills by class
  writer 2460 a delivery keeps its delivery text
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  ClsNo               text(10)
  AddMessage          text(500)
  writer 3212 a stock-out's save writes its delivery text, its delete takes it
  unique BlKindNo, BlNo, ClsNo
)";
}

} // namespace orvia::schema::account
