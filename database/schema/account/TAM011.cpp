/*
 * Declares the employees' own document lists; the unique pair keeps an employee from listing one
 * document twice.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM011()
{
    return R"(
table TAM011  frequently used documents of employees
  ID                  identity
  DocID               text(20)
  RegManno            text(30)
  unique DocID, RegManno
)";
}

} // namespace orvia::schema::account
