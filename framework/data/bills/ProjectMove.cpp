/*
 * Gives a project a new parent inside one operation scope. ProjectOpen;1 is called with the target
 * before anything is changed; the parent is stored next, and the tree paths are rebuilt last
 * because they follow from ParentProjNo. An exception on the way skips the commit at the end.
 */
#include "framework/data/bills/ProjectMove.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"

namespace orvia {

void MoveProject(TADOConnection& connection, const QString& project, const QString& target)
{
    const QString no = project.trimmed(), parent = target.trimmed();
    TOperationScope scope(connection, TOperation::OfBill(QStringLiteral("TDF005_3"), 203, {no}, QStringLiteral("ProjNo")));
    bills::callProcedure(connection, QStringLiteral("ProjectOpen;1"), {{QStringLiteral("@ProjNo"), Variant(parent)}});
    bills::execute(connection, QStringLiteral("UPDATE TDF005 SET ParentProjNo = :Parent WHERE ProjNo = :No"),
                   {{QStringLiteral("Parent"), parent.isEmpty() ? Variant::null() : Variant(parent)}, {QStringLiteral("No"), Variant(no)}});
    ExecUpdateTreePath(QStringLiteral("TDF005"), QStringLiteral("ProjNo"), Variant(no), QStringLiteral("ProjName"), QStringLiteral("ParentProjNo"),
                       QStringLiteral("NoPath"), QString(), QString(), &connection);
    scope.commit();
}

} // namespace orvia
