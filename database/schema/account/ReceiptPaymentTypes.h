#pragma once
// The receipt and payment types of kind 3 (TAC008, other receivables and
// payables) and of kind 4 (TCB029, outside the current accounts) are two trees
// of the same shape, edited by one form that switches its table by the branch
// it works on: both blocks are made from one column list.

#include <string>

namespace orvia::schema::account {

inline std::string receiptPaymentTypeBlock(const char* table, const char* description)
{
    return std::string("\ntable ") + table + "  " + description + R"(
  ID                  identity
  GathPayTypeNo       text(20) key
  GathPayTypeCode     text(30)
  GathPayTypeName     text(50)
  AcctSubjectNo       text(30)
  ParentNo            text(20)
  NoPath              text(500)
  NamePath            text(500)
  ListSn              int
)";
}

// The types of one kind as the lists read them: with the subject's name and
// the parent's name, the kind's name for a type at the top of its kind.
inline std::string receiptPaymentTypeView(const char* view, const char* table, const char* kind, const char* description)
{
    return std::string("\nview ") + view + "  " + description + R"(
  ID                  int
  GathPayTypeNo       text(20)   "往来类型编码"
  GathPayTypeName     text(50)   "往来类型名称"
  GathPayTypeCode     text(30)   "往来类型助记码"
  AcctSubjectNo       text(30)
  AcctSubjectName     text(100)  "会计科目"
  ParentNo            text(20)
  ParentGathPayTypeName text(50) "上级类型"
  NoPath              text(500)
  NamePath            text(500)
  ListSn              int
  as
    SELECT T.ID, T.GathPayTypeNo, T.GathPayTypeName, T.GathPayTypeCode, T.AcctSubjectNo, S.SubjectName AS AcctSubjectName, T.ParentNo,
           COALESCE(P.GathPayTypeName, K.GathPayKindName) AS ParentGathPayTypeName, T.NoPath, T.NamePath, T.ListSn
    FROM )" + table + " T\n    LEFT OUTER JOIN " + table + R"( P ON P.GathPayTypeNo = T.ParentNo
    LEFT OUTER JOIN TAF134 S ON S.SubjectNo = T.AcctSubjectNo
    LEFT OUTER JOIN TAS025 K ON K.GathPayKindNo = ')" + kind + "' AND COALESCE(T.ParentNo, '') = ''\n";
}

} // namespace orvia::schema::account
