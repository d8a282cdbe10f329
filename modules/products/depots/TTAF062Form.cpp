/*
 * Edits the depots and shows, beside the list, the storage places and keepers of the selected one.
 * A scroll in the result list drives LoadDepotParts, which rereads both side grids; the dialogs
 * that change places or keepers end in the same call. Saves go through the TTAF062Rule made by
 * CreateRule, after CheckBeforePost has asked what can be answered early; ShowOperateError words
 * what the database still refuses. The company choice over the list narrows rows already fetched,
 * while the condition panel feeds the query.
 */
#include "modules/products/depots/TTAF062Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/RightsViews.h"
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
#include <QMenu>
#include <QToolButton>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::products {

// Static because the constructor passes the result to the base class before the form exists. The
// master record comes from TAF062 and the list from VAF062, both keyed by DepotNo.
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
    // The third name of each condition is the object name of a control the constructor puts in the
    // condition panel; rename one and the other must follow. The "in" conditions belong to the
    // lookups, which can hold several keys.
    d.QueryConditions = {{QStringLiteral("DepotNo"), QStringLiteral("="), QStringLiteral("QDepotNo")},
                         {QStringLiteral("DepotName"), QStringLiteral("like"), QStringLiteral("QDepotName")},
                         {QStringLiteral("DepotCode"), QStringLiteral("like"), QStringLiteral("QDepotCode")},
                         {QStringLiteral("AscrpComNo"), QStringLiteral("in"), QStringLiteral("GSCombox")},
                         {QStringLiteral("AscrpZoneNo"), QStringLiteral("in"), QStringLiteral("QAscrpZoneNo")}};
    return d;
}

// The order of the steps matters: both parts and both buttons have to exist before
// ArrangeHideButtons, which uses them at once.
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

    // The places and keepers of the selected depot, right of the list, each
    // part with its title bar and a button that hides it.
    {
        QFrame* right = AddSidePanel(ClientArea(), QStringLiteral("Splitter2"), QStringLiteral("Panel4"), false);
        auto* parts = new QSplitter(Qt::Vertical, right);
        parts->setObjectName(QStringLiteral("Splitter3"));
        right->layout()->addWidget(parts);
        // Makes one part: a title bar, and under it a grid that takes the spare height. The grid
        // pointer is handed back through the reference; source and rows have to be members,
        // because the grid goes on using them after the constructor ends. ArrangeHideButtons finds
        // Panel5 and Panel3 by the bar names given here.
        auto part = [&](const char* box, const char* bar, const char* title, TDBGrid*& grid, const char* gridName,
                        TDataSource& source, TDataSet& rows) {
            auto* p = new QWidget(parts);
            p->setObjectName(QString::fromLatin1(box));
            auto* layout = new QVBoxLayout(p);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* titleBar = new QWidget(p);
            titleBar->setObjectName(QString::fromLatin1(bar));
            auto* barLayout = new QHBoxLayout(titleBar);
            barLayout->setContentsMargins(4, 0, 2, 0);
            barLayout->addWidget(new QLabel(QString::fromUtf8(title), titleBar));
            barLayout->addStretch();
            layout->addWidget(titleBar);
            source.setDataSet(&rows);
            grid = new TDBGrid(p);
            grid->setObjectName(QString::fromLatin1(gridName));
            grid->SetDataSource(&source);
            layout->addWidget(grid, 1);
            parts->addWidget(p);
            return p;
        };
        m_placesPart = part("PanPlaces", "Panel5", "库位", TAF063Grid, "TAF063Grid", m_placesSource, TAF063Dataset);
        m_keepersPart = part("PanManage", "Panel3", "仓库管理员", GridManage, "GridManage", m_keepersSource, DataSetResultManage);
        // Where the buttons stand while both parts are hidden: over the list.
        QWidget* status = LabCount()->parentWidget();
        PanelDetailBtnPan = new QWidget(status);
        PanelDetailBtnPan->setObjectName(QStringLiteral("PanelDetailBtnPan"));
        auto* pan = new QHBoxLayout(PanelDetailBtnPan);
        pan->setContentsMargins(0, 0, 0, 0);
        if (auto* bar = qobject_cast<QBoxLayout*>(status->layout())) bar->addWidget(PanelDetailBtnPan);
        PanelDetailBtnPan->hide();
        // The button starts without a layout; ArrangeHideButtons gives it its bar. The click
        // handler copies places, since the parameter is gone by the time the button is pressed.
        auto button = [&](const char* name, bool places) {
            auto* b = new QToolButton(right);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoRaise(true);
            connect(b, &QToolButton::clicked, this, [this, places] { TogglePart(places); });
            return b;
        };
        bnHidePanTop = button("bnHidePanTop", true);
        bnHidePanBoot = button("bnHidePanBoot", false);
        connect(qobject_cast<QSplitter*>(right->parentWidget()), &QSplitter::splitterMoved, this, [this] { ArrangeHideButtons(); });
        ArrangeHideButtons();
    }
    // Each move of the list's cursor reloads the side grids, so they follow the selected depot.
    datasetResult.AfterScroll.add([this](TDataSet&) { LoadDepotParts(); });

    // The staff selection behind "设置仓库管理员": a hidden multiple-choice lookup of the employees.
    QEmpNo = new TvqLookUpComboBox2(this);
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    QEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    QEmpNo->hide();
    // A cancelled selection leaves the keepers alone. Several employees come as MultiChoiceKey
    // with the real keys in ChosenKeys; a single one is the value itself, so "E1" becomes the list
    // {E1}. An empty value gives a list of one empty string, which SaveDepotKeepers skips, and the
    // depot ends without keepers.
    QEmpNo->OnCloseUp = [this](bool chosen) {
        if (!chosen) return;
        SetDepotKeepers(QEmpNo->Value() == TvqLookUpComboBox2::MultiChoiceKey ? QEmpNo->ChosenKeys() : QStringList{QEmpNo->Value()});
    };
    // "设置" stands for the right to change keepers and places; its two entries ask it.
    actModifyOperant = ActionList()->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置"), 203);
    actModifyOperant->OnExecute = [this](TAction*) { BtnSet->showMenu(); };
    actModifyOperant->setVisible(false);
    TAction* keepers = ActionList()->addAction(QStringLiteral("ActSetDepotManage"), QStringLiteral("设置仓库管理员"));
    keepers->OnExecute = [this](TAction*) {
        if (mayModifyParts()) ChooseDepotKeepers();
    };
    TAction* places = ActionList()->addAction(QStringLiteral("actSetTAF063Form"), QStringLiteral("设置库位"));
    places->OnExecute = [this](TAction*) {
        if (mayModifyParts()) SetDepotPlaces();
    };
    // The places entry is greyed without a selected depot. The keepers entry has no such test;
    // ChooseDepotKeepers returns quietly when there is no depot number.
    places->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    // On the title strip, beside the count.
    BtnSet = new QToolButton(LabCount()->parentWidget());
    BtnSet->setObjectName(QStringLiteral("BtnSet"));
    BtnSet->setText(QStringLiteral("设置"));
    BtnSet->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnSet);
    menu->setObjectName(QStringLiteral("PopupMenuSet"));
    menu->addAction(places);
    menu->addAction(keepers);
    BtnSet->setMenu(menu);
    if (auto* bar = qobject_cast<QBoxLayout*>(LabCount()->parentWidget()->layout())) bar->addWidget(BtnSet);

    QFormLayout* conditions = AddConditionEdits(panCondition(), {{"QDepotNo", "仓库编码:"}, {"QDepotName", "仓库名称:"}, {"QDepotCode", "仓库助记码:"}});
    conditions->addRow(QStringLiteral("归属公司:"), NewChoiceLookup(panCondition(), "GSCombox", "TAF022"));
    conditions->addRow(QStringLiteral("仓库所在地:"), NewChoiceLookup(panCondition(), "QAscrpZoneNo", "TAD004_2"));
    vqLookUpComboBox22 = NewChoiceLookup(QueryBoxPanel(), "vqLookUpComboBox22", "TAF022");
    if (auto* bar = qobject_cast<QBoxLayout*>(QueryBoxPanel()->layout())) {
        bar->addWidget(new QLabel(QStringLiteral("公司:"), QueryBoxPanel()));
        bar->addWidget(vqLookUpComboBox22);
    }
    // Unlike GSCombox, which is a query condition, this lookup filters the open list, so the count
    // has to be shown anew. While the list is closed there is nothing to filter.
    connect(vqLookUpComboBox22, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!datasetResult.Active()) return;
        ApplyResultFilter();
        ShowRecordCount();
    });
}

// The company filter is connected before the base FormShow runs, so it is already in place for
// whatever that call does with the list.
void TTAF062Form::FormShow()
{
    // After the framework's quick filter, which takes every row it does not refuse.
    m_companyFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        const QString company = fieldText(row, QStringLiteral("AscrpComNo"));
        // The lookup gives an empty value for no choice, MultiChoiceKey for several companies and
        // the plain key for one; the three cases become one list.
        const QString chosen = vqLookUpComboBox22->Value();
        const QStringList companies = chosen == TvqLookUpComboBox2::MultiChoiceKey ? vqLookUpComboBox22->ChosenKeys()
                                      : chosen.isEmpty()                             ? QStringList()
                                                                                     : QStringList{chosen};
        // An earlier refusal stands, because accept is and-ed in. With no company chosen, depots
        // without a company are hidden; with 01 and 02 chosen, a depot of 03 is refused.
        accept = accept && (companies.isEmpty() ? !company.isEmpty() : companies.contains(company));
    });
    TGoodsCodeForm::FormShow();
}

void TTAF062Form::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    // Filtering has to stay on even when the quick filter has nothing to do, since the company
    // condition hides depots without a company even when none is chosen. It follows the base call
    // so that this setting is the last word.
    datasetResult.SetFiltered(true);
}

void TTAF062Form::SetDepotPlaces()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return;
    TTAF063Form places(this);
    // A widget with a parent is embedded in it by default; the flag makes this one a window of its
    // own.
    places.setWindowFlag(Qt::Window);
    places.setDataModule(DataModule());
    // The depot and the data module are set before Initialize, so that it finds both.
    places.SingleDepot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    places.resize(350, 400);
    places.Initialize();
    if (RunPlaces)
        RunPlaces(places);
    else
        places.ShowModal();
    // Read again however the form was closed, since places may have been changed in it.
    LoadDepotParts();
}

// Saves nothing itself: it marks the present keepers in QEmpNo and opens the selection, whose
// OnCloseUp calls SetDepotKeepers. Keepers E1 and E2 are handed over as "E1,E2". They have to be
// marked first, because the choice replaces the old keepers and is not added to them.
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

// Answers from the flag SetPope stores, which is true until SetPope has run. The refusal dialog is
// shown here, so the callers just stop on false.
bool TTAF062Form::mayModifyParts()
{
    if (m_mayModify) return true;
    ShowUnPermissionDlg(QString::number(ObjectNo), 8196, this);
    return false;
}

void TTAF062Form::SetPope()
{
    // The visibility the rights give the action is read before it is hidden again; the other way
    // round m_mayModify would end up false for everybody. As each call leaves the action hidden,
    // the next one depends on the base call setting it afresh.
    TGoodsCodeForm::SetPope();
    // The rights decide whether "设置" may be used; it is never shown itself.
    const bool held = actModifyOperant->isVisible();
    actModifyOperant->setVisible(false);
    m_mayModify = held;
}

void TTAF062Form::SetFormState(uint8_t state)
{
    TGoodsCodeForm::SetFormState(state);
    // The number is the rule's: not shown while a depot is typed, shown when one is opened.
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (QWidget* no = MasterControl(QStringLiteral("DepotNo"))) no->setVisible(!entering);
    if (QWidget* label = MasterLabel(QStringLiteral("DepotNo"))) label->setVisible(!entering);
    // The hide buttons of functions not in use are not offered.
    if (TvqDM* dm = DataModule()) {
        // This touches the buttons alone: a part keeps its own state when its button is hidden.
        // Without a data module the buttons stay as they were.
        bnHidePanTop->setVisible(IsFunctionInUse(QStringLiteral("73"), &dm->DBConn));
        bnHidePanBoot->setVisible(IsFunctionInUse(QStringLiteral("55"), &dm->DBConn));
    }
}

// isHidden reads the widget's own flag, while isVisible would also depend on its parents. So the
// answer holds in the constructor, before the window is on screen, and while the whole right panel
// is hidden.
bool TTAF062Form::PartShown(bool places) const { return !(places ? m_placesPart : m_keepersPart)->isHidden(); }

// Flips one part, then lets the right panel follow. With both parts hidden, toggling the places
// shows that part, finds the panel hidden, then shows and sizes it. Toggling the places again
// leaves no part shown, so the panel is hidden too and the list gets the room.
void TTAF062Form::TogglePart(bool places)
{
    QWidget* part = places ? m_placesPart : m_keepersPart;
    part->setVisible(part->isHidden());
    auto* right = findChild<QWidget*>(QStringLiteral("Panel4"));
    const bool any = PartShown(true) || PartShown(false);
    if (any && right->isHidden()) {
        right->show();
        // Back at the panel's left edge.
        if (auto* sides = qobject_cast<QSplitter*>(right->parentWidget())) {
            // The list gets what the panel leaves: a width of 1000 is split into 760 and 240.
            const int total = sides->width();
            sides->setSizes({total - 240, 240});
        }
    } else if (!any) {
        right->hide();
    }
    // Comes last, because arrows and bars depend on which parts are shown now.
    ArrangeHideButtons();
}

// Gives both buttons the arrow, tip and place that match the parts' present state. It reads that
// state anew on each call, so it can be run repeatedly, as the constructor, TogglePart and the
// splitter do.
void TTAF062Form::ArrangeHideButtons()
{
    const bool places = PartShown(true), keepers = PartShown(false);
    bnHidePanTop->setArrowType(places ? Qt::RightArrow : Qt::LeftArrow);
    bnHidePanTop->setToolTip(places ? QStringLiteral("隐藏库位设置") : QStringLiteral("显示库位设置"));
    bnHidePanBoot->setArrowType(keepers ? Qt::RightArrow : Qt::LeftArrow);
    bnHidePanBoot->setToolTip(keepers ? QStringLiteral("隐藏仓库管理员设置") : QStringLiteral("显示仓库管理员设置"));
    // Each in its own title bar; side by side in the one bar still shown, or over the list.
    auto put = [](QToolButton* b, QWidget* bar) {
        if (b->parentWidget() != bar) {
            // Qt hides a widget when its parent changes, so the state is noted first and restored
            // after. A button that SetFormState hid because its function is not in use stays
            // hidden through the move.
            const bool shown = !b->isHidden();
            b->setParent(bar);
            b->setVisible(shown);
        }
        // Added again even when already in this bar, which moves it to the end and keeps the order
        // of the two calls below. The cast needs each bar to have a box layout, as the constructor
        // gives them.
        static_cast<QBoxLayout*>(bar->layout())->addWidget(b);
    };
    QWidget* placesBar = m_placesPart->findChild<QWidget*>(QStringLiteral("Panel5"));
    QWidget* keepersBar = m_keepersPart->findChild<QWidget*>(QStringLiteral("Panel3"));
    // With both parts shown each button has its own title bar. With the places alone both stand in
    // Panel5, with the keepers alone both in Panel3, and with neither both move to
    // PanelDetailBtnPan, so a hidden part can still be brought back.
    QWidget* top = places && keepers ? placesBar : places ? placesBar : keepers ? keepersBar : PanelDetailBtnPan;
    QWidget* boot = places && keepers ? keepersBar : top;
    // The places button goes first, so it stands before the other when they share a bar.
    put(bnHidePanTop, top);
    put(bnHidePanBoot, boot);
    PanelDetailBtnPan->setVisible(!places && !keepers);
}

// The rule works on the form's own datasets through pointers, so it must not outlive the form. The
// data module has to be set by then, as its connection is passed on.
std::unique_ptr<TRule> TTAF062Form::CreateRule()
{
    return std::make_unique<TTAF062Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// The defaults go in after the base call: negative stock allowed, not a virtual depot.
// MultiChoiceKey stands for several companies and is no company number itself, so with it, as with
// no choice, no company is filled in here.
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
    // Without a depot the literal NULL is used: a comparison with NULL is never true, so both
    // queries return no rows but still open with their fields. The FieldByName calls below need
    // those fields, and the grids turn empty instead of keeping the last depot's rows.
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
    // The outer join keeps a keeper whose number has no match in TAF074; the row then has an empty
    // name.
    DataSetResultManage.SetCommandText(QStringLiteral("SELECT TAF074.EmpNm, TAF089.DepotNo, TAF089.ManageEmpNo FROM TAF089 "
                                                      "LEFT OUTER JOIN TAF074 ON TAF089.ManageEmpNo = TAF074.EmpNo WHERE TAF089.DepotNo = %1")
                                           .arg(key));
    DataSetResultManage.Open();
    DataSetResultManage.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("仓库管理员"));
    for (const char* hidden : {"DepotNo", "ManageEmpNo"}) DataSetResultManage.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
}

// Works on the depot the list stands on, not on the record in the edit fields. The reload also
// follows a failed save, so the grid shows the keepers as stored either way.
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

// Asks before the save what the save itself would refuse, so that the operator gets a plain
// message first. States other than append and edit pass at once.
bool TTAF062Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    TADOConnection& c = DataModule()->DBConn;
    const QString depot = fieldText(datasetMaster, QStringLiteral("DepotNo"));
    // An unset mark counts as not virtual. The depot's own number goes along so that it is left
    // out of the search.
    const TField& dummy = datasetMaster.FieldByName(QStringLiteral("DummyDepotMark"));
    if (!dummy.IsNull() && dummy.AsBoolean()
        && TTAF062Rule::HasOtherDummyDepot(c, fieldText(datasetMaster, QStringLiteral("AscrpComNo")), depot)) {
        MessageBox(this, TTAF062Rule::VirtualDepotMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Asked just when negative stock is expressly off; a null mark passes. An empty answer means
    // no objection, otherwise it is the text to show.
    const TField& minus = datasetMaster.FieldByName(QStringLiteral("MinusStockMark"));
    if (!minus.IsNull() && !minus.AsBoolean())
        if (const QString refusal = askGoodsRecord(c, QStringLiteral("TAF062"), depot, QStringLiteral("MINUS")); !refusal.isEmpty()) {
            MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    return true;
}

// Asks whether the depot may be stopped, has the operator confirm, then writes and checks in one
// batch. A refusal or a cancel returns with nothing changed; after an attempted write the list is
// read again and set back on the depot.
void TTAF062Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString depot = fieldText(datasetResult, QStringLiteral("DepotNo"));
    TADOConnection& c = DataModule()->DBConn;
    if (const QString refusal = askGoodsRecord(c, QStringLiteral("TAF062"), depot, QStringLiteral("STOP")); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The second button, Cancel, is the default, so a hasty Enter does not stop the depot.
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    try {
        // Checked again on the server over the depot as stopped, in the same batch.
        TOperationScope tx(c, goodsOperation(c, QStringLiteral("TAF062"), ModifyHandle));
        bills::execute(c, QStringLiteral("UPDATE TAF062 SET StopUseState = 0 WHERE DepotNo = :No"), {{QStringLiteral("No"), Variant(depot)}});
        // Queued after the update, so that it judges the depot as stopped, and before the commit
        // that closes the batch.
        queueGoodsCheck(c, QStringLiteral("TAF062"), depot, QStringLiteral("SAVE"));
        tx.commit();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    NotifyCodesChanged();
    RequeryAndLocate(Variant(depot));
}

// A unique violation may come from the virtual-depot rule or from the mnemonic code, and the
// exception is not read to tell which. The record decides: marked virtual while its company has
// another virtual depot, it gets the virtual-depot message; otherwise the mnemonic code is named
// as the duplicate. So an unmarked depot is told about its code. Other errors go to the base
// unchanged.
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
