/*
 * Provides the disposal bill for assets and, through a derived form, the one for equipment, both
 * described by one function that varies with the bill kind. A unit number entered in a detail row
 * is looked up on the server, and the row's name and amounts are filled from the answer. A
 * disposal sum typed afterwards updates the difference from the net value. While a lookup writes
 * its results, m_busy keeps the handlers from answering those writes. The handlers are connected
 * anew whenever the detail dataset opens.
 */
#include "modules/assets/disposal/TTCD014Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include "modules/assets/common/ComputedValue.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "modules/assets/disposal/TTCD014Rule.h"
#include "modules/assets/picker/TUnitPicking.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvia::modules::assets {

// Both kinds keep their bills in TCD014 and TCD015 and are told apart by BlKindNo, which
// GetStartCondition filters on. They differ in the view the rows are read from, in the grid's
// columns and in the print template. A column added to the grid has to exist in the view of that
// kind.
TBillFormDescriptor TTCD014Form::Describe(const QString& kind)
{
    const bool equipment = kind == u"TCD014_1";
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.Master = {QStringLiteral("TCD014"), QStringLiteral("SELECT * FROM TCD014"),
                QStringLiteral("BlKindNo,BlNo,ComNo,ChangeTypeNo,ChangeDt,ChangeExp,RecDt,RecManNo,SquareManTypeNo,SquareManNo,SquareSum"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCD015"), equipment ? QStringLiteral("SELECT * FROM VCD015_1") : QStringLiteral("SELECT * FROM VCD015"),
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
    // The column list is replaced as a whole, so a change to the asset columns above does not
    // reach the equipment bill. Equipment rows show no net value and no difference, and take their
    // name from EquipmentName.
    if (equipment)
        d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                           {QStringLiteral("BankrollSysNo"), 110, TCellEditorKind::Auto, false, false, QStringLiteral("系统号")},
                           {QStringLiteral("EquipmentName"), 140, TCellEditorKind::Auto, true, false, QStringLiteral("设备名称")},
                           {QStringLiteral("TransactSum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("处置金额")},
                           {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.MoneyFields = {QStringLiteral("Netvalue"), QStringLiteral("TransactSum"), QStringLiteral("Banlance")};
    d.RelationCodes = {{QStringLiteral("BANKROLLACCOUNT"), {}}};
    d.Rule = RuleOf<TTCD014Rule>();
    d.PrintTemplate = kind;
    return d;
}

// The unit picking is attached here and not in the shared constructor, because the equipment form
// runs that constructor too and attaches a picking under its own kind.
TTCD014Form::TTCD014Form(QWidget* parent) : TTCD014Form(Describe(), QStringLiteral("资产处置"), parent)
{
    new TUnitPicking(*this, QStringLiteral("TCD014"));
}

TTCD014Form::TTCD014Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent)
{
    // The object name follows the kind: TCD014 gives TCD014Form, and TCD014_1 gives TCD014_1Form.
    setObjectName(QStringLiteral("%1Form").arg(descriptor.BillKind));
    setWindowTitle(caption);
    // The asset disposal takes its own kind's change types, the equipment disposal every type.
    TvqDBLookUpComboBox2* types = MasterLookup(QStringLiteral("ChangeTypeNo"), QStringLiteral("TAC067"), QStringLiteral("变动类型:"));
    if (descriptor.BillKind == u"TCD014") {
        types->SetFilter(QStringLiteral("BlKindNo = 'TCD014'"));
        types->SetFiltered(true);
    }
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = new QLineEdit(panQuery());
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单据号码:"), m_qBlNo);
}

TTCD014Form::~TTCD014Form() = default;

// The kind is always part of the condition, so the two disposals do not list each other's bills
// although they share a table. A blank number box adds nothing, which leaves the bills of the kind
// unrestricted.
TSqlCondition TTCD014Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(GetBlKindNo());
    // ESCAPE declares the backslash as the mark that makes a following % or _ literal in the
    // pattern.
    if (const QString typed = m_qBlNo->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

// Guards the unit lookups: values that arrive while a bill is merely being shown must not fetch
// new figures over the stored ones.
bool TTCD014Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// The base class sets up the record first, and the values here are laid over it. The kind has to
// be written because the query condition finds the bill by it. The recording user is filled in
// only when there is a data module to take the login from.
void TTCD014Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    // The disposal date is kept without its time, unlike RecDt. unitChanged passes it to the
    // server as the date for which a unit's value is asked.
    datasetMaster.FieldByName(QStringLiteral("ChangeDt")).SetValue(Variant(now.datePart()));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(GetBlKindNo()));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
}

void TTCD014Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The handlers belong to the detail rows; the opening of another dataset leaves them as they
    // are.
    if (&dataSet != &datasetDetail) return;
    // Old links and helpers are dropped before new ones are made, so that opening the detail again
    // does not leave two sets answering the same change.
    m_rowLinks.clear();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).OnChange.connect([this](TField&) { unitChanged(); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("TransactSum")).OnChange.connect([this](TField& f) {
        // During a lookup unitChanged writes the net value, the sum and the difference itself, so
        // this handler stays out of it.
        if (m_busy) return;
        // A net value of 1000 and a typed sum of 800 leave 200; a sum of 1200 gives -200.
        putComputed(datasetDetail.FieldByName(QStringLiteral("Banlance")),
            Variant(datasetDetail.FieldByName(QStringLiteral("Netvalue")).AsCurrency() - f.AsCurrency()));
    }));
}

// Fills the row for the entered asset. The disposal sum is proposed equal to the net value on the
// disposal date, which makes the difference zero; changing the unit therefore replaces a sum typed
// earlier. An empty number leaves the row as it was.
void TTCD014Form::unitChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
    if (sysNo.isEmpty()) return;
    // Restored on leaving the function, even when a query throws, so a failed lookup does not
    // leave the handlers switched off.
    QScopedValueRollback<bool> busy(m_busy, true);
    TADOStoredProc figures;
    figures.SetConnection(&DataModule()->DBConn);
    figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
    figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(sysNo);
    figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(datasetMaster.FieldByName(QStringLiteral("ChangeDt")).Value());
    figures.Open();
    // A unit for which the procedure returns no row counts as worth zero and is not refused here.
    const Currency net = figures.IsEmpty() ? Currency() : figures.FieldByName(QStringLiteral("ClearValue")).AsCurrency();
    auto unit = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentName FROM VCD009 WHERE SysNo = :No"),
                                {{QStringLiteral("No"), sysNo}});
    // The name is written as null when the unit is not found, so that the previous unit's name
    // does not stay in the row.
    putComputed(datasetDetail.FieldByName(QStringLiteral("BankrollName")),
        unit->IsEmpty() ? Variant::null() : unit->FieldByName(QStringLiteral("EquipmentName")).Value());
    putComputed(datasetDetail.FieldByName(QStringLiteral("Netvalue")), Variant(net));
    putComputed(datasetDetail.FieldByName(QStringLiteral("TransactSum")), Variant(net));
    putComputed(datasetDetail.FieldByName(QStringLiteral("Banlance")), Variant(Currency()));
}

TTCD014_1Form::TTCD014_1Form(QWidget* parent) : TTCD014Form(Describe(QStringLiteral("TCD014_1")), QStringLiteral("设备处置"), parent)
{
    new TUnitPicking(*this, QStringLiteral("TCD014_1"));
}

// Works like the asset lookup but asks for no value by date: the Sum held for the piece is
// proposed as the disposal amount, and neither net value nor difference is written.
void TTCD014_1Form::unitChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
    if (sysNo.isEmpty()) return;
    // Keeps the TransactSum handler, connected by the base form, from running on the proposed
    // amount.
    QScopedValueRollback<bool> busy(m_busy, true);
    auto piece = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentName, Sum FROM VCD009_11 WHERE SysNo = :No"),
                                 {{QStringLiteral("No"), sysNo}});
    putComputed(datasetDetail.FieldByName(QStringLiteral("EquipmentName")),
                piece->IsEmpty() ? Variant::null() : piece->FieldByName(QStringLiteral("EquipmentName")).Value());
    // A piece that is not found gives zero, so the amount of the unit entered before does not
    // remain.
    putComputed(datasetDetail.FieldByName(QStringLiteral("TransactSum")),
                Variant(piece->IsEmpty() ? Currency() : piece->FieldByName(QStringLiteral("Sum")).AsCurrency()));
}

} // namespace orvia::modules::assets
