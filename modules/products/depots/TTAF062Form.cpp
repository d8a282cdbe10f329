#include "modules/products/depots/TTAF062Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/depots/TTAF062Rule.h"
#include "modules/products/depots/TTAF063Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF062Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF062");
    d.KeyField = d.BillNoField = QStringLiteral("DepotNo");
    d.Master = {QStringLiteral("TAF062"), QStringLiteral("SELECT * FROM TAF062"),
                QStringLiteral("DepotNo,DepotName,DepotCode,AscrpComNo,StopUseState,InDepotCheckMark,DummyDepotMark,MinusStockMark,AscrpZoneNo"),
                QStringLiteral("DepotNo")};
    d.Result = {QStringLiteral("VAF062"), QStringLiteral("SELECT * FROM VAF062"), {}, QStringLiteral("DepotNo")};
    d.Lookups = {{QStringLiteral("AscrpComNo"), QStringLiteral("TAF022")}, {QStringLiteral("AscrpZoneNo"), QStringLiteral("TAD004_2")}};
    d.QueryConditions = {{QStringLiteral("DepotNo"), QStringLiteral("="), QStringLiteral("QDepotNo")},
                         {QStringLiteral("DepotName"), QStringLiteral("like"), QStringLiteral("QDepotName")},
                         {QStringLiteral("DepotCode"), QStringLiteral("like"), QStringLiteral("QDepotCode")},
                         {QStringLiteral("AscrpComNo"), QStringLiteral("in"), QStringLiteral("GSCombox")},
                         {QStringLiteral("AscrpZoneNo"), QStringLiteral("in"), QStringLiteral("QAscrpZoneNo")}};
    return d;
}

TTAF062Form::TTAF062Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF062"),
                     {{"DepotNo", "仓库编码"}, {"DepotName", "仓库名称"}, {"DepotCode", "仓库助记码"}, {"AscrpComNo", "归属公司"},
                      {"AscrpComName", "归属公司"}, {"AscrpZoneNo", "仓库所在地"}, {"AdminAreaName", "仓库所在地"},
                      {"UnitMarkName", "负库存"}, {"DummyDepotMarkName", "虚拟库"}, {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF062Form"));
    setWindowTitle(QStringLiteral("仓库编码设置"));
    m_codes << QStringLiteral("TAF062_1");
    MasterEdit(QStringLiteral("DepotNo"), QStringLiteral("仓库编码"))->setReadOnly(true);
    AddMasterLookup(*this, QStringLiteral("AscrpComNo"), QStringLiteral("归属公司"), QStringLiteral("TAF022"));
    MasterEdit(QStringLiteral("DepotName"), QStringLiteral("仓库名称"));
    MasterEdit(QStringLiteral("DepotCode"), QStringLiteral("仓库助记码"));
    AddMasterLookup(*this, QStringLiteral("AscrpZoneNo"), QStringLiteral("仓库所在地"), QStringLiteral("TAD004_2"));

    // The places and keepers of the selected depot, right of the list.
    {
        QFrame* right = AddSidePanel(ClientArea(), QStringLiteral("Splitter2"), QStringLiteral("Panel4"), false);
        auto* layout = static_cast<QVBoxLayout*>(right->layout());
        layout->addWidget(new QLabel(QStringLiteral("库位"), right));
        m_placesSource.setDataSet(&TAF063Dataset);
        TAF063Grid = new TDBGrid(right);
        TAF063Grid->setObjectName(QStringLiteral("TAF063Grid"));
        TAF063Grid->SetDataSource(&m_placesSource);
        layout->addWidget(TAF063Grid, 1);
        layout->addWidget(new QLabel(QStringLiteral("仓库管理员"), right));
        m_keepersSource.setDataSet(&DataSetResultManage);
        GridManage = new TDBGrid(right);
        GridManage->setObjectName(QStringLiteral("GridManage"));
        GridManage->SetDataSource(&m_keepersSource);
        layout->addWidget(GridManage, 1);
    }
    datasetResult.AfterScroll.add([this](TDataSet&) { LoadDepotParts(); });

    // The staff selection behind "设置仓库管理员": a hidden multiple-choice lookup of the employees.
    QEmpNo = new TvqLookUpComboBox2(this);
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    QEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    QEmpNo->hide();
    QEmpNo->OnCloseUp = [this](bool chosen) {
        if (!chosen) return;
        SetDepotKeepers(QEmpNo->Value() == TvqLookUpComboBox2::MultiChoiceKey ? QEmpNo->ChosenKeys() : QStringList{QEmpNo->Value()});
    };
    ActionList()->addAction(QStringLiteral("actSetDepotManage"), QStringLiteral("设置仓库管理员"), 203)->OnExecute =
        [this](TAction*) { ChooseDepotKeepers(); };
    TAction* places = ActionList()->addAction(QStringLiteral("actSetTAF063Form"), QStringLiteral("设置库位"), 203);
    places->OnExecute = [this](TAction*) { SetDepotPlaces(); };
    places->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };

    QFormLayout* conditions = AddConditionEdits(panCondition(), {{"QDepotNo", "仓库编码:"}, {"QDepotName", "仓库名称:"}, {"QDepotCode", "仓库助记码:"}});
    conditions->addRow(QStringLiteral("归属公司:"), NewChoiceLookup(panCondition(), "GSCombox", "TAF022"));
    conditions->addRow(QStringLiteral("仓库所在地:"), NewChoiceLookup(panCondition(), "QAscrpZoneNo", "TAD004_2"));
    vqLookUpComboBox22 = NewChoiceLookup(QueryBoxPanel(), "vqLookUpComboBox22", "TAF022");
    if (auto* bar = qobject_cast<QBoxLayout*>(QueryBoxPanel()->layout())) {
        bar->addWidget(new QLabel(QStringLiteral("公司:"), QueryBoxPanel()));
        bar->addWidget(vqLookUpComboBox22);
    }
    connect(vqLookUpComboBox22, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!datasetResult.Active()) return;
        ApplyResultFilter();
        ShowRecordCount();
    });
}

void TTAF062Form::FormShow()
{
    // After the framework's quick filter, which takes every row it does not refuse.
    m_companyFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        const QString company = fieldText(row, QStringLiteral("AscrpComNo"));
        const QString chosen = vqLookUpComboBox22->Value();
        const QStringList companies = chosen == TvqLookUpComboBox2::MultiChoiceKey ? vqLookUpComboBox22->ChosenKeys()
                                      : chosen.isEmpty()                             ? QStringList()
                                                                                     : QStringList{chosen};
        accept = accept && (companies.isEmpty() ? !company.isEmpty() : companies.contains(company));
    });
    TGoodsCodeForm::FormShow();
}

void TTAF062Form::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    datasetResult.SetFiltered(true);
}

void TTAF062Form::SetDepotPlaces()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return;
    TTAF063Form places(this);
    places.setWindowFlag(Qt::Window);
    places.setDataModule(DataModule());
    places.SingleDepot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    places.resize(350, 400);
    places.Initialize();
    if (RunPlaces)
        RunPlaces(places);
    else
        places.ShowModal();
    LoadDepotParts();
}

void TTAF062Form::ChooseDepotKeepers()
{
    const QString depot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    if (depot.isEmpty() || !DataModule()) return;
    auto keepers = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ManageEmpNo FROM TAF089 WHERE DepotNo = :No"),
                                   {{QStringLiteral("No"), Variant(depot)}});
    QStringList current;
    for (keepers->First(); !keepers->Eof(); keepers->Next()) current << fieldText(*keepers, QStringLiteral("ManageEmpNo"));
    QEmpNo->SetValues(current.join(u','));
    if (RunKeeperChoice)
        RunKeeperChoice(*QEmpNo);
    else
        QEmpNo->ShowMultiSelectDialog();
}

std::unique_ptr<TRule> TTAF062Form::CreateRule()
{
    return std::make_unique<TTAF062Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF062Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("MinusStockMark")).SetValue(Variant(true));
    datasetMaster.FieldByName(QStringLiteral("DummyDepotMark")).SetValue(Variant(false));
    // The one company the list shows is the new depot's.
    if (const QString company = vqLookUpComboBox22->Value(); !company.isEmpty() && company != TvqLookUpComboBox2::MultiChoiceKey)
        datasetMaster.FieldByName(QStringLiteral("AscrpComNo")).SetValue(Variant(company));
}

void TTAF062Form::LoadDepotParts()
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetResult.Active()) return;
    const QString depot = datasetResult.IsEmpty() ? QString() : fieldText(datasetResult, QStringLiteral("DepotNo"));
    const QString key = depot.isEmpty() ? QStringLiteral("NULL") : sql::quotedLiteral(depot);
    TAF063Dataset.Close();
    TAF063Dataset.SetConnection(&dm->DBConn);
    TAF063Dataset.SetCommandText(QStringLiteral("SELECT DepositaryName, DepositaryNo, ParentDepositaryNo FROM VAF063 WHERE AscrpDepotNo = %1 "
                                                "ORDER BY NoPath")
                                     .arg(key));
    TAF063Dataset.Open();
    FillMissingLabels(TAF063Dataset, {{"DepositaryName", "库位名称"}});
    for (const char* hidden : {"DepositaryNo", "ParentDepositaryNo"}) TAF063Dataset.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    DataSetResultManage.Close();
    DataSetResultManage.SetConnection(&dm->DBConn);
    DataSetResultManage.SetCommandText(QStringLiteral("SELECT TAF074.EmpNm, TAF089.DepotNo, TAF089.ManageEmpNo FROM TAF089 "
                                                      "LEFT OUTER JOIN TAF074 ON TAF089.ManageEmpNo = TAF074.EmpNo WHERE TAF089.DepotNo = %1")
                                           .arg(key));
    DataSetResultManage.Open();
    DataSetResultManage.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("仓库管理员"));
    for (const char* hidden : {"DepotNo", "ManageEmpNo"}) DataSetResultManage.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
}

void TTAF062Form::SetDepotKeepers(const QStringList& employees)
{
    const QString depot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    if (depot.isEmpty()) return;
    try {
        TTAF062Rule::SaveDepotKeepers(DataModule()->DBConn, depot, employees);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
    }
    LoadDepotParts();
}

bool TTAF062Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    TADOConnection& c = DataModule()->DBConn;
    const QString depot = fieldText(datasetMaster, QStringLiteral("DepotNo"));
    const TField& dummy = datasetMaster.FieldByName(QStringLiteral("DummyDepotMark"));
    if (!dummy.IsNull() && dummy.AsBoolean()
        && TTAF062Rule::HasOtherDummyDepot(c, fieldText(datasetMaster, QStringLiteral("AscrpComNo")), depot)) {
        MessageBox(this, TTAF062Rule::VirtualDepotMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const TField& minus = datasetMaster.FieldByName(QStringLiteral("MinusStockMark"));
    if (!minus.IsNull() && !minus.AsBoolean())
        if (const QString refusal = askGoodsRecord(c, QStringLiteral("TAF062"), depot, QStringLiteral("MINUS")); !refusal.isEmpty()) {
            MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    return true;
}

void TTAF062Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString depot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    TADOConnection& c = DataModule()->DBConn;
    if (const QString refusal = askGoodsRecord(c, QStringLiteral("TAF062"), depot, QStringLiteral("STOP")); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    try {
        // Checked again on the server over the depot as stopped, in the same batch.
        TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF062"), ModifyHandle));
        bills::execute(c, QStringLiteral("UPDATE TAF062 SET StopUseState = 0 WHERE DepotNo = :No"), {{QStringLiteral("No"), Variant(depot)}});
        queueGoodsCheck(c, QStringLiteral("TAF062"), depot, QStringLiteral("SAVE"));
        tx.commit();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    NotifyCodesChanged();
    RequeryAndLocate(Variant(depot));
}

void TTAF062Form::ShowOperateError(const std::exception& e)
{
    if (isUniqueViolation(e)) {
        const TField* dummy = datasetMaster.FindField(QStringLiteral("DummyDepotMark"));
        const bool virtualClash = dummy && !dummy->IsNull() && dummy->AsBoolean()
                                  && TTAF062Rule::HasOtherDummyDepot(DataModule()->DBConn, fieldText(datasetMaster, QStringLiteral("AscrpComNo")),
                                                                     fieldText(datasetMaster, QStringLiteral("DepotNo")));
        TGoodsCodeForm::ShowOperateError(EDatabaseError(
            virtualClash ? TTAF062Rule::VirtualDepotMessage : QStringLiteral("字段\"%1\"重复！").arg(QStringLiteral("仓库助记码"))));
        return;
    }
    TGoodsCodeForm::ShowOperateError(e);
}

} // namespace orvia::modules::products
