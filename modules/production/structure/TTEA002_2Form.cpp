#include "modules/production/structure/TTEA002_2Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "modules/production/common/TProductionRule.h"
#include "modules/production/structure/TTEA002_2Rule.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEA002_2Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = field("TEA002");
    d.BillNoField = field("TechnicsNo");
    d.Master = {field("TEA002"), QStringLiteral("SELECT * FROM TEA002"), QStringLiteral("TechnicsNo,TechnicsName,TechnicsCode,PrdWithinNo,TechnicsExp"),
                field("ID")};
    d.Detail = {field("TEA003"), QStringLiteral("SELECT * FROM TEA003"),
                QStringLiteral("TechnicsNo,RowNo,RowMark,WorkingProNo,WorkingProSn,StandardWorkTime,WorkingProDemand"), field("WorkingProSn")};
    d.Result = {field("VEA002"), QStringLiteral("SELECT * FROM VEA002"), {}, field("ID")};
    d.MasterEdits = {{field("PrdWithinNo"), QStringLiteral("产成品")},
                     {field("TechnicsName"), QStringLiteral("工艺名称")},
                     {field("TechnicsCode"), QStringLiteral("工艺助记码")},
                     {field("TechnicsExp"), QStringLiteral("工艺说明")}};
    d.Lookups = {{field("PrdWithinNo"), field("TAF068")}, {field("WorkingProNo"), field("TEA001")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("WorkingProNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("工序名称")},
                       {field("WorkingProSn"), 70, TCellEditorKind::Number, false, false, QStringLiteral("工序顺序")},
                       {field("StandardWorkTime"), 80, TCellEditorKind::Number, false, true, QStringLiteral("标准工时")},
                       {field("WorkingProDemand"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("工序要求")}};
    d.Rule = RuleOf<TTEA002_2Rule>();
    return d;
}

TTEA002_2Form::TTEA002_2Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA002Form"));
    setWindowTitle(QStringLiteral("设置工艺流程"));
    m_total = new QLabel(QStringLiteral("0"), panSingleTable());
    m_total->setObjectName(QStringLiteral("TotalWorkTimeLabel"));
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("总工时:"), m_total);
}

TTEA002_2Form::~TTEA002_2Form()
{
    m_stepNew = {};
    m_stepPost = {};
    m_stepDelete = {};
}

void TTEA002_2Form::RecalcTotalWorkTime()
{
    Currency total;
    if (datasetDetail.Active() && !datasetDetail.IsEmpty() && datasetDetail.State() == dsBrowse) {
        const TBookmark at = datasetDetail.GetBookmark();
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) total += QuantityOf(datasetDetail.FieldByName(field("StandardWorkTime")));
        if (datasetDetail.BookmarkValid(at)) datasetDetail.GotoBookmark(at);
    }
    m_total->setText(total.toString());
}

void TTEA002_2Form::ApplyChosenOperations(const QStringList& operations)
{
    TADODataSet& steps = datasetDetail;
    if (steps.State() == dsEdit || steps.State() == dsInsert) steps.Post();
    for (steps.First(); !steps.Eof();) {
        const QString op = steps.FieldByName(field("WorkingProNo")).AsString().trimmed();
        if (op.isEmpty() || !operations.contains(op)) steps.Delete();
        else steps.Next();
    }
    int sn = 0;
    for (const QString& op : operations) {
        ++sn;
        if (steps.Locate(field("WorkingProNo"), Variant(op))) steps.Edit();
        else {
            steps.Append();
            steps.FieldByName(field("WorkingProNo")).SetValue(op);
        }
        steps.FieldByName(field("WorkingProSn")).SetValue(Variant(sn));
        steps.FieldByName(field("RowNo")).SetValue(Variant(sn));
        steps.Post();
    }
    steps.First();
    RecalcTotalWorkTime();
}

void TTEA002_2Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    m_total->setText(QStringLiteral("0"));
}

void TTEA002_2Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_stepHelpers.clear();
    m_stepHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // A new step runs after the others.
    m_stepNew = datasetDetail.OnNewRecord.connect([this](TDataSet& steps) {
        steps.FieldByName(field("TechnicsNo")).SetValue(datasetMaster.FieldByName(field("TechnicsNo")).Value());
        const int next = steps.RecordCount() + 1;
        steps.FieldByName(field("WorkingProSn")).SetValue(Variant(next));
        steps.FieldByName(field("RowNo")).SetValue(Variant(next));
    });
    m_stepPost = datasetDetail.AfterPost.connect([this](TDataSet&) { RecalcTotalWorkTime(); });
    m_stepDelete = datasetDetail.AfterDelete.connect([this](TDataSet&) { RecalcTotalWorkTime(); });
    RecalcTotalWorkTime();
}

} // namespace orvia::modules::production
