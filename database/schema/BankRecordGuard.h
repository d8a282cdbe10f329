#pragma once
// A bank record downloaded from the bank (one with a direction) keeps what the
// bank said: its direction, account, moment, amount, voucher, counterparty and
// texts. Its running balance, its matched party and the receipt made from it
// still change; an opening row (no direction) changes freely. The database
// refuses any other change, whoever writes.

#include "platform/db/drivers/Driver.h"

#include <QStringList>

namespace orvia::schema {

inline constexpr const char* BankRecordFixedMessage = "下载的明细记录不能被修改";

QStringList bankRecordGuardDdl(db::Backend backend);

} // namespace orvia::schema
