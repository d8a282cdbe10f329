/*
 * Wraps the stored procedures for viewing rights and tells whether the operator may manage
 * viewers. The ReportRights methods hold no state beyond the connection: they turn their arguments
 * into procedure parameters, with lists sent as comma-separated text. MayManageViewers stands
 * apart from them, and none of them calls it.
 */
#include "modules/reports/budget/rights/ReportRights.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"

namespace orvia::modules::budget {

namespace {

// The numbers N1 and N2 become "N1,N2". Values go in unquoted and unescaped, so a value must not
// contain a comma itself.
Variant joined(const QStringList& values) { return Variant(values.join(u',')); }

// The viewers' object and its operation "管理报表查看人".
constexpr int ViewersObject = 3260;
const QString ManageViewers = QStringLiteral("171");

} // namespace

// Login 1 passes without a lookup. For others, a missing Permission object or a failed
// GetOperateList counts as a refusal.
bool MayManageViewers(TvqDM& dm)
{
    if (dm.LoginInfo.LoginID == 1) return true;
    if (!dm.Permission) return false;
    TADODataSet rows;
    if (!dm.Permission->GetOperateList(ViewersObject, rows)) return false;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.Fields(0).AsString().trimmed() == ManageViewers) return true;
    return false;
}

// The new number comes back in the @ApplyNo parameter, so the call object is kept until it has
// been read; no value there gives an empty string.
QString ReportRights::Apply(const QString& name, const QStringList& reports, const QStringList& operators)
{
    auto call = bills::callProcedure(m_connection, QStringLiteral("ReportRightApply;1"),
                                     {{QStringLiteral("@ApplyName"), Variant(name)},
                                      {QStringLiteral("@ApplyReportList"), joined(reports)},
                                      {QStringLiteral("@PopeUsedManList"), joined(operators)}});
    return call->Parameters().ParamByName(QStringLiteral("@ApplyNo")).Value.toStringOr(QString());
}

// Sends the name and both lists along with the number, so the caller must pass them in full and
// not just what changed.
void ReportRights::Approve(const QString& applyNo, const QString& name, const QStringList& reports, const QStringList& operators)
{
    bills::callProcedure(m_connection, QStringLiteral("ReportRightApprove;1"),
                         {{QStringLiteral("@ApplyNo"), Variant(applyNo)},
                          {QStringLiteral("@ApplyName"), Variant(name)},
                          {QStringLiteral("@ApplyReportList"), joined(reports)},
                          {QStringLiteral("@PopeUsedManList"), joined(operators)}});
}

void ReportRights::DeleteApplication(const QString& applyNo)
{
    bills::callProcedure(m_connection, QStringLiteral("ReportRightDelete;1"), {{QStringLiteral("@ApplyNo"), Variant(applyNo)}});
}

void ReportRights::Withdraw(const QString& reportNo)
{
    bills::callProcedure(m_connection, QStringLiteral("ReportRightWithdraw;1"), {{QStringLiteral("@ReportNo"), Variant(reportNo)}});
}

void ReportRights::ChangeViewers(const QStringList& reports, const QStringList& operators, ViewerChange change)
{
    // The enum's number goes to the server as @Mode (0 add, 1 remove, 2 replace), so renumbering
    // ViewerChange would change what the procedure is asked to do.
    bills::callProcedure(m_connection, QStringLiteral("ReportViewersChange;1"),
                         {{QStringLiteral("@ReportList"), joined(reports)},
                          {QStringLiteral("@ManList"), joined(operators)},
                          {QStringLiteral("@Mode"), Variant(int(change))}});
}

} // namespace orvia::modules::budget
