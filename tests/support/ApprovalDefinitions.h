#pragma once
// The purchase receipts (TBC001, object 2201) made ready for approval
// definitions: their own table registered as the approval view with four
// condition fields (department R, date D, number N, memo C) and three levels
// in use. Rows are added only where they are missing, so that a module
// declaring some of them later does not break the tests.

#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"

namespace orvia::testing {

inline constexpr int ApprovalObject = seed::seeded::PurchaseReceiptObject;
inline constexpr int ApprovalLevels[] = {2301, 2302, 2303};

inline void defineApprovalConditions(db::Connection& db)
{
    procedures::ProcSql sql(db);
    const QString kind = QString::fromLatin1(seed::seeded::PurchaseReceipt);
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAS089 WHERE BlKindNo = ? AND ApplicationType = 3"), {kind}))
        sql.execute(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES (?, 3, 'TBC001')"),
                    {kind});
    struct Field {
        const char* name;
        const char* chs;
        const char* type;
        bool reference;
    };
    const Field fields[] = {{"DeptNo", "部门编码", "R", true},
                            {"OperationDt", "日期", "D", false},
                            {"InvVerifyNo", "金额", "N", false},
                            {"Memo", "备注", "C", false}};
    int sn = 0;
    for (const Field& f : fields) {
        ++sn;
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAW013 WHERE ViewName = 'TBC001' AND FieldName = ?"), {f.name}))
            sql.execute(QStringLiteral("INSERT INTO TAW013 (ViewName, FieldName, FieldChsName, FieldType, RelevancyTableName, "
                                       "RelevancyField, ListField, ParentNoField, NoPathField) VALUES ('TBC001', ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {f.name, f.chs, f.type, f.reference ? Variant("TAF066") : Variant::null(),
                         f.reference ? Variant("DeptNo") : Variant::null(), f.reference ? Variant("DeptNm") : Variant::null(),
                         f.reference ? Variant("UP") : Variant::null(), f.reference ? Variant("NoPath") : Variant::null()});
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAQ013 WHERE ObjectNo = ? AND CondField = ?"), {ApprovalObject, f.name}))
            sql.execute(QStringLiteral("INSERT INTO TAQ013 (ObjectNo, CondField, StartState, Sn) VALUES (?, ?, 1, ?)"),
                        {ApprovalObject, f.name, sn});
    }
    sql.execute(QStringLiteral("DELETE FROM TAW031 WHERE BlKindNo = ?"), {kind});
    int order = 0;
    for (int level : ApprovalLevels)
        sql.execute(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, LayName, ListSn, StopUseState) VALUES (?, ?, ?, ?, 1)"),
                    {kind, level, QStringLiteral("第%1级").arg(++order), order});
}

} // namespace orvia::testing
