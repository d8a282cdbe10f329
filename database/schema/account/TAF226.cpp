/*
 * Gives the schema text of the menu bar's catalogues, nested through CatalogParentNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF226()
{
    // IfDisplay is 1 unless written otherwise. The entries in TAF227 refer to a catalogue by its
    // CatalogNo.
    return R"(
table TAF226  catalogues of the main menu bar
  CatalogNo           text(20) key
  CatalogCode         text(20)
  CatalogName         text(100)
  CatalogParentNo     text(20)
  PrdNo               text(20)
  StopUseState        bit default 1
  IfDisplay           bit default 1
  ListSn              int

)";
}

} // namespace orvia::schema::account
