/*
 * Declares custom report kinds, each filled by a stored procedure, and a view that adds who may
 * see them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS105()
{
    // The tests on TAQ017 stand in the join and not in a WHERE, so a kind without a matching row
    // stays in the list with a NULL ExamineManList; two matching rows would list a kind twice.
    return R"(
table TAS105  custom report kinds: a stored procedure returns the rows, the lists name its fields' roles
  ID                      identity
  ReportKindNo            text(20) key
  ReportKindName          text(100)
  GetDataStorageProcName  text(100)
  SQLCondList             memo
  TotalCondList           memo
  StatFieldList           memo
  DisplayFieldList        memo
  StopUseState            bit default 1
  IfDisplayInMenu         bit default 1
  ListSn                  int

view VAS105_01  each custom report kind with the employees who may see it
  ReportKindNo        text(20)
  ReportKindName      text(100)
  ListSn              int
  ExamineManList      memo
  as
    SELECT K.ReportKindNo, K.ReportKindName, K.ListSn, V.ExamineManList
    FROM TAS105 K
    LEFT OUTER JOIN TAQ017 V ON V.ObjectTypeNo = 7 AND ISNULL(V.ObjectKindNo, '') = '' AND V.BlNo = K.ReportKindNo
)";
}

} // namespace orvia::schema::account
