/*
 * Builds the schema text for the lines of service income bills: one table, a view that adds the
 * service and unit names, and the further views OtherProgramViews returns for the same table name.
 * The text is put together on the first call, and later calls hand out the same characters.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The service lines of the service income bills; a line made from a sales
// order names its service line by ShiftToBlKindNo 'TBB001', ShiftToBlNo and
// ShiftToBlRowMark.
const char* TBC027()
{
    // The view's outer joins keep a line whose service or unit code is empty or unknown; only its
    // name comes out null. The raw string ends at the first closing parenthesis directly followed
    // by a double quote, so those two characters must not meet inside the text.
    static const std::string text = R"(
table TBC027  service lines of the service income bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  RelevancyExpenseBN  text(30)
  Memo                text(500)
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC027  service lines of the service income bills with their items
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.ServiceChargeNo, C.ServiceChargeName, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.ShiftToBlKindNo,
           L.ShiftToBlNo, L.ShiftToBlRowMark, L.Memo
    FROM TBC027 L
    LEFT OUTER JOIN TAF070 C ON C.ServiceChargeNo = L.ServiceChargeNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
)" + OtherProgramViews("TBC027");
    // The pointer stays valid after the return only because the string is static and const; a
    // plain local would leave it dangling. Callers must not free it.
    return text.c_str();
}

} // namespace orvia::schema::account
