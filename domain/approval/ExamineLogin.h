#pragma once
// The operator logged in where an approval action runs. The caller hands it in
// (the client from its login record, the data server from the session that
// made the call); the engine holds no login of its own.

#include <QString>

namespace orvia::approval {

struct ExamineLogin {
    QString handlerNo;       // his employee number
    int loginId = 0;         // 1 is the super user
    QString loginInstanceId; // the key of this login, for the operation log
};

} // namespace orvia::approval
