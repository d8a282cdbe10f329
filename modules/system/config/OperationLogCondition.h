#pragma once
// What the operation-log query looks for, and the SQL condition over the log
// view VAS060 that says it. Typed texts are matched as themselves (quotes
// doubled, wildcards escaped); a day range runs from the first day's start up
// to, not including, the start of the day after the last.

#include <QDate>
#include <QString>
#include <QStringList>

namespace orvia::modules::system {

struct OperationLogCondition {
    QStringList billKinds;  // BlKindNo values
    QString billNo;         // contained in BlNo; when given, the only condition
    QStringList operators;  // employee numbers of operators
    QDate from, to;         // invalid: open
    QString memo;           // contained in Memo

    QString sql() const;
};

} // namespace orvia::modules::system
