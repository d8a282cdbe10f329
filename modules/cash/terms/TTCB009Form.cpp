/*
 * Runs a page of two linked lists: units found by a search at the left, the terms of the current
 * unit at the right. Typing and row moves only start single-shot timers; SearchUnits then refills
 * DataSetCAUnit, whose opening starts the timer for ShowUnitTerms. That query opens the result
 * dataset, and DataSetOpened names its term rows and shows the rates as percents. A save or delete
 * repeats the search, finds the unit again and shows its terms at once, without waiting for the
 * timers.
 */
#include "modules/cash/terms/TTCB009Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/PlaceBesideList.h"
#include "modules/cash/terms/PercentRates.h"
#include "modules/cash/terms/TDigitsCellEditor.h"
#include "modules/cash/terms/TTCB009Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/VQUnionGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

const QString Rate = QStringLiteral("CashPointRate");

} // namespace

TBillFormDescriptor TTCB009Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TCB009");
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("PayTypeNo");
    d.Master = {QStringLiteral("TCB009"), QStringLiteral("SELECT * FROM TCB009"), QStringLiteral("PayTypeNo,CaUnitNo,DefaultTypeMark"),
                QStringLiteral("PayTypeNo")};
    d.Detail = {QStringLiteral("TCB010"), QStringLiteral("SELECT * FROM TCB010"), QStringLiteral("PayTypeNo,RowNo,RowMark,PayDayNum,CashPointRate"),
                QStringLiteral("RowNo")};
    // nameTermRows counts on this order: the rows of one term must stand together.
    d.Result = {QStringLiteral("VCB010"), QStringLiteral("SELECT * FROM VCB010"), {}, QStringLiteral("PayTypeNo,RowNo")};
    d.MasterEdits = {{QStringLiteral("CaUnitNo"), QStringLiteral("供应商")}};
    d.Lookups = {{QStringLiteral("CaUnitNo"), QStringLiteral("TAF071_3")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {QStringLiteral("PayDayNum"), 100, TCellEditorKind::Number, false, false, QStringLiteral("付款天数")},
                       {Rate, 100, TCellEditorKind::Text, false, false, QStringLiteral("现金折扣率")}};
    d.Rule = RuleOf<TTCB009Rule>();
    return d;
}

TTCB009Form::TTCB009Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB009Form"));
    setWindowTitle(QStringLiteral("采购帐期设置"));
    DataSetCAUnit.SetName(QStringLiteral("DataSetCAUnit"));

    auto* left = new QFrame(ClientArea());
    left->setObjectName(QStringLiteral("PanelCAUnit"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    auto* search = new QFrame(left);
    search->setObjectName(QStringLiteral("pnlCAUnitNm"));
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel(QStringLiteral("供应商:"), search);
    label->setObjectName(QStringLiteral("LabelCAUnit"));
    QCaUnitNo = new QLineEdit(search);
    QCaUnitNo->setObjectName(QStringLiteral("QCaUnitNo"));
    row->addWidget(label);
    row->addWidget(QCaUnitNo, 1);
    column->addWidget(search);
    m_unitSource = new TDataSource(this);
    m_unitSource->setDataSet(&DataSetCAUnit);
    GridCAUnit = new TDBGrid(left);
    GridCAUnit->setObjectName(QStringLiteral("GridCAUnit"));
    GridCAUnit->SetDataSource(m_unitSource);
    GridCAUnit->SetReadOnly(true);
    column->addWidget(GridCAUnit, 1);
    PlaceBesideList(ClientArea(), left, 260, QStringLiteral("spl1"));

    // One search 200 ms after the last key; the terms follow the unit the same way.
    TimerQueryCAUint = new QTimer(this);
    TimerQueryCAUint->setObjectName(QStringLiteral("TimerQueryCAUint"));
    TimerQueryCAUint->setSingleShot(true);
    TimerQueryCAUint->setInterval(200);
    connect(TimerQueryCAUint, &QTimer::timeout, this, [this] { SearchUnits(); });
    TimerDetailEx = new QTimer(this);
    TimerDetailEx->setObjectName(QStringLiteral("TimerDetailEx"));
    TimerDetailEx->setSingleShot(true);
    TimerDetailEx->setInterval(200);
    connect(TimerDetailEx, &QTimer::timeout, this, [this] { ShowUnitTerms(); });
    connect(QCaUnitNo, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Single quotes are refused as in every condition edit.
        if (text.contains(u'\'')) {
            // setText raises textChanged again with the cleaned text, and that inner call starts
            // the timer; hence the return. "ab'c" is searched as "abc".
            QCaUnitNo->setText(QString(text).remove(u'\''));
            return;
        }
        TimerQueryCAUint->start();
    });
    DataSetCAUnit.AfterOpen.add([this](TDataSet& rows) {
        SetDisplayLabels(rows, QStringLiteral("VCB009"));
        if (TField* f = rows.FindField(QStringLiteral("CaUnitNo"))) f->SetVisible(false);
        // Started for an empty result too, so that the terms of the unit shown before do not stay
        // at the right.
        TimerDetailEx->start();
    });
    // Each move starts the 200 ms anew: running through twenty rows quickly costs one query, for
    // the row where the cursor rests.
    DataSetCAUnit.AfterScroll.add([this](TDataSet&) { TimerDetailEx->start(); });
    // After a delete the suppliers are searched again: one whose last term went leaves the list.
    Action(QStringLiteral("actDelete"))->OnExecute = [this](TAction*) {
        // The unit is noted before the delete, because the search afterwards opens the list again
        // and loses the current row.
        const QString unit = CurrentUnit();
        // Cleared first, so that a value left from an earlier delete is not taken for this one's
        // success.
        DeleteDone = false;
        Delete();
        if (!DeleteDone) return;
        SearchUnits();
        // When the unit has left the list nothing is found, and ShowUnitTerms takes whichever row
        // is then current.
        DataSetCAUnit.Locate(QStringLiteral("CaUnitNo"), Variant(unit));
        ShowUnitTerms();
    };
    for (const char* hidden : {"ActFilterSet", "actViewBackForm"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
}

TTCB009Form::~TTCB009Form() = default;

// The cast holds because CreateRule makes no other type. The answer can be null, so callers test
// GetRule first.
TTCB009Rule* TTCB009Form::rule() const { return static_cast<TTCB009Rule*>(GetRule()); }

std::unique_ptr<TRule> TTCB009Form::CreateRule()
{
    return std::make_unique<TTCB009Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

// A condition no row meets: the page starts without terms, and they come only with a current unit.
TSqlCondition TTCB009Form::GetStartCondition() const
{
    TSqlCondition none;
    none.sql(QStringLiteral("1=2"));
    return none;
}

void TTCB009Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // The first search runs once, at the first show that has a data module; a show without one
    // leaves m_shown unset, so a later show can still do it.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    SearchUnits();
}

// The code of the current row, trimmed, or empty text when the list is closed or has no rows.
QString TTCB009Form::CurrentUnit() const
{
    return DataSetCAUnit.Active() && !DataSetCAUnit.IsEmpty() ? DataSetCAUnit.FieldByName(QStringLiteral("CaUnitNo")).AsString().trimmed() : QString();
}

void TTCB009Form::SearchUnits()
{
    // A direct call replaces a search still waiting on the timer, which would otherwise run a
    // second time.
    TimerQueryCAUint->stop();
    if (!GetRule()) return;
    rule()->FindPayTermUnits(QCaUnitNo->text(), DataSetCAUnit);
}

void TTCB009Form::ShowUnitTerms()
{
    TimerDetailEx->stop();
    if (!GetRule()) return;
    TSqlCondition unit;
    // The unit goes in through value() and is not pasted into the SQL text.
    unit.sql(QStringLiteral("CAUnitNo = ")).value(Variant(CurrentUnit()));
    RunQuery(unit, false, true);
}

// Numbers the terms by counting changes of PayTypeNo: rows with the numbers A, A, B are named
// "方式1", "方式1", "方式2". The names are places in the list, not stored numbers, so they shift when an
// earlier term is deleted.
void TTCB009Form::nameTermRows()
{
    if (!datasetResult.Active()) return;
    // "方式" and the term's place among the unit's terms, the rows being in term order.
    QString previous;
    int place = 0;
    // The walk moves the dataset's cursor; the row noted here is made current again afterwards.
    const int at = datasetResult.RecNo();
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString term = datasetResult.FieldByName(QStringLiteral("PayTypeNo")).AsString().trimmed();
        // The test for 0 lets the first row open a term even if its number is empty, and so equal
        // to the initial `previous`.
        if (place == 0 || term != previous) ++place;
        previous = term;
        datasetResult.SettleFieldValue(QStringLiteral("PayTypeName"), Variant(QStringLiteral("方式%1").arg(place)));
    }
    if (at > 0) datasetResult.SetRecNo(at);
    else datasetResult.First();
    // The rows of one term read as one block under its name.
    if (!ResultGrid()) return;
    if (!m_termBlocks) m_termBlocks = std::make_unique<TVQUnionGrid>(ResultGrid());
    // This runs at each opening of the result, so the merge set up last time is dropped before the
    // column is named again.
    m_termBlocks->Reset();
    m_termBlocks->MergeColumns(QStringLiteral("PayTypeName"));
    m_termBlocks->SetActive(true);
}

// The field keeps the fraction; only its text is converted. With `typed` false the field gets no
// conversion for input, which is enough for the result list.
void TTCB009Form::showRatesAsPercents(TDataSet& rows, bool typed)
{
    TField* rate = rows.FindField(Rate);
    if (!rate) return;
    // Cleared first, so that a dataset opened again does not collect a second handler.
    rate->OnGetText.clear();
    rate->OnGetText.add([](TField& f, QString& text, bool displayText) {
        if (f.IsNull()) {
            text.clear();
            return;
        }
        text = rates::PercentOfFraction(f.AsFloat());
        // The sign belongs to the display alone: 0.025 shows as "2.5%" but is edited as "2.5".
        if (displayText) text += u'%';
    });
    if (!typed) return;
    rate->OnSetText.clear();
    rate->OnSetText.add([](TField& f, const QString& text) {
        if (text.trimmed().isEmpty()) {
            // An emptied cell stores null, not a rate of 0.
            f.SetValue(Variant::null());
            return;
        }
        // "2.5%" and "2.5" both give "0.025". Text that is no number raises an exception before
        // the field is changed.
        const auto fraction = rates::FractionOfPercent(QString(text).remove(u'%'));
        if (!fraction) throw Exception(QStringLiteral("“%1”不是有效的比率！").arg(text));
        f.SetValue(Variant(fraction->toDouble()));
    });
}

// Called for each of the form's datasets, which are told apart by address. Settings on fields and
// columns are made here, after the base class has done its part.
void TTCB009Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TCB009"));
    if (&dataSet == &datasetDetail) {
        SetDisplayLabels(dataSet, QStringLiteral("TCB010"));
        showRatesAsPercents(dataSet, true);
        // The helpers of the previous opening are destroyed before new ones are made, which leaves
        // one of each on the detail rows.
        m_rowHelpers.clear();
        m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
        m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
        // The days are typed as digits alone.
        if (TDBGrid* rows = DetailGrid())
            for (int i = 0; i < rows->Columns().Count(); ++i)
                if (rows->Columns()[i].FieldName().compare(u"PayDayNum", Qt::CaseInsensitive) == 0)
                    rows->Columns()[i].SetEditor(std::make_shared<TDigitsCellEditor>());
    }
    if (&dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VCB010"));
        for (const char* hidden : {"ID", "RowMark", "PayTypeNo", "CAUnitNo"})
            if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
        showRatesAsPercents(dataSet, false);
        nameTermRows();
    }
}

void TTCB009Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // The fields can be set only while the record is being edited or inserted; a master back in
    // browse state is put into edit first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("DefaultTypeMark")).SetValue(Variant(false));
    // A new term starts with the unit chosen at the left; without one the field is left for the
    // user.
    if (const QString unit = CurrentUnit(); !unit.isEmpty()) datasetMaster.FieldByName(QStringLiteral("CaUnitNo")).SetValue(Variant(unit));
}

bool TTCB009Form::CheckBeforePost()
{
    // Kept for AfterPost, which needs the unit after the list has been opened again.
    m_savedUnit = datasetMaster.FieldByName(QStringLiteral("CaUnitNo")).AsString().trimmed();
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // A step without days falls due on the day of the purchase.
    TDataSet walk;
    // The clone is walked in place of the detail itself, so the row the user is on stays current.
    walk.Clone(datasetDetail);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (walk.FieldByName(QStringLiteral("PayDayNum")).IsNull()) {
            walk.Edit();
            walk.FieldByName(QStringLiteral("PayDayNum")).SetValue(Variant(0));
            walk.Post();
        }
    // Comes last, when the base checks have passed and the save is going on.
    askConstraints();
    return true;
}

bool TTCB009Form::FormDeleteBefore()
{
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    askConstraints();
    return true;
}

// Fills in what the rule's constraint check reads; CheckBeforePost and FormDeleteBefore both call
// it just before the rule does its work.
void TTCB009Form::askConstraints()
{
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    const TField* unit = datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("CaUnitNo")) : nullptr;
    // With the master closed or no unit entered, an empty value replaces the customer of an
    // earlier save.
    rule->CustNo = unit && !unit->IsNull() ? Variant(unit->AsString().trimmed()) : Variant();
    rule->BillDatetime = Variant(GetServerDateTime(&DataModule()->DBConn));
    // A term has none of these; they are emptied so that no older value takes part in the check.
    rule->ComNo = rule->DeptNo = rule->EmpNo = rule->Money = Variant();
    rule->CheckConstrainFlag = true;
}

// The search opens the list anew, so the saved unit is located before its terms are shown. Both
// steps may start TimerDetailEx, and ShowUnitTerms stops it, which leaves one query. A unit that
// the typed search text excludes is not found, and the terms shown are then those of the current
// row.
void TTCB009Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    SearchUnits();
    if (!m_savedUnit.isEmpty()) DataSetCAUnit.Locate(QStringLiteral("CaUnitNo"), Variant(m_savedUnit));
    ShowUnitTerms();
}

} // namespace orvia::modules::cash
