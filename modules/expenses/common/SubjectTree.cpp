/*
 * Composes SQL text for a subject tree as a UNION ALL of constant root rows and the rows of
 * TAC001. Two function switches decide which payout kinds are read and whether the kinds appear as
 * roots. Nothing is queried for the tree itself; the caller runs the text.
 */
#include "modules/expenses/common/SubjectTree.h"

#include "framework/data/datamodules/FunctionSwitches.h"

#include <QStringList>

namespace orvia::modules::expenses {

namespace {

bool assetsInUse(TADOConnection* connection) { return IsFunctionInUse(QStringLiteral("61"), connection); }
bool accrualsInUse(TADOConnection* connection) { return IsFunctionInUse(QStringLiteral("123"), connection); }

} // namespace

// FYZC is always present, so the IN list is never empty. With both switches on it reads
// 'FYZC','JTZC','ZCZC'.
QString PayoutTypeList(TADOConnection* connection)
{
    QString list = QStringLiteral("'FYZC'");
    if (accrualsInUse(connection)) list += QStringLiteral(",'JTZC'");
    if (assetsInUse(connection)) list += QStringLiteral(",'ZCZC'");
    return list;
}

QString ChargeSubjectTreeSql(bool onlyEnabled, bool withAllRoot, TADOConnection* connection)
{
    const bool assets = assetsInUse(connection), accruals = accrualsInUse(connection), byKind = assets || accruals;
    QStringList parts;
    // Every part names its columns, so that whichever comes first names the union's.
    const auto root = [](const char* no, const char* name, const char* path, const char* order) {
        // The order is inserted without quotes so that it can be NULL; a text value must bring its
        // own, as '/0001/' does below.
        return QStringLiteral("SELECT '%1' AS ChargeSubjectNo, '%2' AS ChargeSubjectName, NULL AS ParentNo, '%3' AS NoPath, %4 AS ListSn, "
                              "1 AS StopUseState")
            .arg(QLatin1String(no), QString::fromUtf8(name), QLatin1String(path), QLatin1String(order));
    };
    if (withAllRoot) parts << root("0A1", "全部", "/0A1/", "NULL");
    if (byKind) {
        parts << root("FYZC", "当期费用支出", "/FYZC/", "'/0001/'");
        if (accruals) parts << root("JTZC", "计提冲销支出", "/JTZC/", "'/0002/'");
        if (assets) parts << root("ZCZC", "资产性支出", "/ZCZC/", "'/0003/'");
    }
    // By kind, a subject without a parent gets its payout type as parent, which equals the number
    // of a root above. Its path is extended to match: /12/ under FYZC becomes /FYZC/12/. Columns
    // must stay in the order of the root rows, since a union matches them by position.
    QString subjects =
        byKind ? QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectName, CASE WHEN ISNULL(ParentNo, '') = '' THEN PayoutType ELSE ParentNo END AS ParentNo, "
                                "'/' + PayoutType + Nopath AS NoPath, ")
               : QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectName, CASE WHEN ISNULL(ParentNo, '') = '' THEN NULL ELSE ParentNo END AS ParentNo, "
                                "Nopath AS NoPath, ");
    subjects += QStringLiteral("dbo.GetSubPathListSn(Nopath) AS ListSn, StopUseState FROM TAC001 WHERE PayoutType IN (%1)").arg(PayoutTypeList(connection));
    if (onlyEnabled) subjects += QStringLiteral(" AND StopUseState = 1");
    parts << subjects;
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace orvia::modules::expenses
