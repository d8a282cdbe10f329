#include "modules/messages/types/TTDA016Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace orvia::modules::messages {

namespace {

const QString Kind = QStringLiteral("TDA016");

QString field(const char* name) { return QString::fromLatin1(name); }

void checkUnused(TADOConnection& connection, const Variant& typeNo)
{
    bills::callProcedure(connection, QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), typeNo}});
}

// Both names are required and belong to one type only.
class TTDA016Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("InfoTypeNo"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            checks::CheckRequiredFields(type, QStringLiteral("InfoTypeName,InfoTypeCode"));
            for (const char* name : {"InfoTypeName", "InfoTypeCode"}) {
                TField& f = type.FieldByName(field(name));
                if (const QString trimmed = f.AsString().trimmed(); trimmed != f.AsString()) {
                    if (type.State() == dsBrowse) type.Edit();
                    f.SetValue(Variant(trimmed));
                }
            }
            refuseTaken(type, "InfoTypeName", QStringLiteral("消息类型名称不能重复，\n已存在名称为“%1”的消息类型"));
            refuseTaken(type, "InfoTypeCode", QStringLiteral("消息类型简称不能重复，\n已存在简称为“%1”的消息类型"));
        }
        TDescribedRule::BeforeSave();
    }
    // Queued in the delete's batch: a type a message names stays.
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        checkUnused(*Connection(), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("InfoTypeNo")).Value());
    }

private:
    void refuseTaken(TDataSet& type, const char* column, const QString& refusal)
    {
        const QString value = type.FieldByName(field(column)).AsString().trimmed();
        auto others = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT COUNT(*) FROM TDA016 WHERE %1 = :Value AND InfoTypeNo <> :No").arg(QLatin1String(column)),
                                      {{QStringLiteral("Value"), Variant(value)},
                                       {QStringLiteral("No"), Variant(type.FieldByName(field("InfoTypeNo")).AsString().trimmed())}});
        if (others->Fields(0).AsInteger() > 0) throw EDatabaseError(refusal.arg(value));
    }
};

} // namespace

TBillFormDescriptor TTDA016Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("InfoTypeNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TDA016"), QStringLiteral("InfoTypeNo,InfoTypeName,InfoTypeCode,StopUseState,Exp"), field("ID")};
    d.Result = {QStringLiteral("TDA016RESULT"), QStringLiteral("SELECT * FROM TDA016"), {}, field("InfoTypeNo")};
    return d;
}

TTDA016Form::TTDA016Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDA016Form"));
    setWindowTitle(QStringLiteral("消息类型编码设置"));
    MasterEdit(field("InfoTypeNo"), QStringLiteral("消息类型编码："))->setEnabled(false);
    MasterEdit(field("InfoTypeName"), QStringLiteral("消息类型名称："));
    MasterEdit(field("InfoTypeCode"), QStringLiteral("消息类型简称："));
    MasterEdit(field("Exp"), QStringLiteral("说明："));
    TConditionRows query = QueryPanelRows();
    QTypeNo = query.Edit("QTypeNo", "消息类型编码：");
    QTypeName = query.Edit("QTypeName", "消息类型名称：");
    QTypeCode = query.Edit("QTypeCode", "消息类型简称：");
}

std::unique_ptr<TRule> TTDA016Form::CreateRule()
{
    return std::make_unique<TTDA016Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTDA016Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTDA016Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTDA016Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString no = QTypeNo->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" AND InfoTypeNo = ")).value(Variant(no));
    for (auto [edit, column] : {std::pair{QTypeName, "InfoTypeName"}, {QTypeCode, "InfoTypeCode"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

bool TTDA016Form::IsTypeDeletable()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return true;
    try {
        checkUnused(DataModule()->DBConn, datasetResult.FieldByName(field("InfoTypeNo")).Value());
        return true;
    } catch (const std::exception&) {
        // Refused, or the server could not tell: the type counts as used.
        return false;
    }
}

bool TTDA016Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (IsTypeDeletable()) return true;
    MessageBox(GetMessageParent(), QStringLiteral("该消息类型编码已经被引用，不能删除！"), QStringLiteral("提示"), MB_OK | MB_ICONQUESTION);
    return false;
}

void TTDA016Form::SetStopUse()
{
    if (!IsTypeDeletable()) {
        MessageBox(GetMessageParent(), QStringLiteral("该消息类型编码已经被引用，不能停用！"), QStringLiteral("提示"), MB_OK | MB_ICONQUESTION);
        return;
    }
    TvqBaseCustomizeTableForm::SetStopUse();
}

} // namespace orvia::modules::messages
