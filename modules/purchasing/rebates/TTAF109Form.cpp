/*
 * Keeps the rebate types as a flat table, TAF109, which serves both as the edited record and as
 * the list below it. Describe gives the base form the table, key and editable columns, and
 * CreateRule builds a rule over the same descriptor and datasets. The base form's hooks then fill
 * a new record, caption the columns and run the first query. Before a record is saved, the rule
 * checks its required fields and then hands on to the base rule.
 */
#include "modules/purchasing/rebates/TTAF109Form.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::purchasing {

namespace {

const FieldCaption Captions[] = {
    {"RtnTypeNo", "返款类型编码"}, {"RtnTypeName", "返款类型名称"}, {"RtnTypeCode", "返款类型简称"}, {"StopUseState", "启用"}};

// A type needs its name and short name.
class TTAF109Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("RtnTypeNo"); }

protected:
    void BeforeSave() override
    {
        // Deleting skips the check, so a type whose name or short name is blank can still be
        // removed.
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("RtnTypeName,RtnTypeCode"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAF109Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF109");
    d.KeyField = d.BillNoField = QStringLiteral("RtnTypeNo");
    d.Master = {QStringLiteral("TAF109"), QStringLiteral("SELECT * FROM TAF109"),
                QStringLiteral("RtnTypeNo,RtnTypeCode,RtnTypeName,StopUseState"), QStringLiteral("RtnTypeNo")};
    d.Result = {QStringLiteral("TAF109"), QStringLiteral("SELECT * FROM TAF109"), {}, QStringLiteral("RtnTypeNo")};
    return d;
}

TTAF109Form::TTAF109Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF109Form"));
    setWindowTitle(QStringLiteral("返款类型编码表"));
    MasterEdit(QStringLiteral("RtnTypeNo"), QStringLiteral("返款类型编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("RtnTypeName"), QStringLiteral("返款类型名称"));
    MasterEdit(QStringLiteral("RtnTypeCode"), QStringLiteral("返款类型简称"));
}

std::unique_ptr<TRule> TTAF109Form::CreateRule()
{
    TvqDM* dm = DataModule();
    // The rule is built on the data module's connection, so without a module it stops here with a
    // message and no rule exists.
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF109Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF109Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Despite the field's name, its caption reads 启用 (in use), so true starts a new type as
    // usable.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTAF109Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("TAF109"));
    LabelUnnamedFields(dataSet, Captions);
}

void TTAF109Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // An open list is kept when the form is shown again; otherwise the condition 1=1 loads every
    // type.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::purchasing
