/*
 * Runs the entry form for offset vouchers between two companies, with a line of filters above its
 * list. The filters feed GetStartCondition, which QueryByFilter turns into a new query on a
 * change, and InitNewRecord takes its default companies from the same boxes. Opening the master
 * ties the two company boxes together; opening the detail attaches numbering, SidedAmounts and the
 * link from template to item. Both attachments are renewed at every opening.
 */
#include "modules/ledger/common/TTAC069Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/ledger/common/ConditionLine.h"
#include "modules/ledger/common/SidedAmounts.h"
#include "modules/ledger/common/TTAC069_1Form.h"
#include "modules/ledger/common/TTAC069Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QBoxLayout>

namespace orvia::modules::ledger {

namespace {

// The item box of a row offers the items of the row's template only.
class TemplateItemsEditor : public TControlCellEditor {
public:
    explicit TemplateItemsEditor(TDataSet& rows) : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAC028")), m_rows(rows) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        // The filter is read from the current row when the editor is created, so it fits the row
        // on which editing begins.
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        auto* box = qobject_cast<TvqDBLookUpComboBox2*>(editor);
        const TField* chosen = m_rows.FindField(QStringLiteral("ReportTemplateNo"));
        // A row without a template keeps the unfiltered box and is offered all items.
        if (box && chosen && !chosen->AsString().trimmed().isEmpty()) {
            box->SetFilter(QStringLiteral("TemplateNo = %1").arg(sql::quotedLiteral(chosen->AsString().trimmed())));
            box->SetFiltered(true);
        }
        return editor;
    }

private:
    // A reference to the form's detail dataset, which has to outlive the editor.
    TDataSet& m_rows;
};

} // namespace

// Static because the base constructor needs the description before the form itself exists.
TBillFormDescriptor TTAC069Form::Describe()
{
    const QString kind = QStringLiteral("TAC069");
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.SequenceKey = kind;
    d.SequenceKind = 1;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("CounteractVoucherID");
    d.Master = {QStringLiteral("TAC069"), QStringLiteral("SELECT * FROM TAC069"),
                QStringLiteral("CounteractVoucherID,ComNo,RelevancyComNo,CounteractDt,RecDt,RecManNo,HandcraftMark,ProfitVoucherMark"),
                QStringLiteral("CounteractVoucherID")};
    d.Detail = {QStringLiteral("TAC068"),
                QStringLiteral("SELECT R.*, CASE WHEN R.JDOrientation = 1 THEN R.Sum END AS JIESum, "
                               "CASE WHEN R.JDOrientation = -1 THEN R.Sum END AS DAISum FROM TAC068 R"),
                QStringLiteral("CounteractVoucherID,RowMark,RowNo,ReportTemplateNo,ReportProjNo,JDOrientation,Sum,Brief"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAC069"), QStringLiteral("SELECT * FROM VAC069"), {}, QStringLiteral("CounteractDt")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("RelevancyComNo"), QStringLiteral("关联公司")},
                     {QStringLiteral("CounteractDt"), QStringLiteral("抵消月份")},
                     {QStringLiteral("ProfitVoucherMark"), QStringLiteral("利润结转"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单时间"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RelevancyComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ReportTemplateNo"), QStringLiteral("TAC061_3")},
                 {QStringLiteral("ReportProjNo"), QStringLiteral("TAC028")}};
    // JIESum and DAISum exist in the SELECT alone, and the detail's field list holds JDOrientation
    // and Sum instead; SidedAmounts carries typed amounts over to those two.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("ReportTemplateNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("报表模板")},
                       {QStringLiteral("ReportProjNo"), 220, TCellEditorKind::Auto, false, false, QStringLiteral("报表项目")},
                       {QStringLiteral("JIESum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("借方金额")},
                       {QStringLiteral("DAISum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("贷方金额")},
                       {QStringLiteral("Brief"), 200, TCellEditorKind::Text, false, false, QStringLiteral("摘要")}};
    d.Rule = RuleOf<TTAC069Rule>();
    return d;
}

TTAC069Form::TTAC069Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC069Form"));
    setWindowTitle(QStringLiteral("抵消处理"));
    const auto kind = [this](const char* name, const char* caption, bool profit) {
        ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption))->OnExecute = [this, profit](TAction*) {
            // Has to be set before the append runs, because InitNewRecord reads it while the new
            // record is being prepared. It keeps its value until one of the two actions sets it
            // again.
            NewProfitVoucher = profit;
            Action(QStringLiteral("actAppend"))->Execute();
        };
    };
    kind("actAppendOrdinary", "普通抵消", false);
    kind("actAppendProfit", "利润结转", true);
    ActionList()->addAction(QStringLiteral("ActRelevancy"), QStringLiteral("关联查看"))->OnExecute = [this](TAction*) { ShowRelatedBills(); };
    // This object is local, but the panel and its controls belong to the form and stay after the
    // constructor ends.
    ConditionLine conditions(this, "Panel6");
    const auto company = [&](const char* name, const char* caption) {
        TvqLookUpComboBox2* combo = conditions.Lookup(name, "TAF022", caption);
        // A change of company queries at once; there is no separate search button in this line.
        connect(combo, &TvqLookUpComboBox2::VQOnChange, this, &TTAC069Form::QueryByFilter);
        return combo;
    };
    const auto month = [&](const char* name) {
        auto* d = new TDateEdit(conditions.Panel());
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM"));
        // Cleared before the signal is connected below, so that emptying the box does not start a
        // query while the form is still being built. An empty month sets no bound.
        d->clearDate();
        conditions.Layout()->addWidget(d);
        connect(d, &QDateEdit::dateChanged, this, &TTAC069Form::QueryByFilter);
        return d;
    };
    FComNo = company("FComNo", "公司:");
    FRelevancyComNo = company("FRelevancyComNo", "关联公司:");
    conditions.Caption("抵消日期:");
    FVoucherDtFrom = month("FVoucherDtFrom");
    conditions.Caption("至:");
    FVoucherDtTo = month("FVoucherDtTo");
    conditions.Layout()->addStretch();
    // Puts the conditions directly above the result list, in the slot the list held until now.
    // Without a list, or with a parent that has no box layout, the panel is not placed in a
    // layout.
    if (TDBGrid* list = ResultGrid(); list && list->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) box->insertWidget(box->indexOf(list), conditions.Panel());
}

// GetStartCondition reads the controls afresh on each call, so the query follows what they show
// now.
void TTAC069Form::QueryByFilter() { ConditionLine::Requery(*this, GetStartCondition()); }

TSqlCondition TTAC069Form::GetStartCondition() const
{
    // Terms from the base form come first, and ConditionLine::And joins the ones below to them or
    // to each other.
    TSqlCondition condition = TvqQueryInputForm::GetStartCondition();
    const auto also = [&condition]() -> TSqlCondition& { return ConditionLine::And(condition); };
    // A box may hold several codes parted by commas: 01,02 in the first one gives ComNo IN with
    // these two values. An empty box adds no term.
    for (const auto& [combo, column] : {std::pair{FComNo, "ComNo"}, {FRelevancyComNo, "RelevancyComNo"}})
        if (combo)
            if (const QString chosen = TQueryConditionBuilder::ControlValue(*combo); !chosen.isEmpty())
                also().sql(QStringLiteral("%1 IN ").arg(QLatin1String(column))).valueList(chosen.split(u',', Qt::SkipEmptyParts));
    // Whole months: from the first day of the first one to before the month after the last.
    if (FVoucherDtFrom && !FVoucherDtFrom->isEmpty()) {
        // The day is ignored: any date in March 2024 gives CounteractDt from 2024-03-01 on.
        const QDate from = FVoucherDtFrom->date();
        also().sql(QStringLiteral("CounteractDt >= ")).value(Variant(DateTime::fromDate(from.year(), from.month(), 1)));
    }
    if (FVoucherDtTo && !FVoucherDtTo->isEmpty()) {
        // An upper month of May 2024 gives CounteractDt before 2024-06-01, which takes in the last
        // day of May with any time of day; December leads on to 1 January.
        const QDate after = QDate(FVoucherDtTo->date().year(), FVoucherDtTo->date().month(), 1).addMonths(1);
        also().sql(QStringLiteral("CounteractDt < ")).value(Variant(DateTime::fromQDate(after)));
    }
    return condition;
}

TTAC069Form::~TTAC069Form() = default;

void TTAC069Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // Setting fields needs an edit or insert state, which the base call may already have ended.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The time comes through GetServerDateTime, which is given a null connection when there is no
    // data module; the maker is then left unset.
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(GetServerDateTime(dm ? &dm->DBConn : nullptr)));
    if (dm) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo.trimmed()));
    datasetMaster.FieldByName(QStringLiteral("HandcraftMark")).SetValue(Variant(true));
    // Follows the action that began the record, ordinary or profit.
    datasetMaster.FieldByName(QStringLiteral("ProfitVoucherMark")).SetValue(Variant(NewProfitVoucher));
    // The pair chosen above the list, when one company of each is.
    for (const auto& [combo, field] : {std::pair{FComNo, "ComNo"}, {FRelevancyComNo, "RelevancyComNo"}})
        if (const QStringList chosen = TQueryConditionBuilder::ControlValue(*combo).split(u',', Qt::SkipEmptyParts); chosen.size() == 1)
            datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(Variant(chosen.first().trimmed().remove(u'\'')));
}

void TTAC069Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // Each company box offers every company but the other one's: a company is not offset against itself.
        m_pairChanged.clear();
        // The pairs run both ways: a change of ComNo narrows the box of RelevancyComNo, and the
        // reverse.
        for (const auto& [field, other] : {std::pair{"ComNo", "RelevancyComNo"}, {"RelevancyComNo", "ComNo"}}) {
            TField* chosen = datasetMaster.FindField(QString::fromLatin1(field));
            auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QString::fromLatin1(other)));
            // A field or control that is missing drops just its own direction of the link.
            if (!chosen || !box) continue;
            m_pairChanged.push_back(chosen->OnChange.connect([box](TField& f) {
                const QString company = f.AsString().trimmed();
                // With company 03 chosen, the other box gets the filter ComNo <> '03'; clearing
                // the company clears the filter text as well.
                box->SetFilter(company.isEmpty() ? QString() : QStringLiteral("ComNo <> %1").arg(sql::quotedLiteral(company)));
                // Switched off first because a box that is already filtered would otherwise see no
                // change of the flag when the text is replaced.
                box->SetFiltered(false);
                box->SetFiltered(!company.isEmpty());
            }));
        }
        return;
    }
    if (&dataSet != &datasetDetail) return;
    for (const auto& [field, label] : {std::pair{"ReportTemplateNo", "报表模板"}, {"ReportProjNo", "报表项目"}, {"Brief", "摘要"}, {"Sum", "金额"}})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // Whatever an earlier opening attached goes before the new helpers come, or a typed value
    // would be handled twice.
    m_amounts.reset();
    m_templateChanged = {};
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    // A new row takes the template of the row entered last.
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QStringLiteral("Brief,ReportTemplateNo")));
    // Another template leaves the row without an item, which belonged to the one before.
    if (TField* chosen = datasetDetail.FindField(QStringLiteral("ReportTemplateNo")))
        m_templateChanged = chosen->OnChange.connect([this](TField&) {
            // Setting a field needs an edit or insert state, so a change event outside of these
            // leaves the item alone.
            if (datasetDetail.State() == dsInsert || datasetDetail.State() == dsEdit)
                datasetDetail.FieldByName(QStringLiteral("ReportProjNo")).SetValue(Variant::null());
        });
    // Takes over the two typed columns from here on: 80 in DAISum clears JIESum and stores
    // JDOrientation -1 with Sum 80.
    m_amounts = std::make_unique<SidedAmounts>(datasetDetail, QStringLiteral("JIESum"), QStringLiteral("DAISum"));
    // There may be no grid or no such column; the item column then keeps the editor it has from
    // the description.
    if (TColumn* items = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QStringLiteral("ReportProjNo")) : nullptr)
        items->SetEditor(std::make_shared<TemplateItemsEditor>(datasetDetail));
}

void TTAC069Form::ShowRelatedBills()
{
    TTAC069_1Form related;
    // The form lives on the stack of this method and is destroyed before its parent, so the parent
    // does not delete it a second time. The window flag keeps it from being embedded in the
    // parent.
    related.setParent(this, Qt::Window);
    // Handed over before the form is shown, so that it has its data module from the start.
    related.setDataModule(DataModule());
    related.show();
    // When set, runRelatedBills takes the place of the modal loop. It has to be done with the form
    // when it returns, since the form ends with this method.
    if (runRelatedBills) runRelatedBills(related);
    else related.ShowModal();
}

} // namespace orvia::modules::ledger
