#pragma once
// Operators' passwords as the register and the employee forms set them: the
// digest of the typed text goes to the account set's procedures, which store
// a salted verifier of it and allow a change of another operator's password,
// or a new operator, to the super user alone.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::system {

// At least six characters; else "密码不能为空，且不能少于6位！".
void CheckPasswordLength(const QString& password);
// The operator's new password, set by the super user (his own is changed in
// the change-password window, which asks for the old one). Errors name the cause.
void SetOperatorPasswordOf(TADOConnection& connection, int loginId, const QString& password);
// Operators for the employees (comma list) that are none yet, each with the
// password. Errors: the server's.
void AddOperatorsFor(TADOConnection& connection, const QString& employees, const QString& password);
// The password a new operator made from the employee forms is offered first:
// the installation's setting "Operator/InitialPassword", empty unless set.
QString InitialOperatorPassword();

} // namespace orvia::modules::system
