/*
 * Form for metering bills: a header from TCG004, lines from TCG005 and a result list from VCG004,
 * wired up by the descriptor handed to the base form. A new bill first takes a snapshot of the
 * latest reading of each meter, and a line then starts at the reading found there when its meter
 * is chosen. Two check boxes stand for the header's StartMark; ticking one blanks customer and
 * money on the lines, at the click, when a line's meter changes and again before posting. The line
 * helpers and handlers are rebuilt whenever the detail dataset opens, because they hang on that
 * dataset. The query panel is turned into one SQL condition, which the base form's query machinery
 * runs.
 */
#include "modules/facilities/metering/TTCG004Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "modules/facilities/bills/FacilityBillQuery.h"
#include "modules/facilities/metering/TTCG004Rule.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The two states in which the opening boxes are enabled and may change the bill's data.
bool editing(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

} // namespace

// Runs as an argument of the base constructor, before any member of this class exists, so it must
// work without the form's own fields.
TBillFormDescriptor TTCG004Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCG004Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {field("TCG004"), QStringLiteral("SELECT * FROM TCG004"),
                QStringLiteral("BlKindNo,BlNo,ComNo,OperationDt,RecManNo,RecDt,BlProcStateNo,BlActStateNo,StartMark,Memo"), field("BlNo")};
    d.Detail = {field("TCG005"), QStringLiteral("SELECT * FROM TCG005"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,CustNo,MeasEquipmentNo,MeasUnitNo,InLayNum,BookLayNum,ConsumeNum,Price,IncomeSum,Memo"),
                field("RowNo")};
    d.Result = {field("VCG004"), QStringLiteral("SELECT * FROM VCG004"), {}, field("BlNo")};
    // The query panel and InitGridAutoFit name the same code tables for the same fields again, so
    // a table changed here has to be changed there too.
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("RecManNo"), field("TAF074")},
                 {field("BlProcStateNo"), field("TAS032")},  {field("MeasEquipmentNo"), field("TCG003")},
                 {field("CustNo"), field("TAF071")},         {field("MeasUnitNo"), field("TCG002")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号码:"), true},      {field("RecDt"), QStringLiteral("制单日期:"), true},
                     {field("RecManNo"), QStringLiteral("制单人:"), true},     {field("BlProcStateNo"), QStringLiteral("单据状态:"), true},
                     {field("ComNo"), QStringLiteral("公司:")},                {field("OperationDt"), QStringLiteral("业务日期:")},
                     {field("Memo"), QStringLiteral("备注:")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true},
                       {field("MeasEquipmentNo"), 140, TCellEditorKind::Picker},
                       {field("CustNo"), 160},
                       {field("MeasUnitNo"), 80, TCellEditorKind::Auto, true},
                       {field("InLayNum"), 80, TCellEditorKind::Number, true},
                       {field("BookLayNum"), 80, TCellEditorKind::Number},
                       {field("ConsumeNum"), 80, TCellEditorKind::Number, false, true},
                       {field("Price"), 80, TCellEditorKind::Number},
                       {field("IncomeSum"), 90, TCellEditorKind::Number, false, true},
                       {field("Memo"), 200}};
    d.Rule = RuleOf<TTCG004Rule>();
    return d;
}

// Builds what the descriptor does not cover: the opening boxes under the header edits and the rows
// of the query panel. The panel's edits are kept in m_query, where GetStartCondition reads them
// back.
TTCG004Form::TTCG004Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCG004Form"));
    setWindowTitle(QStringLiteral("计量登记单"));
    auto* boxes = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    m_meterOpening = new QCheckBox(QStringLiteral("设备期初"), boxes);
    m_meterOpening->setObjectName(QStringLiteral("chkMeterOpening"));
    m_customerOpening = new QCheckBox(QStringLiteral("客户期初"), boxes);
    m_customerOpening->setObjectName(QStringLiteral("chkCustomerOpening"));
    row->addWidget(m_meterOpening);
    row->addWidget(m_customerOpening);
    row->addStretch();
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QString(), boxes);
    // The boxes start disabled until SetFormState reports an editing state. They listen to
    // clicked, which Qt sends for a user's click but not for setChecked, so InitNewRecord and
    // LoadCurrentBill can set them without rewriting the bill.
    for (QCheckBox* box : {m_meterOpening, m_customerOpening}) {
        box->setEnabled(false);
        connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
    }
    // A widget takes one layout, so a form layout is added just when the panel has none yet.
    if (!panQuery()->layout()) new QFormLayout(panQuery());
    TConditionRows query(*panQuery());
    m_query.bill = query.Edit("QBlNo", "单据号码:");
    m_query.company = query.Lookup("QComNo", "TAF022", "公司:");
    m_query.customer = query.Lookup("QCustNo", "TAF071", "客户:");
    m_query.meter = query.Lookup("QMeasEquipmentNo", "TCG003", "设备名称:");
    // Of the two day ranges only the chosen one counts; the other is cleared and shut.
    const auto range = [&](const char* name, const char* caption, TDateEdit*& from, TDateEdit*& to) {
        auto* choice = new QRadioButton(QString::fromUtf8(caption), panQuery());
        choice->setObjectName(QString::fromLatin1(name));
        from = new TDateEdit(panQuery());
        to = new TDateEdit(panQuery());
        // Both ends start empty, which GetStartCondition reads as an open end rather than as a
        // date.
        from->clearDate();
        to->clearDate();
        auto* span = new QHBoxLayout;
        span->addWidget(choice);
        span->addWidget(from);
        span->addWidget(new QLabel(QStringLiteral("至"), panQuery()));
        span->addWidget(to);
        query.Add(QString(), span);
        return choice;
    };
    m_query.byOperation = range("rbOperationDt", "业务日期:", m_query.operationFrom, m_query.operationTo);
    m_query.byRecording = range("rbRecDt", "制单日期:", m_query.recordedFrom, m_query.recordedTo);
    // Captures the form and not the local variables, since it runs long after the constructor has
    // returned. It needs the four date edits, so it comes after both range calls.
    const auto follow = [this] {
        const bool operation = m_query.byOperation->isChecked();
        for (TDateEdit* day : {m_query.operationFrom, m_query.operationTo}) {
            day->setEnabled(operation);
            if (!operation) day->clearDate();
        }
        for (TDateEdit* day : {m_query.recordedFrom, m_query.recordedTo}) {
            day->setEnabled(!operation);
            if (operation) day->clearDate();
        }
    };
    // Radio buttons with the same parent exclude each other in Qt, so choosing the recording range
    // unchecks this button and one connection covers both directions.
    connect(m_query.byOperation, &QRadioButton::toggled, this, follow);
    m_query.byOperation->setChecked(true);
    follow();
    m_query.maker = query.Lookup("QRecManNo", "TAF074", "制单人:");
    m_query.memo = query.Edit("QMemo", "备注:");
}

// Every filter is appended with AND to a leading 1=1, so none has to know whether another came
// before it, and an empty panel finds all bills. Typed and chosen values go through value(), while
// the column names spliced into the SQL are literals from this method.
TSqlCondition TTCG004Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const auto text = [&](QLineEdit* edit, const char* column) {
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(Variant(u'%' + typed + u'%'));
    };
    // MultiChoiceKey is not a code that a column could equal, so it counts as no choice and the
    // condition is left out.
    const auto chosen = [](TvqLookUpComboBox2* box) {
        const QString value = box->Value().trimmed();
        return value == TvqLookUpComboBox2::MultiChoiceKey ? QString() : value;
    };
    text(m_query.bill, "BlNo");
    if (const QString company = chosen(m_query.company); !company.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    // A customer or a meter: the bills with a line of theirs.
    for (const auto& [box, column] : {std::pair{m_query.customer, "CustNo"}, {m_query.meter, "MeasEquipmentNo"}})
        if (const QString value = chosen(box); !value.isEmpty())
            c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCG005 WHERE %1 = ").arg(QLatin1String(column))).value(Variant(value)).sql(QStringLiteral(")"));
    // One of the two buttons is checked from the constructor on, so "not by operation" means by
    // recording date.
    const bool operation = m_query.byOperation->isChecked();
    TDateEdit* from = operation ? m_query.operationFrom : m_query.recordedFrom;
    TDateEdit* to = operation ? m_query.operationTo : m_query.recordedTo;
    const QString day = operation ? QStringLiteral("OperationDt") : QStringLiteral("RecDt");
    // Compared only when both ends are filled; the same day at both ends is a valid range of one
    // day.
    if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date()) throw Exception(QStringLiteral("开始时间不能大于结束时间！"));
    if (!from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(day)).value(Variant(DateTime::fromQDate(from->date())));
    // The upper bound is the start of the following day, exclusive, so times during the last day
    // still count. From 3 March to 5 March becomes >= 3 March and < 6 March.
    if (!to->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(day)).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    if (const QString maker = chosen(m_query.maker); !maker.isEmpty()) c.sql(QStringLiteral(" AND RecManNo = ")).value(Variant(maker));
    text(m_query.memo, "Memo");
    return c;
}

QString TTCG004Form::QueryByPanel()
{
    // The namespace is spelled out because this method hides the free function of the same name.
    // The condition is passed as a callable, so a reversed date range is not thrown before the
    // call.
    return facilities::QueryByPanel(*this, [this] { return GetStartCondition(); });
}

TTCG004Form::~TTCG004Form() = default;

// Lists all bills at the first show. The flag is set before the query starts, so a show arriving
// while it runs does not start another.
void TTCG004Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
}

QHash<QString, Variant> TTCG004Form::LatestReadings(TADOConnection& connection)
{
    QHash<QString, Variant> out;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT L.MeasEquipmentNo, L.BookLayNum FROM TCG005 L WHERE L.ID IN "
                                                           "(SELECT MAX(ID) FROM TCG005 GROUP BY MeasEquipmentNo)"));
    for (rows->First(); !rows->Eof(); rows->Next()) out.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).Value());
    return out;
}

void TTCG004Form::loadLastReadings()
{
    // Cleared first, so that without a data module no readings of an earlier bill remain and new
    // lines get an empty start reading.
    m_lastReadings.clear();
    if (DataModule()) m_lastReadings = LatestReadings(DataModule()->DBConn);
}

// Fills in the defaults of a new bill after the base has made the record. The readings are loaded
// here once, so all lines of the bill start from the readings as they stood when it was begun.
void TTCG004Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    loadLastReadings();
    TvqDM* dm = DataModule();
    const DateTime today = DateTime::fromQDate(GetServerDateTime(dm ? &dm->DBConn : nullptr).date());
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Variant(TTCG004Rule::Kind()));
    datasetMaster.FieldByName(field("OperationDt")).SetValue(Variant(today));
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(today));
    // Without a handler number the maker is stored as null, not as an empty code.
    datasetMaster.FieldByName(field("RecManNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
    datasetMaster.FieldByName(field("StartMark")).SetValue(Variant(0));
    // Keeps the boxes in step with the StartMark of 0 just set.
    m_meterOpening->setChecked(false);
    m_customerOpening->setChecked(false);
}

// Sets captions and hides code columns for the lists, then goes on for the detail dataset alone,
// whose numbering, calculation and meter handling are set up anew at each opening.
void TTCG004Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult || &dataSet == &datasetMaster ? field("VCG004") : field("VCG005"));
    // The lists show names, not the codes they stand for.
    if (&dataSet == &datasetResult)
        for (const char* code : {"ID", "BlKindNo", "ComNo", "RecManNo", "BlProcStateNo", "BlActStateNo", "StartMark"})
            if (TField* f = dataSet.FindField(field(code))) f->SetVisible(false);
    // Another dataset that carries the meter's name is taken for a list of lines. FindField gives
    // null for a column it lacks, so the names may cover more than one dataset has.
    if (&dataSet != &datasetDetail && dataSet.FindField(field("MeasEquipmentName")))
        for (const char* code : {"ID", "BlKindNo", "RowMark", "MeasEquipmentNo", "CustNo", "MeasUnitNo", "ShiftOutBlKind"})
            if (TField* f = dataSet.FindField(field(code))) f->SetVisible(false);
    if (&dataSet != &datasetDetail) return;
    // What belonged to the previous opening is let go first, so that helpers and handlers do not
    // pile up when the detail is opened again.
    m_lineLinks.clear();
    m_calc.reset();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    // Marks of our own: the row-mark helper reads a cleared number as 0, and a meter never read has no start reading.
    m_highestMark = 0;
    if (!datasetDetail.IsEmpty()) {
        // The scan moves the cursor, so the current line is remembered and restored.
        const TBookmark at = datasetDetail.GetBookmark();
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
            m_highestMark = std::max(m_highestMark, datasetDetail.FieldByName(field("RowMark")).AsInteger());
        datasetDetail.GotoBookmark(at);
    }
    // Numbers go on from the highest mark, not from the line count: with marks 1, 2 and 5 the next
    // line gets 6, and the first line of an empty bill gets 1. Deleting a line does not lower the
    // counter.
    m_lineInserted = datasetDetail.AfterInsert.connect([this](TDataSet& rows) {
        rows.FieldByName(field("RowMark")).SetValue(Variant(++m_highestMark));
    });
    // The meter's customer, unit and price come with it.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, field("VCG003"), field("MeasEquipmentNo"),
                                                                       field("MeasEquipmentNo"), QStringLiteral("CustNo,MeasUnitNo,Price"),
                                                                       QStringLiteral("CustNo,MeasUnitNo,Price"),
                                                                       DataModule() ? &DataModule()->DBConn : nullptr));
    // Consumption is the reading minus the start reading: 130 - 100 gives 30.
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A-B"), field("BookLayNum"), field("InLayNum"),
                                                                     field("ConsumeNum"), true));
    // Must stay below the helper that brings customer, unit and price. With an opening mark set,
    // meterChanged blanks customer and price, and values brought afterwards would undo that.
    m_lineLinks.push_back(datasetDetail.FieldByName(field("MeasEquipmentNo")).OnChange.connect([this](TField& f) { meterChanged(f); }));
    if (DetailGrid()) m_calc = std::make_unique<TTxSumFieldCalc>(DetailGrid(), QStringLiteral("ConsumeNum,Price,IncomeSum,MeasEquipmentNo"));
}

void TTCG004Form::meterChanged(TField& meter)
{
    const QString no = meter.AsString().trimmed();
    // An existing bill keeps its start readings; a new line starts where its meter stands.
    if (GetFormState() == FormStates::Append && !no.isEmpty()) {
        // A meter missing from the snapshot gets null, which keeps "no earlier reading" apart from
        // a reading of 0.
        const auto found = m_lastReadings.constFind(no);
        TField& start = datasetDetail.FieldByName(field("InLayNum"));
        start.SetValue(found == m_lastReadings.constEnd() ? Variant::null() : *found);
    }
    // Behind the meter's own values, which the helper made before this handler has brought.
    if (editing(GetFormState())) applyOpeningMark(false);
}

// Writes the boxes to the header's StartMark (1 for the meter box, 2 for the customer box, 0 for
// neither) and blanks the lines to match. With allLines false it touches the current line and
// leaves it unposted, as the user is still entering it. Callers see to it that the bill is being
// edited.
void TTCG004Form::applyOpeningMark(bool allLines)
{
    const int mark = m_meterOpening->isChecked() ? 1 : m_customerOpening->isChecked() ? 2 : 0;
    TField& startMark = datasetMaster.FieldByName(field("StartMark"));
    // Null is tested on its own, so that an unset mark is written as 0 even if it already reads as
    // 0. An unchanged mark leaves the header untouched.
    if (startMark.AsInteger() != mark || startMark.IsNull()) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        startMark.SetValue(Variant(mark));
    }
    // Without a mark the lines stay as they are; customers and prices blanked earlier are not
    // brought back.
    if (mark == 0 || datasetDetail.IsEmpty()) return;
    // Both marks drop customer, price and income; mark 1 also zeroes start reading and
    // consumption. A line from 100 to 130 that consumed 30 keeps these figures under mark 2, but
    // under mark 1 has start 0, reading 130 and consumption 0.
    const auto clear = [this, mark](TDataSet& rows) {
        if (rows.State() == dsBrowse) rows.Edit();
        rows.FieldByName(field("CustNo")).SetValue(Variant::null());
        if (mark == 1) {
            // The start reading goes before the consumption: changing it can make the calculation
            // helper put 130 - 0 = 130 into ConsumeNum, which the next line then sets to 0.
            rows.FieldByName(field("InLayNum")).SetValue(Variant(0));
            rows.FieldByName(field("ConsumeNum")).SetValue(Variant(0));
        }
        rows.FieldByName(field("Price")).SetValue(Variant(Currency()));
        rows.FieldByName(field("IncomeSum")).SetValue(Variant(Currency()));
    };
    if (!allLines) {
        clear(datasetDetail);
        return;
    }
    // A line still being entered is posted first, so that the bookmark belongs to a posted line
    // and the loop starts from browse state.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        clear(datasetDetail);
        datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(at);
}

void TTCG004Form::boxClicked(QCheckBox* box)
{
    // One mark at a time.
    QCheckBox* other = box == m_meterOpening ? m_customerOpening : m_meterOpening;
    // setChecked does not send clicked, so the other box's handler does not run and the lines are
    // gone through once.
    if (box->isChecked()) other->setChecked(false);
    if (editing(GetFormState())) applyOpeningMark(true);
}

// Applies the mark once more after the base's checks, because a customer or price may have been
// entered on a line since the box was clicked.
bool TTCG004Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    applyOpeningMark(true);
    return true;
}

// Shows the stored mark in the boxes. A closed header, a missing field or null counts as 0 and
// leaves both unticked.
void TTCG004Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    const TField* mark = datasetMaster.Active() ? datasetMaster.FindField(field("StartMark")) : nullptr;
    const int value = mark && !mark->IsNull() ? mark->AsInteger() : 0;
    m_meterOpening->setChecked(value == 1);
    m_customerOpening->setChecked(value == 2);
}

void TTCG004Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // The null test inside covers a state set before the constructor has made the boxes.
    for (QCheckBox* box : {m_meterOpening, m_customerOpening})
        if (box) box->setEnabled(editing(state));
}

void TTCG004Form::InitGridAutoFit(TGridColumnAutoFit& fit)
{
    // Each entry pairs a line field with its code table, matching the lookups in Describe.
    for (const char* entry : {"MeasEquipmentNo,TCG003", "MeasUnitNo,TCG002", "CustNo,TAF071"}) fit.AddLookupField(QString::fromLatin1(entry));
}

} // namespace orvia::modules::facilities
