#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The photos of units, any number to a unit (TCD009.SysNo), numbered within
// it. The picture is kept as the JPEG bytes it was given. Rows are written
// only through the photo procedures, which check the operator's right on the
// unit's registration kind.
const char* TCD021()
{
    return R"(
table TCD021  photos of asset and equipment units
  ID                  identity
  SysNo               text(20)  "系统号"
  PhotoSn             int       "相片序号"
  PhotoName           text(50)  "相片名称"
  PhotoText           binary    "相片"
  RegManNo            text(20)  "登记人"
  RegTime             datetime  "登记时间"
  Memo                text(500) "备注"
  unique SysNo, PhotoSn

view VCD021  photos with the name of who added them
  ID                  int
  SysNo               text(20)  "系统号"
  PhotoSn             int       "相片序号"
  PhotoName           text(50)  "相片名称"
  PhotoText           binary    "相片"
  RegManNo            text(20)  "登记人"
  RegManNm            text(50)  "登记人"
  RegTime             datetime  "登记时间"
  Memo                text(500) "备注"
  as
    SELECT P.ID, P.SysNo, P.PhotoSn, P.PhotoName, P.PhotoText, P.RegManNo, E.EmpNm AS RegManNm, P.RegTime, P.Memo
    FROM TCD021 P
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.RegManNo
)";
}

} // namespace orvia::schema::account
