/*
 * Declares the register that pairs outside bill numbers with inner ones.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bills taken over from an outside data origin.
const char* TBC040()
{
    // The unique key refuses the same sheet twice for one kind and origin, while another origin
    // may use the same number.
    return R"(
table TBC040  outside numbers of bills
  writer 2842/201 the opening-stock import registers each sheet number it took
  writer 3610/201 the opening current-account import registers each sheet number it took
  ID                  identity
  BlKindNo            text(30)
  ExteriorBlNo        text(50)
  WithinBlNo          text(50)
  DataOriginNo        text(20)
  EnterMan            text(50)
  EnterTime           datetime
  index BlKindNo, WithinBlNo
  unique BlKindNo, ExteriorBlNo, DataOriginNo
)";
}

} // namespace orvia::schema::account
