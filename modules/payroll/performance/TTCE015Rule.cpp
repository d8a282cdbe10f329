#include "modules/payroll/performance/TTCE015Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

QString TTCE015Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTCE015Rule::BeforeSave()
{
    const QString no = masterText("AssessTypeNo");
    if (SaveMode == SaveModes::Delete) {
        bills::callProcedure(*Connection(), QStringLiteral("CheckPerformanceRecord;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCE015"))}, {QStringLiteral("@Key"), Variant(no)},
                              {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
    } else {
        TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(type, QStringLiteral("AssessTypeName,MeasUnitNo,PriceTypeNo"));
        auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TCE015 WHERE AssessTypeName = :Name AND AssessTypeNo <> :No"),
                                    {{QStringLiteral("Name"), Variant(masterText("AssessTypeName"))}, {QStringLiteral("No"), Variant(no)}});
        if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("考核类型名称不能重复！"));
        if (const QString text = masterText("ExpressionsText"); !text.isEmpty()) {
            const QString fault = MeasuredPayFormula::parse(masterText("ExpressionsNo"), text).fault();
            if (!fault.isEmpty()) throw EDatabaseError(QStringLiteral("公式内容有误：") + fault);
        }
        const QString parent = masterText("ParentNo");
        if (!parent.isEmpty() && parent == no) throw EDatabaseError(QStringLiteral("上级类型不能是它自己！"));
    }
    TDescribedRule::BeforeSave();
}

void TTCE015Rule::rebuildPaths(const QString& typeNo)
{
    // One call rewrites the type and every type below it.
    ExecUpdateTreePath(QStringLiteral("TCE015"), QStringLiteral("AssessTypeNo"), Variant(typeNo), QStringLiteral("AssessTypeName"),
                       QStringLiteral("ParentNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
}

void TTCE015Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths(masterText("AssessTypeNo"));
}

void TTCE015Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths(masterText("AssessTypeNo"));
}

void TTCE015Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    if (const QString no = masterText("AssessTypeNo"); !no.isEmpty())
        for (const char* table : {"TCE018", "TCE019"})
            bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE AssessTypeNo = :No").arg(QLatin1String(table)),
                           {{QStringLiteral("No"), Variant(no)}});
}

void TTCE015Rule::MoveType(const QString& typeNo, const QString& parentNo, int sn)
{
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    bills::execute(*Connection(), QStringLiteral("UPDATE TCE015 SET ParentNo = :Parent, ListSn = :Sn WHERE AssessTypeNo = :No"),
                   {{QStringLiteral("Parent"), parentNo.isEmpty() ? Variant::null() : Variant(parentNo)},
                    {QStringLiteral("Sn"), Variant(sn)},
                    {QStringLiteral("No"), Variant(typeNo)}});
    rebuildPaths(typeNo);
    tx.commit();
}

} // namespace orvia::modules::payroll
