#include "modules/purchasing/requests/TTBA012Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/requests/TTBA012Rule.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TBillFormDescriptor TTBA012Form::Describe()
{
    // The master is the requisitions' own; the lines are finished products by number of sets.
    TBillFormDescriptor d = TTBA010Form::Describe();
    d.BillKind = TTBA012Rule::Kind();
    // A goods requisition may carry the same number: the kind is part of every read.
    d.Master.SelectSQL = QStringLiteral("SELECT * FROM TBA010 WHERE BlKindNo = 'TBA010_1'");
    d.Detail = {QStringLiteral("TBA012"), QStringLiteral("SELECT * FROM TBA012 WHERE BlKindNo = 'TBA010_1'"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,Num,MainMeasUnitNo"), QStringLiteral("RowNo")};
    d.Result.SelectSQL = QStringLiteral("SELECT * FROM VBA010 WHERE BlKindNo = 'TBA010_1'");
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("套数")}};
    d.Rule = RuleOf<TTBA012Rule>();
    d.PrintTemplate = TTBA012Rule::Kind();
    return d;
}

TTBA012Form::TTBA012Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA012Form"));
    setWindowTitle(QStringLiteral("产成品请购单"));
}

TTBA012Form::~TTBA012Form() = default;

void TTBA012Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    FillNewOperatorBill(*this, datasetMaster, TTBA012Rule::Kind());
}

void TTBA012Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
}

} // namespace orvia::modules::purchasing
