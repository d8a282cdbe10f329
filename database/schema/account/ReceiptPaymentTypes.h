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

} // namespace orvia::schema::account
