#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The openings of a subject accounted by project, one row per company,
// period, subject and project (kind 0), and those of the auxiliary
// accounting items (kind 1), kept apart so that neither entry moves the other's.
const char* TCC025()
{
    return R"(
table TCC025  opening balances of projects
  owner 3468, 2030
  ID                  identity
  ComNo               text(30)  "公司"
  YearFen             int  "年度"
  MonthFen            int  "月份"
  SubjectID           text(20)  "科目"
  ProjNo              text(30)  "项目"
  StartDebitAddup     money  "期初累计借方"
  StartLendAddup      money  "期初累计贷方"
  StartBalance        money  "期初余额"
  WorkoutManNo        text(20)  "录入人"
  WorkoutDt           datetime  "录入日期"
  OpeningKind         int default 0  "期初类别"
  index ComNo, SubjectID
)";
}

} // namespace orvia::schema::account
