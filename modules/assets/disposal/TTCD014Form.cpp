#include "modules/assets/disposal/TTCD014Form.h"

#include "modules/assets/common/ComputedValue.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "modules/assets/disposal/TTCD014Rule.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvia::modules::assets {

namespace {

const QString Kind = QStringLiteral("TCD014");

} // namespace

TBillFormDescriptor TTCD014Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TCD014"), QStringLiteral("SELECT * FROM TCD014"),
                QStringLiteral("BlKindNo,BlNo,ComNo,ChangeTypeNo,ChangeDt,ChangeExp,RecDt,RecManNo,SquareManTypeNo,SquareManNo,SquareSum"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCD015"), QStringLiteral("SELECT * FROM VCD015"),
                QStringLiteral("BlNo,RowNo,BankrollSysNo,Netvalue,TransactSum,Memo"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCD014"), QStringLiteral("SELECT * FROM VCD014"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("ChangeDt"), QStringLiteral("处置日期")},
                     {QStringLiteral("ChangeExp"), QStringLiteral("处置说明")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")}, {QStringLiteral("RecManNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BankrollSysNo"), 110, TCellEditorKind::Auto, false, false, QStringLiteral("系统号")},
                       {QStringLiteral("BankrollName"), 140, TCellEditorKind::Auto, true, false, QStringLiteral("资产名称")},
                       {QStringLiteral("Netvalue"), 90, TCellEditorKind::Number, true, true, QStringLiteral("净值")},
                       {QStringLiteral("TransactSum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("处置金额")},
                       {QStringLiteral("Banlance"), 90, TCellEditorKind::Number, true, true, QStringLiteral("差额")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.MoneyFields = {QStringLiteral("Netvalue"), QStringLiteral("TransactSum"), QStringLiteral("Banlance")};
    d.RelationCodes = {{QStringLiteral("BANKROLLACCOUNT"), {}}};
    d.Rule = RuleOf<TTCD014Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTCD014Form::TTCD014Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD014Form"));
    setWindowTitle(QStringLiteral("资产处置"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = new QLineEdit(panQuery());
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单据号码:"), m_qBlNo);
}

TTCD014Form::~TTCD014Form() = default;

TSqlCondition TTCD014Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(Kind);
    if (const QString typed = m_qBlNo->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

bool TTCD014Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCD014Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("ChangeDt")).SetValue(Variant(now.datePart()));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
}

void TTCD014Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_rowLinks.clear();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).OnChange.connect([this](TField&) { unitChanged(); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("TransactSum")).OnChange.connect([this](TField& f) {
        if (m_busy) return;
        putComputed(datasetDetail.FieldByName(QStringLiteral("Banlance")),
            Variant(datasetDetail.FieldByName(QStringLiteral("Netvalue")).AsCurrency() - f.AsCurrency()));
    }));
}

void TTCD014Form::unitChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
    if (sysNo.isEmpty()) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    TADOStoredProc figures;
    figures.SetConnection(&DataModule()->DBConn);
    figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
    figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(sysNo);
    figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(datasetMaster.FieldByName(QStringLiteral("ChangeDt")).Value());
    figures.Open();
    const Currency net = figures.IsEmpty() ? Currency() : figures.FieldByName(QStringLiteral("ClearValue")).AsCurrency();
    auto unit = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentName FROM VCD009 WHERE SysNo = :No"),
                                {{QStringLiteral("No"), sysNo}});
    putComputed(datasetDetail.FieldByName(QStringLiteral("BankrollName")),
        unit->IsEmpty() ? Variant::null() : unit->FieldByName(QStringLiteral("EquipmentName")).Value());
    putComputed(datasetDetail.FieldByName(QStringLiteral("Netvalue")), Variant(net));
    putComputed(datasetDetail.FieldByName(QStringLiteral("TransactSum")), Variant(net));
    putComputed(datasetDetail.FieldByName(QStringLiteral("Banlance")), Variant(Currency()));
}

} // namespace orvia::modules::assets
