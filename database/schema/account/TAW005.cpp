/*
 * Gives the text for a result code, the code being what TAW004 stores in ExamineResultNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW005()
{
    return R"(
table TAW005  result texts of the older engine's answers
  ExamineResultNo     text(10) key
  ExamineResultExp    text(50)
)";
}

} // namespace orvia::schema::account
