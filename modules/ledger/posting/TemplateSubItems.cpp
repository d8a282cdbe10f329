/*
 * Chooses, by bill kind and mode, the SQL text that lists the sub-items a template can be tied to,
 * together with a flag and a caption; nothing is queried here. The queries return the same six
 * columns (key, name, parent, order, field type, path), so one reader can build a tree from any of
 * them. Some trees prefix their keys to join several tables, and StoredSubItemKey takes the fund
 * prefix off again.
 */
#include "modules/ledger/posting/TemplateSubItems.h"

#include <QStringList>

namespace orvia::modules::ledger {

namespace {

// Trims and uppercases by itself because StoredSubItemKey passes the kind as it came.
bool fundKind(const QString& kind)
{
    static const QStringList kinds{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2"),
                                   QStringLiteral("WLLX")};
    return kinds.contains(kind.trimmed().toUpper());
}

// The receipt and payment kinds ("P" + kind) with the types of kinds 3 and 4 below them.
QString fundTree()
{
    // The prefix gives kind 3 the key P3, distinct from a type numbered 3. A type without a parent
    // hangs under P3 or P4, according to its table, and its path is extended to match: /12/ in the
    // first table becomes /P3/12/, and a null path becomes /P3/.
    return QStringLiteral(
        "SELECT 'P' + K.GathPayKindNo AS GathPayKindNo, K.GathPayKindName, CAST(NULL AS VARCHAR(20)) AS ParentNo, K.ListSn, 1 AS FieldType, "
        "'/P' + K.GathPayKindNo + '/' AS NoPath FROM TAS025 K "
        "UNION ALL SELECT T.GathPayTypeNo, T.GathPayTypeName, COALESCE(T.ParentNo, 'P3'), T.ListSn, 6, '/P3' + COALESCE(T.NoPath, '/') FROM TAC008 T "
        "UNION ALL SELECT T.GathPayTypeNo, T.GathPayTypeName, COALESCE(T.ParentNo, 'P4'), T.ListSn, 6, '/P4' + COALESCE(T.NoPath, '/') FROM TCB029 T");
}

QString productClasses()
{
    // A null StopUseState counts as 1, so classes where it was never set are listed too.
    return QStringLiteral("SELECT ClsNo AS GathPayKindNo, ClsName AS GathPayKindName, ParentClsNo AS ParentNo, ListSn, 4 AS FieldType, NoPath "
                          "FROM TAF067 WHERE COALESCE(StopUseState, 1) = 1");
}

} // namespace

// The kinds tested before the check of detail get their tree in either mode; those after it need
// mode 1. A kind matching no case gets an empty tree.
TemplateSubItemTree TemplateSubItems(const QString& kind, const QString& mode, bool kits)
{
    const QString k = kind.trimmed().toUpper();
    const bool detail = mode.trimmed() == u"1";
    if (fundKind(k)) return {fundTree(), false, QStringLiteral("收付种类")};
    // Three levels: company, account type, account. Account A7 of type 2 in company 01 has the
    // path /Com01/Com01Type2/A7/. The company is part of the type's key because types recur across
    // companies, DISTINCT makes one node of a type with several accounts, and the outer join keeps
    // a type that has no name row.
    if (k == u"GSZH")
        return {QStringLiteral(
                    "SELECT 'Com' + C.ComNo AS GathPayKindNo, C.ComNm AS GathPayKindName, CAST(NULL AS VARCHAR(20)) AS ParentNo, 0 AS ListSn, "
                    "7 AS FieldType, '/Com' + C.ComNo + '/' AS NoPath FROM TAF022 C WHERE EXISTS (SELECT 1 FROM TAC009 A WHERE A.ComNo = C.ComNo) "
                    "UNION ALL SELECT DISTINCT 'Com' + A.ComNo + 'Type' + A.AccountTypeNo, T.AccountTypeName, 'Com' + A.ComNo, 0, 7, "
                    "'/Com' + A.ComNo + '/Com' + A.ComNo + 'Type' + A.AccountTypeNo + '/' FROM TAC009 A LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo "
                    "UNION ALL SELECT A.AccountNo, A.AccountName, 'Com' + A.ComNo + 'Type' + A.AccountTypeNo, A.AccountSn, 7, "
                    "'/Com' + A.ComNo + '/Com' + A.ComNo + 'Type' + A.AccountTypeNo + '/' + A.AccountNo + '/' FROM TAC009 A"),
                false, QStringLiteral("公司账户")};
    if (k == u"TCA004")
        return {QStringLiteral("SELECT ChargeSubjectNo AS GathPayKindNo, ChargeSubjectName AS GathPayKindName, ParentNo, ListSn, 2 AS FieldType, "
                               "Nopath AS NoPath FROM TAC001"),
                false, QStringLiteral("费用科目")};
    // The first SELECT makes up a root, JTZC, that is not read from the table. Subjects without a
    // parent hang under it, and their paths start with it.
    if (k == u"TCC026")
        return {QStringLiteral("SELECT 'JTZC' AS GathPayKindNo, '计提冲销支出' AS GathPayKindName, CAST(NULL AS VARCHAR(20)) AS ParentNo, 0 AS ListSn, "
                               "2 AS FieldType, '/JTZC/' AS NoPath UNION ALL SELECT ChargeSubjectNo, ChargeSubjectName, COALESCE(ParentNo, 'JTZC'), ListSn, 2, "
                               "'/JTZC' + COALESCE(Nopath, '/') FROM TAC001 WHERE PayoutType = 'JTZC'"),
                false, QStringLiteral("费用科目")};
    // The same table as the top level of the fund tree, but without the P, so these keys are
    // stored unchanged.
    if (k == u"TCB005")
        return {QStringLiteral("SELECT GathPayKindNo, GathPayKindName, CAST(NULL AS VARCHAR(20)) AS ParentNo, ListSn, 1 AS FieldType, "
                               "'/' + GathPayKindNo + '/' AS NoPath FROM TAS025"),
                true, QStringLiteral("收付种类")};
    if (!detail) return {};
    if (k == u"TBC003_4")
        return {QStringLiteral("SELECT ServiceChargeClsNo AS GathPayKindNo, ServiceChargeClsName AS GathPayKindName, ParentClsNo AS ParentNo, ListSn, "
                               "5 AS FieldType, NoPath FROM TAF077 WHERE COALESCE(StopUseState, 1) = 1"),
                false, QStringLiteral("服务类别")};
    if (k == u"TBC001" || k == u"TBC028") return {productClasses(), false, QStringLiteral("商品类别")};
    // Here alone kits matters: it lists whole sets, a flat list with no parents, in place of the
    // product classes.
    if (k == u"TBC003")
        return kits ? TemplateSubItemTree{QStringLiteral("SELECT WholePrdNo AS GathPayKindNo, WholePrdName AS GathPayKindName, CAST(NULL AS VARCHAR(20)) "
                                                         "AS ParentNo, 0 AS ListSn, 3 AS FieldType, '/' + WholePrdNo + '/' AS NoPath FROM TAF078"),
                                          true, QStringLiteral("成套件")}
                    : TemplateSubItemTree{productClasses(), false, QStringLiteral("商品类别")};
    return {};
}

// For a fund kind P3 becomes 3, the number as TAS025 has it. Keys of other kinds come back as they
// are.
QString StoredSubItemKey(const QString& kind, const QString& treeKey)
{
    if (fundKind(kind) && treeKey.toUpper().contains(u'P')) return treeKey.mid(1);
    return treeKey;
}

} // namespace orvia::modules::ledger
