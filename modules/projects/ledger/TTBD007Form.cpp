/*
 * Binds the registration form to its tables through a static descriptor and lets datasets, unit
 * grids and customer filter work together through event handlers set up in the constructor.
 * Entering a registration opens the unit rows in SetFormState; from then on scrolling, deleting or
 * changing the quantity of a line keeps them in step, with RowMark as the link between a line and
 * its units. CheckBeforePost hands the typed units to the bill rule, and leaving entry closes them
 * again. The browsing side runs apart from this: the listed line drives its own unit grid, and the
 * customer filter works on the result rows alone.
 */
#include "modules/projects/ledger/TTBD007Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/projects/ledger/TLedgerQuery.h"
#include "modules/projects/ledger/TLedgerSerials.h"
#include "modules/projects/ledger/TTBD007ListNumDialog.h"
#include "modules/projects/ledger/TTBD007Rule.h"
#include "modules/projects/ledger/TTBD007_XHImportForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/projects/ledger/Warranty.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>

namespace orvia::modules::projects {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// What stays open on a registration the deliveries gave its lines.
const QString OpenAfterDeliveries =
    QStringLiteral("edtUserNo,cmbUserNo,edtMemo,gridDetail.GuaranteeStartDt,gridDetail.GuaranteeCourse,gridDetail.StockDt");

// A missing field and a null value both come back as nullopt, so callers test one condition before
// doing date arithmetic.
std::optional<DateTime> dateOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsDateTime();
}

} // namespace

// Runs as the argument of the base constructor, before any member of the form exists, so it has to
// stay static and free of form state.
TBillFormDescriptor TTBD007Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBD007Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("EquipmentRegNo");
    d.Master = {field("TBD007"), QStringLiteral("SELECT * FROM TBD007"), QStringLiteral("EquipmentRegNo,UserNo,SplNo,SplTypeNo,RegDt,RegManNo,Memo"),
                field("EquipmentRegNo")};
    // CalGuaranteeCourse is among the columns below but not in this field list: the constructor
    // creates it as a calculated field. GuaranteeCourse holds the warranty's end date, not its
    // length.
    d.Detail = {field("TBD008"), QStringLiteral("SELECT * FROM TBD008"),
                QStringLiteral("EquipmentRegNo,EquipmentNo,PrdWithinNo,RowNo,RowMark,Num,GuaranteeStartDt,GuaranteeCourse,CfgExp,StockDt"),
                field("RowNo")};
    d.Result = {field("VBD007"), QStringLiteral("SELECT * FROM VBD007"), {}, field("EquipmentRegNo")};
    d.Lookups = {{field("UserNo"), field("TAF071")},         {field("RegManNo"), field("TAF074")},
                 {field("SplNo"), field("VAF120_6")},        {field("SplTypeNo"), field("TAS021")},
                 {field("EquipmentNo"), field("TAF067_TBB012")}, {field("PrdWithinNo"), field("TAF068")}};
    d.MasterEdits = {{field("EquipmentRegNo"), QStringLiteral("登记号"), true}, {field("UserNo"), QStringLiteral("客户")},
                     {field("RegDt"), QStringLiteral("登记日期")},            {field("RegManNo"), QStringLiteral("登记人")},
                     {field("SplTypeNo"), QStringLiteral("供应商类型")},     {field("SplNo"), QStringLiteral("供应商")},
                     {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("EquipmentNo"), 130, TCellEditorKind::Auto, false, false, QStringLiteral("设备类别")},
                       {field("PrdWithinNo"), 150, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {field("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {field("GuaranteeStartDt"), 100, TCellEditorKind::Date, false, false, QStringLiteral("保修起始日期")},
                       {field("GuaranteeCourse"), 100, TCellEditorKind::Date, false, false, QStringLiteral("保修终止日期")},
                       {field("StockDt"), 100, TCellEditorKind::Date, true, false, QStringLiteral("出库日期")},
                       {field("CfgExp"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("配置说明")},
                       {field("CalGuaranteeCourse"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("保修期")}};
    d.Rule = RuleOf<TTBD007Rule>();
    return d;
}

TTBD007Form::TTBD007Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBD007Form"));
    setWindowTitle(QStringLiteral("设备台帐"));
    m_rowNumbers = std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo"));
    // RowMark, not the displayed RowNo, is what the unit rows are looked up by, so the handlers
    // below pass the mark everywhere.
    m_rowMarks = std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString());
    // A new line's warranty runs a year from today; a posted line without dates takes that too.
    const auto defaults = [this](TDataSet& lines) {
        const DateTime today = DateTime::fromQDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date());
        TField& start = lines.FieldByName(field("GuaranteeStartDt"));
        if (start.IsNull()) start.SetValue(Variant(today));
        // The start is settled first because the end counts from it: a line typed with start
        // 2024-03-10 and no end gets 2025-03-10, whatever today is. Dates already present are left
        // alone. A start on 29 February ends on 28 February, as addYears falls back to the last
        // valid day.
        TField& end = lines.FieldByName(field("GuaranteeCourse"));
        if (end.IsNull()) end.SetValue(Variant(DateTime::fromQDate(start.AsDateTime().date().addYears(1))));
    };
    // Each line, entered or listed, shows its warranty period.
    for (TDataSet* lines : {static_cast<TDataSet*>(&datasetDetail), static_cast<TDataSet*>(&dataSetResultDetail)}) {
        lines->CreateField(field("CalGuaranteeCourse"), ftString, 40, fkCalculated).SetDisplayLabel(QStringLiteral("保修期"));
        lines->OnCalcFields.add([](TDataSet& d) {
            // Both dates travel as optionals, so a line lacking one still gets a text from
            // WarrantyText instead of having a null read as a date.
            d.FieldByName(field("CalGuaranteeCourse")).SetValue(Variant(WarrantyText(dateOf(d, "GuaranteeStartDt"), dateOf(d, "GuaranteeCourse"))));
        });
    }
    m_lineNew = datasetDetail.OnNewRecord.connect(defaults);
    // With the same handler before each post, a date the user empties is filled again; an end
    // cleared alone is recounted from the start still on the line.
    m_linePost = datasetDetail.BeforePost.connect(defaults);
    m_query = std::make_unique<TLedgerQuery>(*panQuery(), DataModule() ? &DataModule()->DBConn : nullptr);
    // Each line's units beside it while entered; the listed line's beside the list's lines.
    m_serials = std::make_unique<TLedgerSerials>(DetailGrid(), GridDetail());
    // Read from the master at each call rather than stored, so a customer changed in mid-entry
    // takes effect on the next lookup.
    m_serials->Customer = [this] { return datasetMaster.Active() ? datasetMaster.FieldByName(field("UserNo")).AsString().trimmed() : QString(); };
    // The lines scroll while browsing too, when no unit rows are open, hence the IsOpen test here
    // and in the delete handler.
    datasetDetail.AfterScroll.add([this](TDataSet& lines) {
        if (m_serials->IsOpen()) m_serials->ShowLine(lines.IsEmpty() ? Variant::null() : lines.FieldByName(field("RowMark")).Value());
    });
    // The mark has to be read before the delete; afterwards the current row would be a
    // neighbouring line and the wrong units would go.
    datasetDetail.BeforeDelete.add([this](TDataSet& lines) {
        if (m_serials->IsOpen()) m_serials->DropLine(lines.FieldByName(field("RowMark")).Value());
    });
    dataSetResultDetail.AfterScroll.add([this](TDataSet&) { showListedSerials(); });
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) { showListedSerials(); });
    connect(m_serials->EditButton, &QPushButton::clicked, this, [this] { EditListedSerials(); });
    // The filter bar is built only when the list sits in a box layout. Otherwise UserFilter stays
    // null, which RefillUserFilter and applyUserFilter both check for.
    if (TDBGrid* list = ResultGrid(); list && list->parentWidget())
        if (auto* column = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) {
            auto* bar = new QWidget(list->parentWidget());
            bar->setObjectName(QStringLiteral("panUserFilter"));
            auto* line = new QHBoxLayout(bar);
            line->setContentsMargins(4, 2, 4, 2);
            line->addWidget(new QLabel(QStringLiteral("用户名称:"), bar));
            UserFilter = new QComboBox(bar);
            UserFilter->setObjectName(QStringLiteral("cmbUserFilter"));
            UserFilter->setMinimumWidth(220);
            line->addWidget(UserFilter);
            line->addStretch(1);
            // Inserting at the list's own index pushes the list one place on, so the bar lands
            // directly before it.
            column->insertWidget(column->indexOf(list), bar);
            // activated fires for a choice made by the user, not for setCurrentIndex, so refilling
            // the box does not start the filter by itself.
            connect(UserFilter, &QComboBox::activated, this, [this] { applyUserFilter(); });
        }
    datasetResult.AfterOpen.add([this](TDataSet&) { RefillUserFilter(); });
    // This handler can only narrow: a row already refused by an earlier handler stays refused, and
    // with no customer chosen the earlier answer stands. Numbers are compared trimmed because the
    // box stores them trimmed.
    datasetResult.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        if (accept && !m_chosenUser.isEmpty()) accept = rows.FieldByName(field("UserNo")).AsString().trimmed() == m_chosenUser;
    });
    TAction* fromDeliveries = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC003"), QStringLiteral("从销货单转入"));
    fromDeliveries->OnExecute = [this](TAction*) { ActFromTBC003Execute(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromDeliveries);
}

// Lets the import dialog fill a newly appended registration, then completes what the dialog leaves
// open: the links to the deliveries, the supplier type, the warranty dates and which controls stay
// usable. Without a data module or the expected rule it stops before anything is appended.
bool TTBD007Form::ActFromTBC003Execute()
{
    auto* rule = dynamic_cast<TTBD007Rule*>(GetRule());
    if (!DataModule() || !rule) return false;
    TTBD007_XHImportForm& picker = purchasing::KeepDialog(m_salesPicker, *this);
    if (!purchasing::AppendThroughDialog(
            *this, picker,
            [this, &picker, rule] {
                picker.SetTarget(datasetMaster, datasetDetail, *rule);
                picker.PrepareImport();
            },
            runPicker))
        return false;
    // InitNewRecord empties SalesLinks, so they are handed over after the append; set earlier, the
    // new record would wipe them.
    rule->SalesLinks = picker.Links();
    datasetMaster.FieldByName(field("SplTypeNo")).SetValue(Variant(QStringLiteral("GS")));
    // A year of warranty from the day the goods left.
    datasetDetail.CheckBrowseMode();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const std::optional<DateTime> left = dateOf(datasetDetail, "StockDt");
        // A line without a delivery date keeps the dates it already has.
        if (!left) continue;
        datasetDetail.Edit();
        // Overwrites whatever the line defaults put in. A line delivered on 2024-03-10 at 15:30
        // gets start 2024-03-10 and end 2025-03-10; date() drops the time of day.
        datasetDetail.FieldByName(field("GuaranteeStartDt")).SetValue(Variant(DateTime::fromQDate(left->date())));
        datasetDetail.FieldByName(field("GuaranteeCourse")).SetValue(Variant(DateTime::fromQDate(left->date().addYears(1))));
        datasetDetail.Post();
    }
    datasetDetail.First();
    // What the deliveries gave stays as they gave it.
    EnableControlsByList(OpenAfterDeliveries);
    return true;
}

// Adds to the base answer and never takes from it: one TAD041 row carrying this registration
// number is enough to report the deliveries as related and to name the fields that stay open.
bool TTBD007Form::CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode, QStringList* fieldLines)
{
    bool any = TvqQueryInputForm::CheckRelatedBills(kinds, messages, billNo, mode, fieldLines);
    // Only a change is limited: a delete takes the links with it.
    if (mode != 0 || !DataModule() || !datasetMaster.Active() || datasetMaster.IsEmpty()) return any;
    // An empty billNo means the registration currently in the master dataset.
    const QString reg = billNo.isEmpty() ? datasetMaster.FieldByName(field("EquipmentRegNo")).AsString().trimmed() : billNo.trimmed();
    if (bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TAD041 WHERE EquipmentRegNo = :Reg"), {{QStringLiteral("Reg"), Variant(reg)}})
            ->IsEmpty())
        return any;
    kinds << QStringLiteral("TBC003");
    if (!messages.isEmpty()) messages += u'\n';
    messages += QStringLiteral("    【销货单】");
    // The same list is applied right after an import, so a registration just made and one reopened
    // later leave the same fields open. Callers that want no field list pass null.
    if (fieldLines) *fieldLines << OpenAfterDeliveries;
    return true;
}

// Defined here rather than in the header because the unique_ptr members point to types only
// declared there; destroying them needs the full definitions included above.
TTBD007Form::~TTBD007Form() = default;

void TTBD007Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // Opened from the menu the list shows at once: every registration.
    if (m_shown) return;
    // Everything past this point happens on the first show only, so a form hidden and shown again
    // keeps its list. AppendOnShow therefore has to be set before the form is first shown.
    m_shown = true;
    m_query->FillTrees(DataModule() ? &DataModule()->DBConn : nullptr);
    // Opened for a single new registration, the form goes straight into entry and the list query
    // is not run.
    if (AppendOnShow) {
        ExecuteAppend();
        return;
    }
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
}

void TTBD007Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Links left from an earlier import must not be saved with a registration typed by hand.
    if (auto* rule = dynamic_cast<TTBD007Rule*>(GetRule())) rule->SalesLinks.clear();
    TvqDM* dm = DataModule();
    const DateTime now = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    datasetMaster.FieldByName(field("RegDt")).SetValue(Variant(DateTime::fromQDate(now.date())));
    // Without a known operator the field is set to null rather than to an empty text.
    datasetMaster.FieldByName(field("RegManNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    datasetMaster.FieldByName(field("SplTypeNo")).SetValue(Variant(QStringLiteral("GS")));
    // Read at every new record, so the preset customer also goes into later registrations begun in
    // the same form.
    if (!PresetCustomer.trimmed().isEmpty()) datasetMaster.FieldByName(field("UserNo")).SetValue(Variant(PresetCustomer.trimmed()));
}

TSqlCondition TTBD007Form::GetStartCondition() const { return m_query->Condition(DataModule() ? &DataModule()->DBConn : nullptr); }

// Rebuilds the customer box from the result rows and drops the choice made before. The old choice
// must go first, or the filter would go on hiding rows while the box already shows the entry for
// all.
void TTBD007Form::RefillUserFilter()
{
    if (!UserFilter) return;
    // A new list starts with every customer's rows.
    if (!m_chosenUser.isEmpty()) {
        m_chosenUser.clear();
        if (datasetResult.Active() && datasetResult.Filtered()) {
            // Switching the filter off and on makes the rows pass OnFilterRecord again, now with
            // no customer chosen.
            datasetResult.SetFiltered(false);
            datasetResult.SetFiltered(true);
        }
    }
    const QSignalBlocker quiet(UserFilter);
    UserFilter->clear();
    // The "-1" stored with this entry means no filter; applyUserFilter turns it into an empty
    // choice.
    UserFilter->addItem(QStringLiteral("All 全部"), QStringLiteral("-1"));
    if (datasetResult.Active()) {
        TADODataSet all;
        // A clone has its own position and filter, so walking it neither moves the list's current
        // row nor misses rows hidden there.
        all.Clone(datasetResult);
        all.SetFiltered(false);
        QSet<QString> seen;
        for (all.First(); !all.Eof(); all.Next()) {
            const QString no = all.FieldByName(field("UserNo")).AsString().trimmed();
            // A customer with three registrations gets one entry, named after the first row met.
            // Rows without a customer number give no entry and can be seen only under the one for
            // all.
            if (no.isEmpty() || seen.contains(no)) continue;
            seen.insert(no);
            UserFilter->addItem(no + u' ' + all.FieldByName(field("UserNm")).AsString().trimmed(), no);
        }
    }
    UserFilter->setCurrentIndex(0);
}

void TTBD007Form::applyUserFilter()
{
    m_chosenUser = UserFilter ? UserFilter->currentData().toString() : QString();
    if (m_chosenUser == u"-1") m_chosenUser.clear();
    // m_chosenUser has to be final before this call, since the filter handler reads it for each
    // row.
    RefreshFilterState();
    if (datasetResult.Active()) datasetResult.First();
}

// A saved registration may bring in a customer the box does not offer yet. Refilling sets the box
// back to its first entry, and applyUserFilter then reads that, so after a save the list shows all
// customers.
void TTBD007Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    RefillUserFilter();
    applyUserFilter();
}

void TTBD007Form::showListedSerials()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const bool line = dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty();
    // Called even when there is no listed line, with an empty number and a null mark, so the unit
    // grid is told that nothing is current.
    m_serials->ShowListed(dm->DBConn, line ? dataSetResultDetail.FieldByName(field("EquipmentRegNo")).AsString() : QString(),
                          line ? dataSetResultDetail.FieldByName(field("RowMark")).Value() : Variant::null());
}

bool TTBD007Form::EditListedSerials()
{
    TvqDM* dm = DataModule();
    const bool line = dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty();
    if (!dm || !line || !m_serials->Listed.Active() || m_serials->Listed.IsEmpty()) return false;
    const QString reg = dataSetResultDetail.FieldByName(field("EquipmentRegNo")).AsString().trimmed();
    if (reg.isEmpty() || dataSetResultDetail.FieldByName(field("ID")).IsNull()) return false;
    // The editor is created once and reused, so all its inputs are set again on each call, before
    // Prepare, which reads them to load and label the units.
    if (!m_serialEditor) m_serialEditor = new TTBD007ListNumDialog(this);
    TTBD007ListNumDialog& editor = *m_serialEditor;
    editor.EquipmentRegNo = reg;
    editor.RowMark = dataSetResultDetail.FieldByName(field("RowMark")).AsInteger();
    editor.EquipmentName = dataSetResultDetail.FieldByName(field("EquipmentNm")).AsString().trimmed();
    editor.UserName = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("UserNm")).AsString().trimmed() : QString();
    // Loading, editing and writing share one handler: a failure in any of them ends as a message
    // and false.
    try {
        editor.Prepare(dm->DBConn);
        if ((runSerialEditor ? runSerialEditor(editor) : editor.ShowModal()) != mrOk) return false;
        const QString typed = editor.Typed();
        // Confirming without a change yields an empty text; the procedure is then not called and
        // the result is false.
        if (!typed.isEmpty())
            bills::callProcedure(dm->DBConn, QStringLiteral("LedgerSerialEdits;1"),
                                 {{QStringLiteral("@EquipmentRegNo"), Variant(reg)}, {QStringLiteral("@Serials"), Variant(typed)}});
        showListedSerials();
        return !typed.isEmpty();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

// Compares the new state with m_entering, the previous one, and acts only when entry begins or
// ends. A change between Append and Edit thus does not reopen the units and lose what was typed,
// which is why m_entering is updated only after both tests.
void TTBD007Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    TvqDM* dm = DataModule();
    if (entering && !m_entering && dm) {
        // Only an existing registration has saved units to read; a new one opens with an empty
        // number.
        const QString reg = state == FormStates::Edit ? datasetMaster.FieldByName(field("EquipmentRegNo")).AsString() : QString();
        const bool line = datasetDetail.Active() && !datasetDetail.IsEmpty();
        m_serials->Open(dm->DBConn, reg, line ? datasetDetail.FieldByName(field("RowMark")).Value() : Variant::null());
        // Lines already there before the units were read (an import) get theirs now.
        if (line) {
            // The walk below moves the current line, and each move fires the scroll handler, so
            // the user's line is remembered and restored afterwards.
            const TBookmark at = datasetDetail.GetBookmark();
            for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
                m_serials->FollowQuantity(datasetDetail.FieldByName(field("RowMark")).Value(), datasetDetail.FieldByName(field("Num")).AsFloat());
            datasetDetail.GotoBookmark(at);
        }
    }
    if (!entering && m_entering) {
        m_serials->Close();
        // Cleared with the rows, or a later save could still carry the units of this registration.
        if (auto* rule = dynamic_cast<TTBD007Rule*>(GetRule())) rule->TypedSerials.clear();
        showListedSerials();
    }
    m_entering = entering;
    m_serials->Grid->SetReadOnly(!entering);
}

bool TTBD007Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    TvqDM* dm = DataModule();
    if (!dm || !m_serials->IsOpen()) return true;
    // A refused serial number stops the save before the rule receives anything. TypedSerials is
    // filled last, when the other checks have passed.
    if (!m_serials->CheckCurrent(*this, dm->DBConn)) return false;
    if (auto* rule = dynamic_cast<TTBD007Rule*>(GetRule())) rule->TypedSerials = m_serials->Typed();
    return true;
}

void TTBD007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // A line's quantity decides how many units it has.
    if (&dataSet == &datasetDetail)
        if (TField* num = dataSet.FindField(field("Num")))
            num->OnChange.add([this](TField& f) {
                // Only a line being edited or inserted resizes its units; changes in any other
                // state are passed over. An emptied quantity counts as 0, which leaves the line
                // without units.
                if (m_serials->IsOpen() && (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert))
                    m_serials->FollowQuantity(datasetDetail.FieldByName(field("RowMark")).Value(), f.IsNull() ? 0.0 : f.AsFloat());
            });
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VBD007") : &dataSet == &datasetMaster ? field("TBD007") : field("VBD008"));
}

} // namespace orvia::modules::projects
