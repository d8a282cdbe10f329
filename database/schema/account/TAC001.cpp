#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense-subject lists of the code-table catalogue read the parent, the
// expenditure kind (FYZC, JTZC, ZCZC), the order and the marks shown beside a
// subject's name.
const char* TAC001()
{
    return R"(
table TAC001  expense subjects, a tree
  ID                  identity
  ChargeSubjectNo     text(20) key
  ChargeSubjectCode   text(50)
  ChargeSubjectName   text(100)
  ParentNo            text(20)
  Nopath              text(400)
  PayoutType          text(10) default 'FYZC'
  ListSn              int
  TxMark              bit default 0
  EquipmentMark       bit default 0
  BudgetContlMark     bit default 0
  SectionRationMark   bit default 0
  SectionRationType   int default 0
  SectionRationContlType  int default 0
  TravelMark          bit default 0
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
