#pragma once
// The procedures of a client's session that the login and the main window
// call: the online session ("RAS069;1" registers it, "RAS069_1;1" removes it),
// the presence of a run with its SMS forwarding marks ("RDA013_RegOnLine;1"
// registers it, "RDA013_NotifyOnLine;1" reports it in, "RDA013_SetMark;1"
// sets one of its marks), the address check of a login ("CheckLoginAddress;1") and the change of an
// operator's password ("SetOperatorPassword;1"). Each acts for the operator
// the calling process has logged in as, known on the server, never for the
// name or number a client puts into a parameter.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> sessionProcedures();

// Each dotted part read as a number and written back in decimal
// ("192.168.001.010" is "192.168.1.10"); raises EConvertError for a part
// that is no number.
QString NormalizeIPAddress(const QString& text);
// Whether an address list of braced addresses ("{a}{b}") holds the address.
bool AddressListHolds(const QString& list, const QString& address);
// Whether the operator may log in from the address (a peer's address as the
// data server sees it): the super user always; anyone while the login-address
// function (83) is off; else only from an address of his list.
bool loginAddressAllowed(db::Connection& connection, int loginId, const QString& peer);

} // namespace orvia::procedures
