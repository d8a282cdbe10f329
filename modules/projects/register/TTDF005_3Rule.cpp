/*
 * Hooks the project checks and tree upkeep into the steps of a save and a delete. BeforeSave
 * throws on bad data before the base class gets its turn; after an insert or an edit the base step
 * runs first and the tree paths follow. A delete asks the data server before it touches the number
 * mapping. Finish is static and needs only a connection, so a form can call it outside a save.
 */
#include "modules/projects/register/TTDF005_3Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::projects {

const QString& TTDF005_3Rule::Kind()
{
    static const QString kind = QStringLiteral("TDF005_3");
    return kind;
}

void TTDF005_3Rule::Finish(TADOConnection& connection, const QString& projNo, bool finish)
{
    bills::callProcedure(connection, QStringLiteral("ProjectFinish;1"),
                         {{QStringLiteral("@ProjNo"), Variant(projNo.trimmed())}, {QStringLiteral("@Finish"), Variant(finish ? 1 : 0)}});
}

void TTDF005_3Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TDataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(m, QStringLiteral("ProjName"));
        // Both numbers are trimmed, so "XD01 " and "XD01" count as the same project.
        if (SaveMode == SaveModes::Modify &&
            m.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed() == m.FieldByName(QStringLiteral("ParentProjNo")).AsString().trimmed())
            throw Exception(QStringLiteral("当前项目与上级项目不能相同！"));
        // Compared only when both are set: a project may begin before its end is known.
        const TField& start = m.FieldByName(QStringLiteral("StartDt"));
        const TField& end = m.FieldByName(QStringLiteral("EndDt"));
        // Equal dates pass: a start and end both on 10 May are saved, an end on 9 May throws.
        if (!start.IsNull() && !end.IsNull() && end.AsDateTime() < start.AsDateTime()) throw Exception(QStringLiteral("开始日期不能大于结束日期"));
    }
    TDescribedRule::BeforeSave();
}

void TTDF005_3Rule::rewritePaths()
{
    const TDataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // An edit may change the name or the parent, so the path is worked out again from the master
    // row after either kind of post.
    ExecUpdateTreePath(QStringLiteral("TDF005"), QStringLiteral("ProjNo"), m.FieldByName(QStringLiteral("ProjNo")).Value(), QStringLiteral("ProjName"),
                       QStringLiteral("ParentProjNo"), QStringLiteral("NoPath"), QString(), QString(), Connection());
}

void TTDF005_3Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rewritePaths();
}

void TTDF005_3Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rewritePaths();
}

void TTDF005_3Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString no = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
    // This goes before the mapping is deleted: a refusal throws here and the next line is not
    // reached.
    bills::callProcedure(*Connection(), QStringLiteral("ProjectDeletable;1"), {{QStringLiteral("@ProjNo"), Variant(no)}});
    DeleteOutsideNoMapping(QStringLiteral("TDF005_6"), no, false, Connection());
}

} // namespace orvia::modules::projects
