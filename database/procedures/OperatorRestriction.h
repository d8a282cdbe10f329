#pragma once
// What an operator's restriction row of an object permits, as the rights
// procedures answer it: the permitted codes of each kind (nullopt: not
// restricted; a list naming nothing holds "-1", which no code equals) and the
// date range (ISO dates, empty for an open end).

#include "platform/db/drivers/Driver.h"

#include <QStringList>
#include <optional>

namespace orvia::procedures {

struct OperatorRestriction {
    std::optional<QStringList> companies, departments, employees, operationTypes;
    QString startDate, endDate;
};

OperatorRestriction restrictionOfOperator(db::Connection& connection, int loginId, int objectNo);

} // namespace orvia::procedures
