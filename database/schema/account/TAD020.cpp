#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The equipment units a service demand or installation bill names: each row
// points at a unit of the equipment ledger by its system number.
const char* TAD020()
{
    return R"(
table TAD020  equipment rows of a service demand
  detail of TDF005
  ID                  identity
  ProjNo              text(20)
  EquipmentSn         int
  RowMark             int
  ListSn              int
  EquipmentNo         text(20)
  EquipmentSysNo      text(20)
  FailDescr           text(500)
  Memo                text(500)
  index ProjNo
  index EquipmentSysNo
)";
}

} // namespace orvia::schema::account
