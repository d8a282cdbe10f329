#pragma once
// Rights applications (TAS074 rows of bill kind TAQ001): an operator files
// one under his own name, only he (or the super user) rewrites or deletes it,
// and only an administrator of every object it names marks it as set. The
// applicant and the time are the server's: the session's operator and clock.

#include "database/procedures/ProcedureRegistry.h"

#include <QList>
#include <QString>
#include <vector>

namespace orvia::procedures {

// The object numbers an application text names (its ObjectID elements, a
// comma list each), in order without repeats; raises for a text that is no
// application or names something that is no number.
QList<int> applicationObjects(const QString& applyText);

// RAQ001_SaveApply, RAQ001_DeleteApplies, RAQ001_ConfirmApply.
std::vector<ProcedureDefinition> rightsApplicationProcedures();

} // namespace orvia::procedures
