/*
 * Works out which budget pages the current operator may open, and picks a substitute when the
 * structure page is asked for without its right.
 */
#include "modules/reports/budget/workarea/BudgetPageRights.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"

namespace orvia::modules::budget {

BudgetPageRights BudgetPageRights::Of(TvqDM& dm)
{
    if (dm.LoginInfo.LoginID == 1) return {true, true, true, true};
    QSet<int> held;
    for (const QString& o : GetOperatorObjectList(dm.LoginInfo.LoginID, &dm.DBConn).split(u',', Qt::SkipEmptyParts)) held.insert(o.trimmed().toInt());
    return {held.contains(ReportPageObject), held.contains(ExecPageObject), held.contains(DataPageObject), held.contains(StructPageObject)};
}

PageKind AllowedPageKind(PageKind kind, const BudgetPageRights& r)
{
    if (kind != PageKind::Structure || r.structure) return kind;
    // With only the execution and report rights, Structure becomes Exec; with no right at all, the
    // kind comes back unchanged.
    return r.data ? PageKind::Data : r.exec ? PageKind::Exec : r.report ? PageKind::Report : kind;
}

} // namespace orvia::modules::budget
