/*
 * Returns the declaration of the attachment table, where a file's bytes lie in the same row as its
 * name, number and edition.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM002()
{
    // The unique rule is filtered: number A1 may occur once per DocID, while rows without a number
    // are left out of it.
    return R"(
table TAM002  files attached to documents, with their bytes and editions
  ID                  identity
  DocID               text(20)
  AttachMark          text(50)
  AttachName          text(255) "附件名称"
  FileSize            bigint "大小"
  AttachNo            text(30) "附件编号"
  UpLoadPath          text(500) "上传路径"
  KindNo              text(30)
  PutInManNo          text(30) "上传人"
  PutInTime           datetime "上传时间"
  HandleManNo         text(30) "经手人"
  PagesNum            int "页数"
  EstabDt             datetime "成文日期"
  AttachText          binary
  ListSn              int "序号"
  EditionNo           int default 1 "版本"
  index DocID
  unique DocID, AttachNo where AttachNo <> ''
)";
}

} // namespace orvia::schema::account
