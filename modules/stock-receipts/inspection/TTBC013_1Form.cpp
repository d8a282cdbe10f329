/*
 * Lists stock-in bills for quality inspection and records the result on their lines. InDepotCheck
 * leads through two modal windows: the first picks products of the chosen bills, the second takes
 * quantities, department, inspector and date, which the rule checks and saves. Both windows borrow
 * panels and datasets that buildWindows makes once and the form keeps. CompleteCheck and
 * UnCompleteCheck hand the chosen bills to the rule. The list is narrowed twice, by the SQL of
 * GetStartCondition and by FilterRecord for the page shown.
 */
#include "modules/stock-receipts/inspection/TTBC013_1Form.h"
#include "modules/stock-receipts/common/QualityQuantities.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/SqlLists.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"
#include "modules/stock-receipts/inspection/TTBC013_1InputRule.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

namespace {

// The kind the stock-in rows carry in their tables. The rule's own Kind() is used for the form's
// descriptor, its business types and its rights.
const QString Kind = QStringLiteral("TBC013");

// A missing field and a null both read as empty text, so comparing a mark with "1" is simply false
// where the list lacks it.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

TDBGrid* gridOver(QWidget* parent, TDataSource* source, const QString& name)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    return grid;
}

} // namespace

// Master and detail are taken from the stock-in's descriptor, so a change there reaches this form
// as well. The list has a view of its own, and the rule is the inspection's.
TBillFormDescriptor TTBC013_1Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBC013_1InputRule::Kind();
    // The stock-in's own tables, as its form writes them.
    const TBillFormDescriptor stockIn = TTBC013Form::Describe();
    d.Master = stockIn.Master;
    d.Detail = stockIn.Detail;
    d.Result = {QStringLiteral("VBC013_10"), QStringLiteral("SELECT * FROM VBC013_10"), {}, QStringLiteral("BlNo")};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("CheckNum"), QStringLiteral("ExaQualityEligibleNum"),
                        QStringLiteral("ExaQualityRejectNum"), QStringLiteral("ExaQualityUnEligibleNum")};
    d.Rule = RuleOf<TTBC013_1InputRule>();
    return d;
}

TTBC013_1Form::TTBC013_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC013_1Form"));
    setWindowTitle(QStringLiteral("入库质检单"));
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    using purchasing::AddLookupRow;
    using purchasing::AddTextRow;
    m_qBillNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtBillNO"));
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = AddLookupRow(*query, QStringLiteral("质检部门:"), QStringLiteral("cbbdpt"), QStringLiteral("TAF066"));
    m_qInspector = AddLookupRow(*query, QStringLiteral("质检员:"), QStringLiteral("cbbemp"), QStringLiteral("TAF074"));
    OfferDepartmentTreeStaff(*m_qInspector, *this, *m_qDept);
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // Limits the lookup to the business types of the inspection's own kind.
    m_qType->setFilter(QStringLiteral("blkindno = '%1'").arg(TTBC013_1InputRule::Kind()));
    m_qType->setFiltered(true);
    m_days = purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                                          QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qRecMan = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qBatch = AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qContract = AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qPartyKind = AddRadioRow(*query, QStringLiteral("供货单位:"), QStringLiteral("QSquareManTypeNo"),
                            {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("供应商"), QStringLiteral("公司")});
    m_qParty = AddLookupRow(*query, QString(), QStringLiteral("cbbcust"), QStringLiteral("VAF120_7"));
    // Stays disabled until a kind of party is clicked, which is what hands OfferPartiesOfKind the
    // kind to offer.
    m_qParty->setEnabled(false);
    m_qProduct = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    m_qKind = AddSourceKindRow(*query, QStringLiteral("ShiftToBlKindNo"));
    m_qSourceNo = AddTextRow(*query, QStringLiteral("转入单号:"), QStringLiteral("ShiftToBN"));
    m_qSourceType = AddLookupRow(*query, QStringLiteral("转入业务类型:"), QStringLiteral("QShiftOperTypeNo"), QStringLiteral("TAF080"));
    LinkSourceOperationTypes(*this, *m_qKind, *m_qSourceType);
    m_qDepot = AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    // More than a caption: GetStartCondition accepts an empty depot box as no restriction while
    // this text shows, and throws if the box shows nothing.
    m_qDepot->setDisplayNullText(QStringLiteral("<全  部>"));
    m_qAffirm = AddRadioRow(*query, QStringLiteral("确认状态:"), QStringLiteral("QRadioGroupState"),
                         {QStringLiteral("全部"), QStringLiteral("未 确 认"), QStringLiteral("已 确 认")});
    m_check = AddCheckQueryRows(*query, conn);
    // With no depot chosen the inspection choices stay enabled, since the list may then hold bills
    // of depots that do check arrivals.
    const auto checkStates = [this] {
        // A depot that does not check on arrival has nothing to complete; its chosen value still narrows the list.
        const bool checked = m_qDepot->Value().isEmpty() || !DataModule() || DepotChecksArrivals(DataModule()->DBConn, m_qDepot->Value());
        m_check.EnableState(checked);
        m_check.EnableQuality(checked);
    };
    // Run once by hand, so the choices are right before the first click.
    checkStates();
    connect(m_qAffirm, &QButtonGroup::idClicked, this, checkStates);
    connect(m_qDepot, &TvqLookUpComboBox2::VQOnChange, this, checkStates);
    OfferDepotsOfCompanies(*this, *m_qCom, *m_qDepot, true);
    connect(m_qPartyKind, &QButtonGroup::idClicked, this, [this](int id) { OfferPartiesOfKind(*m_qParty, id); });

    // The form makes no bills: only the inspection's own actions.
    for (const char* name : {"actAppend", "actAppendButton", "actCopyAppend"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    // The three actions start hidden; SetPope shows those the login has been given.
    for (const auto& [name, caption] : {std::pair{"ActInDepotCheck", "入库质检"}, std::pair{"ActCompleteCheck", "检验完成"},
                                        std::pair{"ActUnCompleteCheck", "重检"}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->setVisible(false);
    }
    Action(QStringLiteral("ActInDepotCheck"))->OnExecute = [this](TAction*) { InDepotCheck(); };
    Action(QStringLiteral("ActCompleteCheck"))->OnExecute = [this](TAction*) { CompleteCheck(); };
    Action(QStringLiteral("ActUnCompleteCheck"))->OnExecute = [this](TAction*) { UnCompleteCheck(); };
    if (TAction* close = Action(QStringLiteral("actClose"))) close->OnExecute = [this](TAction*) { Close(); };
    // The stock-ins and their lines by their names, as the stock-in list shows them.
    datasetResult.AfterOpen.add([this](TDataSet& list) { TTBC013Form::ShowListNames(list, ResultGrid(), false); });
    dataSetResultDetail.AfterOpen.add([this](TDataSet& rows) { TTBC013Form::ShowListNames(rows, GridDetail(), true); });
    buildWindows();
}

TTBC013_1Form::~TTBC013_1Form() = default;

// Embedded, this form is a child widget, and closing it alone would leave its host standing. The
// search climbs to the nearest ancestor that is a root form or a window and stops there.
void TTBC013_1Form::Close()
{
    if (!EmbeddedInEntryForm) {
        close();
        return;
    }
    // The entry form that shows this one closes itself.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<TvqRootForm*>(w) || w->isWindow()) {
            // sendEvent delivers before it returns, so the event can live on the stack.
            TCloseHostEvent event;
            QApplication::sendEvent(w, &event);
            return;
        }
}

// The base class sets up the bar first, then the actions that would make a bill are hidden again.
// Without a data module the inspection's actions stay as they are, since rights can't be read.
void TTBC013_1Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    for (const char* name : {"actAppend", "actAppendButton", "actCopyAppend"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    if (!DataModule()) return;
    // The inspection's actions show for one given their operations, the super user too.
    const int object = ObjectNo > 0 ? ObjectNo : DataModule()->GetObjectNoOfBillKind(TTBC013_1InputRule::Kind());
    // An entry form sets ObjectNo before it calls SetPope; opened by itself, the form looks the
    // number up by the rule's kind. One counted row in TAQ001 is enough to show the action.
    for (const auto& [name, handle] : {std::pair{"ActInDepotCheck", TTBC013_1InputRule::InspectHandle},
                                       std::pair{"ActCompleteCheck", TTBC013_1InputRule::CompleteHandle},
                                       std::pair{"ActUnCompleteCheck", TTBC013_1InputRule::RecheckHandle}}) {
        auto given = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = :Login AND ObjectNo = :Object AND HandleNo = :Handle"),
                                     {{QStringLiteral("Login"), DataModule()->LoginInfo.LoginID}, {QStringLiteral("Object"), object},
                                      {QStringLiteral("Handle"), handle}});
        Action(QString::fromLatin1(name))->setVisible(given->Fields(0).AsInteger() > 0);
    }
}

// Visibility stays with SetPope; here the inspection's actions are merely enabled while the list
// has rows. The append actions are hidden once more in case the base class has shown them.
void TTBC013_1Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    for (const char* name : {"ActInDepotCheck", "ActCompleteCheck", "ActUnCompleteCheck"}) Action(QString::fromLatin1(name))->setEnabled(rows);
    for (const char* name : {"actAppend", "actAppendButton", "actCopyAppend"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

// Narrows the list to the page's state on top of what the base class lets through. A confirmed
// bill with an empty completion mark shows under "UnCheck"; once the mark is set, it moves to
// "Check".
void TTBC013_1Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    // A row the base class refused stays refused, and the other datasets of the form are not
    // filtered by page.
    if (!accept || &ds != &datasetResult || PageKind == u"All") return;
    const bool affirmed = text(ds, "AffirmState") == u"1";
    // The mark may read as "1" or as "true" in either case; an empty one means not completed.
    const bool completed = text(ds, "CheckupCompMark") == u"1" || text(ds, "CheckupCompMark").compare(u"true", Qt::CaseInsensitive) == 0;
    if (PageKind == u"UnAffirm") accept = !affirmed;
    else if (PageKind == u"UnCheck") accept = affirmed && !completed;
    else if (PageKind == u"Check") accept = affirmed && completed;
}

// Gives the bill numbers as quoted SQL text. Ticked rows outrank the current one: with two ticked
// and the cursor on a third, the third is left out. Empty text means there is nothing to act on,
// and the callers test for that.
QString TTBC013_1Form::GetChosenBillNos()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (Marks().Ticked() > 0) return Marks().KeyList(true);
    return sql::quotedLiteral(text(datasetResult, "BlNo"));
}

// Returns the text it shows, so that a caller can report a refusal and leave in one statement.
// Empty text opens no message box.
QString TTBC013_1Form::act(const QString& shown)
{
    if (!shown.isEmpty()) MessageBox(this, shown, QStringLiteral("提示"), MB_OK);
    return shown;
}

// The rule does the work and leaves its outcome in ResultMessage. The list is refreshed afterwards
// because a completed bill may no longer belong on the page shown.
QString TTBC013_1Form::CompleteCheck()
{
    const QString bills = GetChosenBillNos();
    if (bills.isEmpty()) return act(QStringLiteral("没有待检验完成的入库单，不能进行检验完成!"));
    auto* rule = dynamic_cast<TTBC013_1InputRule*>(GetRule());
    if (!rule) return {};
    rule->CompleteCheck(bills);
    act(rule->ResultMessage);
    Refresh();
    return rule->ResultMessage;
}

// The way back from CompleteCheck, built the same way: chosen bills to the rule, its message
// shown, then a refresh.
QString TTBC013_1Form::UnCompleteCheck()
{
    const QString bills = GetChosenBillNos();
    if (bills.isEmpty()) return act(QStringLiteral("没有待重检的入库单，不能进行重检"));
    auto* rule = dynamic_cast<TTBC013_1InputRule*>(GetRule());
    if (!rule) return {};
    rule->Recheck(bills);
    act(rule->ResultMessage);
    Refresh();
    return rule->ResultMessage;
}

// ------------------------------------------------------------------ the inspection's two windows

void TTBC013_1Form::buildWindows()
{
    // Datasets, sources and panels last as long as the form, while the dialogs around the panels
    // are made anew for each run. Between runs the panels are hidden children of the form.
    m_pickRows = std::make_unique<TADODataSet>();
    m_checkRows = std::make_unique<TADODataSet>();
    m_pickSource = std::make_unique<TDataSource>();
    m_pickSource->setDataSet(m_pickRows.get());
    m_checkSource = std::make_unique<TDataSource>();
    m_checkSource->setDataSet(m_checkRows.get());

    m_pickPanel = new QWidget(this);
    m_pickPanel->setObjectName(QStringLiteral("panSelPrd"));
    m_pickPanel->hide();
    auto* pickColumn = new QVBoxLayout(m_pickPanel);
    m_pickAll = new QCheckBox(QStringLiteral("全选"), m_pickPanel);
    m_pickAll->setObjectName(QStringLiteral("VQIfCheckAll"));
    m_showUnchecked = new QCheckBox(QStringLiteral("只显示未检验商品"), m_pickPanel);
    m_showUnchecked->setObjectName(QStringLiteral("ActShowUnCheckPrd"));
    m_showUnchecked->setFixedWidth(137);
    auto* pickBar = new QHBoxLayout;
    pickBar->addWidget(m_pickAll);
    pickBar->addWidget(m_showUnchecked);
    pickBar->addStretch();
    pickColumn->addLayout(pickBar);
    m_pickGrid = gridOver(m_pickPanel, m_pickSource.get(), QStringLiteral("SelPrdGrid"));
    // The picker takes ticks, which m_pickTicks handles, and no typed values.
    m_pickGrid->SetReadOnly(true);
    pickColumn->addWidget(m_pickGrid);
    connect(m_pickAll, &QCheckBox::toggled, this, [this](bool on) {
        // There is nothing to tick until InDepotCheck has opened the picker's rows for the first
        // time.
        if (!m_pickTicks) return;
        if (on) m_pickTicks->SelectAll();
        else m_pickTicks->UnselectAll();
    });
    // The comparison with empty text also finds lines whose inspector is null, because the
    // picker's SELECT turns null into ''.
    connect(m_showUnchecked, &QCheckBox::toggled, this, [this](bool on) {
        // Only the lines no inspector has taken yet.
        m_pickRows->SetFilter(on ? QStringLiteral("ExaQualityManNo = ''") : QString());
        m_pickRows->SetFiltered(on);
    });

    m_checkPanel = new QWidget(this);
    m_checkPanel->setObjectName(QStringLiteral("panCheck"));
    m_checkPanel->hide();
    auto* checkColumn = new QVBoxLayout(m_checkPanel);
    auto* head = new QHBoxLayout;
    m_headDept = new TvqLookUpComboBox2(m_checkPanel);
    m_headDept->setObjectName(QStringLiteral("UIExaQualityDeptNo"));
    m_headDept->setDispatchCode(QStringLiteral("TAF066_All_1"));
    m_headEmp = new TvqLookUpComboBox2(m_checkPanel);
    m_headEmp->setObjectName(QStringLiteral("UIExaQualityEmpNo"));
    m_headEmp->setDispatchCode(QStringLiteral("TAF074"));
    m_headDate = new TDateEdit(m_checkPanel);
    m_headDate->setObjectName(QStringLiteral("CheckDt"));
    m_headDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_allEligible = new QCheckBox(QStringLiteral("全部合格"), m_checkPanel);
    m_allEligible->setObjectName(QStringLiteral("CheckBox1"));
    head->addWidget(new QLabel(QStringLiteral("质检部门:"), m_checkPanel));
    head->addWidget(m_headDept);
    head->addWidget(new QLabel(QStringLiteral("质检人:"), m_checkPanel));
    head->addWidget(m_headEmp);
    head->addWidget(new QLabel(QStringLiteral("质检日期:"), m_checkPanel));
    head->addWidget(m_headDate);
    head->addWidget(m_allEligible);
    checkColumn->addLayout(head);
    m_checkGrid = gridOver(m_checkPanel, m_checkSource.get(), QStringLiteral("GridCheck"));
    checkColumn->addWidget(m_checkGrid);
    connect(m_allEligible, &QCheckBox::toggled, this, [this](bool on) {
        SetAllCheckRows([on](TDataSet& row) {
            // The scrapped number goes to zero first, because setting the eligible number is
            // validated against it. With 10 received and 2 scrapped, an eligible 10 would
            // otherwise be checked together with the 2.
            row.FieldByName(QStringLiteral("ExaQualityRejectNum")).SetValue(Variant(0));
            // Unticking puts the eligible number at 0, so eligibleChanged turns the full quantity
            // into unqualified: 10 received gives 10 - 0 - 0 = 10.
            row.FieldByName(QStringLiteral("ExaQualityEligibleNum"))
                .SetValue(on ? row.FieldByName(QStringLiteral("Num")).Value() : Variant(0));
        });
    });
    // The boxes in the head write to all rows at once, so code that merely resets them has to
    // block their signals.
    connect(m_headDept, &TvqLookUpComboBox2::VQOnChange, this, [this] { HeaderDeptChosen(); });
    connect(m_headEmp, &TvqLookUpComboBox2::VQOnChange, this, [this] { HeaderInspectorChosen(); });
    connect(m_headDate, &QDateEdit::dateChanged, this, [this] { HeaderDateChosen(); });
}

TDataSet& TTBC013_1Form::PickerRows() { return *m_pickRows; }
TDataSet& TTBC013_1Form::InspectionRows() { return *m_checkRows; }

// Wraps a kept panel in a fresh dialog and stores the dialog in kept, destroying one still held
// there. The panel becomes the dialog's child, so the caller must take it back before the dialog
// goes, or it is deleted with it.
TvqBaseCustDialog& TTBC013_1Form::window(std::unique_ptr<TvqBaseCustDialog>& kept, QWidget* panel, const QString& caption, QSize size)
{
    kept = std::make_unique<TvqBaseCustDialog>(this);
    kept->setWindowTitle(caption);
    kept->SetModalSize(QPoint(size.width(), size.height()));
    kept->ContinueBox->hide();
    kept->ContCopyAppend->hide();
    panel->setParent(kept->pnlMain);
    if (!kept->pnlMain->layout()) new QVBoxLayout(kept->pnlMain);
    kept->pnlMain->layout()->addWidget(panel);
    kept->pnlMain->show();
    panel->show();
    return *kept;
}

// A runner that has been set takes the place of the modal loop and gets the prepared dialog.
int TTBC013_1Form::run(TvqBaseCustDialog& dialog, const std::function<int(TvqBaseCustDialog&)>& runner)
{
    return runner ? runner(dialog) : dialog.ShowModal();
}

// Builds the condition that picks the lines for the inspection window and adds its values to args.
// Empty text means that nothing listed is ticked, and the caller stops there.
QString TTBC013_1Form::BuildPickedRowsCondition(bills::SqlArgs& args)
{
    QStringList bills, products;
    if (!m_pickTicks) return {};
    // Only the ticked rows the picker lists now.
    TDataSet listed;
    // Reading through a clone leaves the picker's current row alone.
    listed.Clone(*m_pickRows);
    // The filter is copied to the clone, so a row ticked earlier but hidden by the filter is left
    // out.
    if (m_pickRows->Filtered()) {
        listed.SetFilter(m_pickRows->Filter());
        listed.SetFiltered(true);
    }
    for (listed.First(); !listed.Eof(); listed.Next()) {
        if (!m_pickTicks->IsSelected(listed.FieldByName(QStringLiteral("ID")).Value())) continue;
        const QString bill = text(listed, "BlNo"), product = text(listed, "PrdwithinNo");
        // Each number goes in once: ticking two products of one bill gives one bill and two
        // products.
        if (!bills.contains(bill)) bills << bill;
        if (!products.contains(product)) products << product;
    }
    if (bills.isEmpty()) return {};
    // The prefixes B and P keep the two lists' parameter names apart, as both lists go into the
    // same args.
    return QStringLiteral("L.BlNo IN (%1) AND L.PrdWithinNo IN (%2)")
        .arg(ListParams(bills, args, QStringLiteral("B")), ListParams(products, args, QStringLiteral("P")));
}

// Runs the whole inspection: test the chosen bills, pick products, enter results, save. Leaving
// the first window without "下一步" ends it with nothing written and no refresh. It returns the text
// of a refusal or the rule's message.
QString TTBC013_1Form::InDepotCheck()
{
    auto* rule = dynamic_cast<TTBC013_1InputRule*>(GetRule());
    if (!rule || !DataModule()) return {};
    const QString chosen = GetChosenBillNos();
    if (chosen.isEmpty()) return act(QStringLiteral("没有待检验的入库单，不能进行入库质检"));
    // The rule may refuse the chosen bills, and its reason is shown before a window opens.
    if (QString refusal; !rule->CanStartCheck(chosen, refusal)) return act(refusal);
    TADOConnection& conn = DataModule()->DBConn;
    // The quoted list is split into single numbers so that they can be bound as parameters.
    const QStringList bills = BillNumbersOf(chosen);
    bills::SqlArgs args;
    // Connection and command are changed on a closed dataset; it may still be open from the run
    // before.
    m_pickRows->Close();
    m_pickRows->SetConnection(&conn);
    m_pickRows->SetLockType(ltBatchOptimistic);
    // The test on P.CheckMark also drops lines whose product isn't found, in spite of the outer
    // join. Lines of products not marked for checking therefore don't reach the picker.
    m_pickRows->SetCommandText(
        QStringLiteral("SELECT L.BlNo, P.PrdNm, U.MeasUnitName AS MainMeasUnitName, L.PrdWithinNo AS PrdwithinNo, L.ID, L.Num AS CheckNum, "
                       "L.ExaQualityEligibleNum, COALESCE(L.ExaQualityManNo, '') AS ExaQualityManNo FROM TBC014 L "
                       "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo "
                       "WHERE L.BlKindNo = 'TBC013' AND L.BlNo IN (%1) AND P.CheckMark = 1 ORDER BY L.BlNo, L.RowNo")
            .arg(ListParams(bills, args, QStringLiteral("B"))));
    for (const auto& [name, value] : args) m_pickRows->Parameters().ParamByName(name).SetValue(value);
    // Added before Open, because a dataset's fields are set up while it is closed. It is the
    // column the ticks are drawn in.
    m_pickRows->CreateField(QStringLiteral("selectmark"), ftBoolean, 0, fkCalculated);
    m_pickRows->Open();
    // Ticks are kept by line ID. A new selection for each run forgets those of the last one.
    m_pickTicks = std::make_unique<TGridSelect>(m_pickGrid, QStringLiteral("selectmark"), QStringLiteral("ID"));
    {
        // Resetting the boxes must not run their handlers, which would act on the ticks and the
        // filter.
        const QSignalBlocker quiet(m_pickAll), quiet2(m_showUnchecked);
        m_pickAll->setChecked(false);
        m_showUnchecked->setChecked(false);
    }
    // With its signal blocked, the box can't switch off a filter left from the last run, so it is
    // done here.
    m_pickRows->SetFiltered(false);
    // Tells "下一步" from closing the window in another way; the result of run isn't looked at.
    m_next = false;
    TvqBaseCustDialog& picker = window(m_pickWindow, m_pickPanel, QStringLiteral("选择入库质检商品"), QSize(600, 380));
    QAction next(QStringLiteral("下一步"));
    next.setObjectName(QStringLiteral("ActGetInDepotPrd"));
    connect(&next, &QAction::triggered, this, [this, &picker] {
        m_next = true;
        picker.CloseConfirmed = true;
        picker.setModalResult(mrOk);
    });
    // The action lives on this function's stack, and the dialog that points to it is reset before
    // the function ends.
    picker.YesAction = &next;
    // Hands a panel back to the form before its dialog is destroyed, which keeps the panel, its
    // grid and its boxes alive for the next run.
    const auto giveBack = [this](QWidget* panel) {
        panel->hide();
        panel->setParent(this);
    };
    run(picker, RunPicker);
    giveBack(m_pickPanel);
    m_pickWindow.reset();
    if (!m_next) return {};
    bills::SqlArgs picked;
    // Read after the picker has closed: its rows stay open and the ticks are kept outside the
    // dialog.
    const QString condition = BuildPickedRowsCondition(picked);
    if (condition.isEmpty()) return act(QStringLiteral("没有待检验的商品，不能进行入库质检"));

    m_checkRows->Close();
    m_checkRows->SetConnection(&conn);
    // The entries stay in the window until "确定" writes them.
    m_checkRows->SetLockType(ltBatchOptimistic);
    m_checkRows->SetCommandText(QStringLiteral("SELECT L.*, P.PrdNm, U.MeasUnitName AS MainMeasUnitName, L.Num AS CheckNum, "
                                               "L.ExaQualityManNo AS ExaQualityManNo2 FROM TBC014 L LEFT OUTER JOIN TAF068 P ON "
                                               "P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo "
                                               "WHERE L.BlKindNo = 'TBC013' AND P.CheckMark = 1 AND %1 ORDER BY L.BlNo, L.RowNo")
                                    .arg(condition));
    for (const auto& [name, value] : picked) m_checkRows->Parameters().ParamByName(name).SetValue(value);
    m_checkRows->Open();
    // Unlocks the fields themselves, as eligibleChanged has to write the unqualified number. The
    // grid still keeps the user out, through its read-only columns.
    for (const char* f : {"BlNo", "PrdNm", "MainMeasUnitName", "CheckNum", "ExaQualityUnEligibleNum"})
        if (TField* field = m_checkRows->FindField(QString::fromLatin1(f))) field->SetReadOnly(false);
    std::vector<Event<TField&>::Connection> rules;
    // OnValidate judges a number before the row takes it; OnChange then works out what follows
    // from it. Both are connected after Open, when the fields are there.
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityEligibleNum")).OnValidate.connect([this](TField& f) { eligibleEntered(f, true); }));
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityRejectNum")).OnValidate.connect([this](TField& f) { eligibleEntered(f, false); }));
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityEligibleNum")).OnChange.connect([this](TField&) { eligibleChanged(true); }));
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityRejectNum")).OnChange.connect([this](TField&) { eligibleChanged(false); }));
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityDeptNo")).OnChange.connect([this](TField&) {
        // Another department's inspector is no longer the row's.
        if (m_filling) return;
        // Skipped while HeaderInspectorChosen fills the rows, because it writes department and
        // inspector together.
        for (const char* f : {"ExaQualityManNo", "ExaQualityManNo2"}) m_checkRows->FieldByName(QString::fromLatin1(f)).Clear();
    }));
    // The query reads the inspector's column twice. The grid edits the second reading, and this
    // copies the choice into ExaQualityManNo, the field that carries the column's own name.
    rules.push_back(m_checkRows->FieldByName(QStringLiteral("ExaQualityManNo2")).OnChange.connect([this](TField& f) {
        m_checkRows->FieldByName(QStringLiteral("ExaQualityManNo")).SetValue(f.Value());
    }));
    // The columns are built again for each run; without clearing, a second run would add them
    // twice.
    m_checkGrid->Columns().Clear();
    for (const auto& [f, title, readOnly] :
         {std::tuple{"BlNo", "单据号码", true}, std::tuple{"PrdNm", "商品名称", true}, std::tuple{"MainMeasUnitName", "单位", true},
          std::tuple{"CheckNum", "入库数", true}, std::tuple{"ExaQualityEligibleNum", "合格数", false},
          std::tuple{"ExaQualityRejectNum", "报废数", false}, std::tuple{"ExaQualityUnEligibleNum", "不合格数", true},
          std::tuple{"ExaQualityDeptNo", "质检部门", false}, std::tuple{"ExaQualityManNo2", "质检人", false},
          std::tuple{"ExaQualityTime", "质检日期", false}, std::tuple{"ExaQualityExp", "质检说明", false}}) {
        TColumn& c = m_checkGrid->Columns().Add(QString::fromLatin1(f));
        c.SetTitle(QString::fromUtf8(title));
        c.SetReadOnly(readOnly);
    }
    // Keeps the first column, the bill number, in view when the grid is scrolled sideways.
    m_checkGrid->SetFrozenCols(1);
    {
        // Unblocked, emptying these boxes would write an empty department, inspector and date, or
        // zero quantities, over the results already stored on the lines just opened.
        const QSignalBlocker q1(m_headDept), q2(m_headEmp), q3(m_headDate), q4(m_allEligible);
        m_headDept->SetValue(QString());
        m_headEmp->SetValue(QString());
        m_headDate->clearDate();
        m_allEligible->setChecked(false);
    }
    TvqBaseCustDialog& inspection = window(m_checkWindow, m_checkPanel, QStringLiteral("入库质检窗"), QSize(860, 480));
    QAction save(QStringLiteral("确定"));
    save.setObjectName(QStringLiteral("ActsaveCheckInfo"));
    save.setToolTip(QStringLiteral("保存入库质检信息"));
    connect(&save, &QAction::triggered, this, [this, &inspection] { SaveCheckInfo(inspection); });
    inspection.YesAction = &save;
    run(inspection, RunInspection);
    // The rules belong to this run's rows and are dropped before those rows close.
    rules.clear();
    giveBack(m_checkPanel);
    m_checkWindow.reset();
    // Closing drops entries that were typed but not saved, as they are held in the batch until
    // then.
    m_checkRows->Close();
    // Saved or not, the list shows the bills as they are now.
    Refresh();
    return rule->ResultMessage;
}

// Checks the rows, saves them and closes the window. A failed check shows its reason and leaves
// the window open with the entries in place, so that they can be corrected.
bool TTBC013_1Form::SaveCheckInfo(TvqBaseCustDialog& window)
{
    auto* rule = dynamic_cast<TTBC013_1InputRule*>(GetRule());
    if (!rule) return false;
    try {
        // Reports a bad row by throwing, so nothing has been saved at that point.
        rule->CheckInspectionRows(*m_checkRows);
    } catch (const std::exception& e) {
        MessageBox(&window, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    rule->SaveCheckInfo(*m_checkRows);
    MessageBox(&window, rule->ResultMessage, QStringLiteral("提示"), MB_OK);
    window.CloseConfirmed = true;
    window.setModalResult(mrOk);
    // The rule reports its outcome as text, so success is read from how the message begins.
    return rule->ResultMessage.startsWith(QStringLiteral("保存成功"));
}

// Validates one quantity while it is being entered. The new value comes from the field under
// validation and the other one from the row: with 10 received and 2 scrapped, entering 7 as
// eligible checks 7 and 2 against 10.
void TTBC013_1Form::eligibleEntered(TField& f, bool eligible)
{
    if (m_filling && !eligible) return;
    const double num = m_checkRows->FieldByName(QStringLiteral("Num")).AsFloat();
    const double good = eligible ? f.AsFloat() : m_checkRows->FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat();
    const double scrapped = eligible ? m_checkRows->FieldByName(QStringLiteral("ExaQualityRejectNum")).AsFloat() : f.AsFloat();
    // The inspection dialog is passed as the window while it exists; without it, this form is.
    CheckQualityWithinQuantity(*this, m_checkWindow ? static_cast<QWidget*>(m_checkWindow.get()) : this, num, good, scrapped);
}

// Works out the unqualified number as what is left: 10 received, 7 eligible and 2 scrapped leave
// 1. A change of the eligible number also signs the line with inspector and time, while a change
// of the scrapped number doesn't.
void TTBC013_1Form::eligibleChanged(bool eligible)
{
    TDataSet& rows = *m_checkRows;
    if (eligible) {
        // The inspector in the head fills a blank; one already on the line is kept.
        if (text(rows, "ExaQualityManNo").isEmpty() && !m_headEmp->Value().isEmpty()) {
            rows.FieldByName(QStringLiteral("ExaQualityManNo")).SetValue(m_headEmp->Value());
            rows.FieldByName(QStringLiteral("ExaQualityManNo2")).SetValue(m_headEmp->Value());
        }
        TField& time = rows.FieldByName(QStringLiteral("ExaQualityTime"));
        // A date of zero counts as not entered. The time comes from the server's clock, so the
        // lines don't depend on the time set on each workstation.
        if (time.IsNull() || time.AsFloat() == 0) time.SetValue(Variant(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr)));
    }
    const double num = rows.FieldByName(QStringLiteral("Num")).AsFloat();
    rows.FieldByName(QStringLiteral("ExaQualityUnEligibleNum"))
        .SetValue(Variant(num - rows.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat() -
                          rows.FieldByName(QStringLiteral("ExaQualityRejectNum")).AsFloat()));
}

// Applies a change to the rows of the inspection window, one after another, each in edit state and
// then posted. The field rules run for these changes just as for typed ones.
void TTBC013_1Form::SetAllCheckRows(const std::function<void(TDataSet&)>& change)
{
    TDataSet& rows = *m_checkRows;
    if (!rows.Active() || rows.IsEmpty()) return;
    // The row being typed is posted first, so its entries are kept before the walk moves away from
    // it.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    const TBookmark at = rows.GetBookmark();
    // Scroll handlers stay suspended until this function returns, which includes the jump back to
    // the row the user was on.
    auto quiet = rows.AfterScroll.suspend();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        change(rows);
        rows.Post();
    }
    rows.GotoBookmark(at);
}

// Setting the department on a row clears that row's inspector through the field's change rule. The
// inspector in the head is emptied as well, so that the head and the rows agree.
void TTBC013_1Form::HeaderDeptChosen()
{
    const QString dept = m_headDept->Value();
    SetAllCheckRows([&](TDataSet& row) { row.FieldByName(QStringLiteral("ExaQualityDeptNo")).SetValue(dept.isEmpty() ? Variant::null() : Variant(dept)); });
    {
        // Blocked, because HeaderInspectorChosen is called directly below and would otherwise run
        // twice.
        const QSignalBlocker quiet(m_headEmp);
        m_headEmp->SetValue(QString());
    }
    HeaderInspectorChosen();
}

// Writes the inspector to the rows, and the department too when one is chosen. An empty inspector
// box clears the inspector on the rows.
void TTBC013_1Form::HeaderInspectorChosen()
{
    const QString dept = m_headDept->Value(), emp = m_headEmp->Value();
    // Without this mark, writing the department would trigger the rule that clears the inspector.
    m_filling = true;
    SetAllCheckRows([&](TDataSet& row) {
        if (!dept.isEmpty()) row.FieldByName(QStringLiteral("ExaQualityDeptNo")).SetValue(dept);
        const Variant who = emp.isEmpty() ? Variant::null() : Variant(emp);
        row.FieldByName(QStringLiteral("ExaQualityManNo2")).SetValue(who);
        row.FieldByName(QStringLiteral("ExaQualityManNo")).SetValue(who);
    });
    m_filling = false;
}

// Replaces dates already on the lines, unlike eligibleChanged, which fills in missing ones.
void TTBC013_1Form::HeaderDateChosen()
{
    const Variant day = m_headDate->value();
    SetAllCheckRows([&](TDataSet& row) { row.FieldByName(QStringLiteral("ExaQualityTime")).SetValue(day); });
}

// Adds the stock-in's conditions and then the inspection's own to the query template. Without a
// template dialog there is nothing to add them to.
void TTBC013_1Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    AddStockInConditions(*dialog, *panQuery(), m_days);
    dialog->AddPanelConditions(*panQuery(), {{"CheckupCompMark", "wwRadioGroup1", ""}, {"CheckupManNo", "QCheckupManName", ""}});
    AddDayCondition(*dialog, QStringLiteral("CheckupCompTime"), m_check.times, m_check.timesLabel);
    dialog->AddPanelConditions(*panQuery(), {{"EligibileStateNo", "wwRadioGroup2", ""}});
}

// Turns the query boxes into the list's SQL condition. A typed bill number overrides the rest: the
// search then goes by number and kind alone, and even a reversed day range is not objected to.
// Input that can't be queried by throws, so no condition is returned.
TSqlCondition TTBC013_1Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBillNo->text().trimmed();
    if (m_days.first && m_days.first->isChecked() && typed.isEmpty() && !m_days.firstDays.from->isEmpty() && !m_days.firstDays.to->isEmpty() &&
        m_days.firstDays.to->date() < m_days.firstDays.from->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (!typed.isEmpty()) {
        purchasing::AddLikeTerm(c, QStringLiteral("BlNo"), typed);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    // The depot box shows "<全  部>" while none is chosen; a box that shows nothing is no condition to query by.
    if (m_qDepot->Value().isEmpty() && m_qDepot->DisplayNullText().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("必须选择一个仓库作为查询条件!"));
    // Gives the terms that follow something to attach to, as they begin with AND.
    c.sql(QStringLiteral("1=1"));
    if (m_days.first && m_days.first->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    if (m_days.second && m_days.second->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("BlDt"), m_days.secondDays.from, m_days.secondDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    // The inspecting departments and inspectors are those of the lines.
    if (const QStringList depts = purchasing::ChosenLookupKeys(m_qDept); !depts.isEmpty() && DataModule()) {
        // The list has a row per bill while departments are kept on lines, so bills are found
        // through their lines. The bracket opened here is closed after the department term, which
        // has to go inside it.
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC014 WHERE BlKindNo = 'TBC013'"));
        purchasing::AddDeptTreeTerm(c, QStringLiteral("ExaQualityDeptNo"), depts.first(), DataModule()->DBConn);
        c.sql(QStringLiteral(")"));
    }
    if (const QStringList who = purchasing::ChosenLookupKeys(m_qInspector); !who.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC014 WHERE BlKindNo = 'TBC013' AND ExaQualityManNo IN ")).valueList(who).sql(QStringLiteral(")"));
    AddPartyTerms(c, m_qPartyKind->checkedId(), m_qParty);
    // A confirmation choice that is disabled adds no term, whatever button is checked in it.
    if (m_qAffirm->button(1)->isEnabled()) AddAffirmStateTerm(c, m_qAffirm->checkedId());
    if (const QString contract = m_qContract->text().trimmed(); !contract.isEmpty()) c.sql(QStringLiteral(" AND ContractNo = ")).value(contract);
    purchasing::AddChoiceTerm(c, QStringLiteral("ShiftToBlKindNo"), m_qKind);
    if (const QString source = m_qSourceNo->text().trimmed(); !source.isEmpty()) c.sql(QStringLiteral(" AND ShiftToBN = ")).value(source);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("Batch"), m_qBatch);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qRecMan);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    m_check.AddTerms(c, true);
    // Products too are kept on the lines, so a bill is listed when at least one of its lines has a
    // chosen product.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT DISTINCT BlNo FROM TBC014 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    // The chosen upstream kind's bills of the chosen operation types.
    AddSourceOperationTypeTerm(c, m_qKind, m_qSourceType);
    m_check.AddCompletionTerms(c);
    // Both ways out of this function end with the kind, so the list holds stock-ins whatever else
    // was chosen.
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::stock_receipts
