#pragma once
// The record of the operator's login: where he logged in, his login number
// and time, and his employee number and name.

#include "platform/core/DateTime.h"

#include <QString>
#include <cstdint>

namespace orvia {

struct TLoginInfo {
    QString ServerName;
    QString SuiteName;
    int32_t LoginID = 0;
    DateTime LoginTime;
    QString HandlerNo;
    QString HandlerNm;
};

} // namespace orvia
