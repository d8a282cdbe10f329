/*
 * Declares the bill fields a condition can name, each with the code table and the table's fields
 * that supply its values. TAQ011 refers to a row by BlLeashFieldNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ007()
{
    // The view passes on stopped fields too, so its readers must test StopUseState themselves. A
    // new column has to go into both the view's column list and its SELECT.
    return R"(
table TAQ007  fields of bills that data-range conditions may restrict, and the code tables they relate to
  BlLeashFieldNo      text(20) key
  BlFieldEnName       text(50)
  FieldDisplayName    text(100)
  RelevancyTableName  text(50)
  RelevancyField      text(50)
  ListField           text(50)
  RelevancyFieldParentNo text(50)
  RelevancyFieldNoPath text(50)
  StopUseState        bit default 1

view VAQ007  restrictable fields as the rights conditions read them
  BlLeashFieldNo      text(20)
  BlFieldEnName       text(50)
  FieldDisplayName    text(100)
  RelevancyTableName  text(50)
  RelevancyField      text(50)
  ListField           text(50)
  RelevancyFieldParentNo text(50)
  RelevancyFieldNoPath text(50)
  StopUseState        bit
  as
    SELECT BlLeashFieldNo, BlFieldEnName, FieldDisplayName, RelevancyTableName, RelevancyField, ListField,
           RelevancyFieldParentNo, RelevancyFieldNoPath, StopUseState
    FROM TAQ007
)";
}

} // namespace orvia::schema::account
