/*
 * Declares the contract classes, each a row of on-off switches under one ContractClsNo. The
 * contract views of TBC046 join this table by that number and hand the switches on, so a changed
 * switch shows at once on existing contracts of the class.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Contract classes: which lines, pages and follow-up bills a contract of the class has.
const char* TBC044()
{
    // The switches start at 0, so a new class allows nothing until it is set, whereas StopUseState
    // starts at 1. NoPath is stored text and does not follow a moved category by itself.
    return R"(
table TBC044  contract classes: which lines, pages and follow-up bills a contract of the class has
  writer 3411 a category's save and move rewrite the paths of the classes on it
  ID                  identity
  ContractClsNo       text(20) key
  ContractClsCode     text(20)
  ContractClsName     text(100)
  ContractMostTypeNo  text(20)
  NoPath              text(400)
  ListSn              int
  PrdParticular       bit default 0
  MaterialParticular  bit default 0
  ServiceIncomeParticular bit default 0
  PayoutParticular    bit default 0
  PayCond             bit default 0
  GathCond            bit default 0
  PayPlan             bit default 0
  GathPlan            bit default 0
  PayBill             bit default 0
  GathBill            bit default 0
  InGoodsBill         bit default 0
  SellBill            bit default 0
  ReceiveBill         bit default 0
  ServiceIncomeBill   bit default 0
  StockInv            bit default 0
  SaleInv             bit default 0
  ExpenseBill         bit default 0
  StartRateMark       bit default 0
  StartTenancyMark    bit default 0
  RelevancyContract   bit default 0
  Equipment           bit default 0
  JiaFang             text(20)  "甲方"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
