#include "modules/payroll/performance/TTCE015_SCForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/payroll/performance/TTCE015Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TCE015");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTCE015_SCForm::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("AssessTypeNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE015"),
                QStringLiteral("AssessTypeNo,AssessTypeName,MeasUnitNo,IncomeKindNo,StopUseState,PriceTypeNo,ExpressionsNo,ExpressionsText,"
                               "IncomeOrientation,ParentNo,Proportion,NoPath,NamePath,ListSn"),
                field("ID")};
    d.Result = {field("VCE015"), QStringLiteral("SELECT * FROM VCE015"), {}, field("NoPath")};
    d.Lookups = {{field("ParentNo"), Kind},
                 {field("MeasUnitNo"), field("TCE014")},
                 {field("IncomeKindNo"), field("TAC051_1")},
                 {field("PriceTypeNo"), field("TCE015_P")},
                 {field("IncomeOrientation"), field("TCE015_O")},
                 {field("ExpressionsNo"), field("TCE021")}};
    return d;
}

TTCE015_SCForm::TTCE015_SCForm(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE015_SCForm"));
    setWindowTitle(QStringLiteral("绩效考核类型设置"));
    MasterEdit(field("AssessTypeName"), QStringLiteral("考核类型名称:"));
    MasterLookup(field("ParentNo"), Kind, QStringLiteral("上级类型:"));
    MasterEdit(field("Proportion"), QStringLiteral("权重（%）:"));
    MasterLookup(field("MeasUnitNo"), field("TCE014"), QStringLiteral("计量单位:"));
    MasterLookup(field("IncomeKindNo"), field("TAC051_1"), QStringLiteral("收入种类:"));
    MasterLookup(field("IncomeOrientation"), field("TCE015_O"), QStringLiteral("收入方向:"));
    MasterLookup(field("PriceTypeNo"), field("TCE015_P"), QStringLiteral("计价方式:"));
    MasterLookup(field("ExpressionsNo"), field("TCE021"), QStringLiteral("公式类型:"));
    MasterEdit(field("ExpressionsText"), QStringLiteral("公式内容:"));
    TConditionRows query = QueryPanelRows();
    QTypeName = query.Edit("QTypeName", "考核类型名称:");
}

TTCE015Rule* TTCE015_SCForm::rule() const { return static_cast<TTCE015Rule*>(GetRule()); }

std::unique_ptr<TRule> TTCE015_SCForm::CreateRule()
{
    return std::make_unique<TTCE015Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTCE015_SCForm::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
    datasetMaster.FieldByName(field("IncomeOrientation")).SetValue(Variant(false));
    datasetMaster.FieldByName(field("PriceTypeNo")).SetValue(Variant(QStringLiteral("1")));
}

void TTCE015_SCForm::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTCE015_SCForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE015") : Kind);
}

TSqlCondition TTCE015_SCForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{field("AssessTypeName"), QStringLiteral("like"), field("QTypeName")}});
}

QString TTCE015_SCForm::GetDeleteConfirmText() const
{
    return QStringLiteral("删除考核类型将同时删除它的分类和员工收入标准，您确实想删除该类型？");
}

void TTCE015_SCForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    try {
        rule()->MoveType(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("操作失败：\n") + QString::fromUtf8(e.what()), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::payroll
