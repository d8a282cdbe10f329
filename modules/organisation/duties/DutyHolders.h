#pragma once
// The holders of the duties (TAX042): one employee a duty. An assignment
// gives an employee a whole set of duties at once (taken over from their
// former holders, his other duties given up) or takes some from him; each is
// one transaction opened with the duty object's modify operation, so the
// server checks the operator's right before anything is written and a
// failure leaves every holder as it was.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::organisation {

// The duty object (职责编码表): assignments are its operations.
inline constexpr int DutyObject = 1950;

// The employee holds exactly `duties` afterwards: his other duties lose their
// holder, each duty held by another passes to him, a free one gets a new
// registration numbered from "TAX042"; every changed row takes the server's time.
void AssignDuties(TADOConnection& connection, const QString& empNo, const QStringList& duties, int objectNo = DutyObject);
// The employee no longer holds `duties`; duties of others stay as they are.
void RemoveDuties(TADOConnection& connection, const QString& empNo, const QStringList& duties, int objectNo = DutyObject);

} // namespace orvia::modules::organisation
