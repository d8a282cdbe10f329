#pragma once
// The client's side of the budget reports' viewing rights: applications,
// their approval, deletion and withdrawal, and direct viewer changes, each
// one call of the rights procedures, which check on the server who may do
// what. Lists are the values themselves (report numbers, login IDs).

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>

namespace orvia {
class TvqDM;
}

namespace orvia::modules::budget {

// Whether the operator may approve applications and change viewers (operation 171 of the
// viewers' object, or the super user); the procedures check it again on the server.
bool MayManageViewers(TvqDM& dm);

enum class ViewerChange { Add = 0, Remove = 1, Replace = 2 };

class ReportRights {
public:
    explicit ReportRights(TADOConnection& connection) : m_connection(connection) {}
    // A new application of the session's operator; answers its number.
    QString Apply(const QString& name, const QStringList& reports, const QStringList& operators);
    void Approve(const QString& applyNo, const QString& name, const QStringList& reports, const QStringList& operators);
    void DeleteApplication(const QString& applyNo);
    // The report out of the operator's pending applications (emptied ones go).
    void Withdraw(const QString& reportNo);
    void ChangeViewers(const QStringList& reports, const QStringList& operators, ViewerChange change);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::budget
