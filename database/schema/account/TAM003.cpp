/*
 * Declares the media rows of document bodies. The unique pair lets mark p1 occur in two documents
 * but only once within either of them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM003()
{
    return R"(
table TAM003  pictures and movies of document bodies, each under the mark the body refers to it by
  ID                  identity
  DocID               text(20)
  MediaMark           text(200)
  MediaText           binary
  UpLoadPath          text(500)
  MediaName           text(300)
  KindNo              text(30)
  unique DocID, MediaMark
)";
}

} // namespace orvia::schema::account
