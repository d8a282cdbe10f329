/*
 * Declares the reader rows, whose read count starts at 0. The index on document and employee
 * speeds lookup but does not stop a repeated reader.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM008()
{
    return R"(
table TAM008  readers of documents (an employee or a department a row) and their reads
  ID                  identity
  DocNo               text(20)
  ReadManNo           text(30) "阅读人"
  ReadDeptNo          text(30) "阅读部门"
  ReadItm             int default 0 "阅读次数"
  ReadTime            datetime "阅读时间"
  Memo                text(200) "备注"
  index DocNo, ReadManNo
)";
}

} // namespace orvia::schema::account
