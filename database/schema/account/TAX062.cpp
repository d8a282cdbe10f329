/*
 * Returns the schema text of the reminders, found either by the person reminded or by the record
 * they concern, with an index for each way.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Written only through the reminder procedures, for the session's operator.
const char* TAX062()
{
    // RemindType and RelevancyNo together point to the record. Their index is not unique, so one
    // record may have several reminders, for instance for different people.
    return R"(
table TAX062  reminders of records: RemindMeans "1" the reminder list, "1,2" also a short message; RepeatCyc "1,n", "2,n,w", "3,n,d" or "4,m,d"
  ID                  identity
  RemindType          text(30)
  RelevancyNo         text(30)
  RemindManNo         text(30) "提醒人"
  RemindText          text(500) "提醒内容"
  RemindMeans         text(20) "提醒方式"
  RepeatCyc           text(30) "重复周期"
  RegManNo            text(30) "登记人"
  StartDt             datetime "提醒日期"
  RemindTime          datetime "提醒时间"
  EndDt               datetime "结束日期"
  RegTime             datetime "登记时间"
  index RemindManNo
  index RemindType, RelevancyNo
)";
}

} // namespace orvia::schema::account
