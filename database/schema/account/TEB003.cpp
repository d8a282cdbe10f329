#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The scheduling bills: a production-order line scheduled (ArrangeProType 0,
// its order in ShiftToBlNo and the line's RowMark in ProduceOrderRowMark) or
// production scheduled directly (1).
const char* TEB003()
{
    return R"(
table TEB003  scheduling bills
  ID                  identity
  BlKindNo            text(20) default 'TEB003'
  BlNo                text(20)                      "排产单号"
  ArrangeProType      int default 0                 "排产类型"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "生产订单号"
  ProduceOrderRowMark int default 0
  ArrangeProPrdNo     text(20)                      "产品"
  ComNo               text(20)                      "公司"
  ProduceDeptNo       text(20)                      "生产部门"
  ArrangeProOperationTypeNo text(20)                "业务类型"
  Num                 decimal(18,4)                 "排产数量"
  ArrangedNum         decimal(18,4)
  AddupTurnNum        decimal(18,4)                 "已生成随工单数量"
  PlanStartWorkingDt  datetime                      "计划开工日期"
  PlanCompleteDt      datetime                      "计划完工日期"
  CompleteTime        datetime                      "完工日期"
  RecDt               datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  AuditDt             datetime                      "审批时间"
  AuditManNo          text(20)                      "审批人"
  BlProcStateNo       text(20)                      "流程状态"
  BlActStateNo        text(20)                      "执行状态"
  Memo                text(500)                     "备注"
  unique BlNo
  index ShiftToBlNo, ProduceOrderRowMark
)";
}

} // namespace orvia::schema::account
