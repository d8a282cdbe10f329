#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per unit and depreciated month, written only by the depreciation
// run ("RCD006;1"). BankrollID names a unit of the register (TCD009.SysNo) or
// an opening asset (TCD005.BankrollID); the writers of each keep the two apart.
const char* TCD006()
{
    return R"(
table TCD006  monthly depreciation of the units
  owner 3802
  ID                  identity
  BankrollID          text(50)  "系统号"
  DepreciMonth        datetime  "折旧月份"
  DepreciSum          money     "折旧额"
  index BankrollID
  unique BankrollID, DepreciMonth
  index DepreciMonth
)";
}

} // namespace orvia::schema::account
