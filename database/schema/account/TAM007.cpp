/*
 * Declares the main row of a document, keyed by DocID, with the body in the same row as its flags.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM007()
{
    // A row inserted without its flags starts in use but unpublished, unshared and not a
    // must-read, as those bits default to 0.
    return R"(
table TAM007  documents: Text is the body's HTML; StartUseState 1 in use, IfPublish published to its readers
  DocID               text(20) key
  DocNo               text(30)
  KindNo              text(30)
  StartUseState       bit default 1
  Title               text(200)
  PublishDeptNo       text(30)
  PublishManNo        text(30)
  PublishTime         datetime
  Text                memo
  VolidCourse         text(10)
  PublishState        bit default 0
  UserID              text(30)
  IfPublish           bit default 0
  IfMustRead          bit default 0
  IfShare             bit default 0
  Sn                  int
  IfCommon            bit default 0
)";
}

} // namespace orvia::schema::account
