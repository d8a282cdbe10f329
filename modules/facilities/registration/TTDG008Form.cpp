/*
 * Registers facilities by bills, lists those bills with their facilities and use numbers, and can
 * be opened for one node of the facility tree. The form takes its tables, lookups and columns from
 * Describe; the dataset events then keep two things in step with the cursor: the count column of
 * the edited line and the use number grid beside the listed facilities. OpenForNode and ShowBranch
 * are two ways in from outside, and both leave marks that FormShow and SetFormState read, so they
 * belong before the form is shown.
 */
#include "modules/facilities/registration/TTDG008Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/facilities/ShownFields.h"
#include "modules/facilities/registration/TTDG008Rule.h"
#include "modules/facilities/registration/TTDG008_1Form.h"
#include "platform/ui/Action.h"
#include "framework/forms/TRule.h"
#include "framework/forms/queryinput/ResultDetailDescription.h"
#include "platform/ui/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static because the constructor passes the result to the base class before this object exists.
// ClsNo is worked out by the detail query and is absent from the detail's column list: a facility
// in classes 03 and 07 gets 03, the lower one, and a facility of kind 02 in no class gets Kind02.
TBillFormDescriptor TTDG008Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDG008Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {field("TDG008"), QStringLiteral("SELECT * FROM TDG008"),
                QStringLiteral("BlKindNo,BlNo,RegManNo,RegDt,BlProcStateNo,BlActStateNo,Memo"), field("BlNo")};
    // Each line with its node: its class, or its kind's node for a facility in no class.
    d.Detail = {field("TDG003"),
                QStringLiteral("SELECT F.*, COALESCE((SELECT MIN(L.EstablishmentClsNo) FROM TDG004 L WHERE L.EstablishmentNo = F.EstablishmentNo), "
                               "'Kind' + F.EstablishmentKindNo) AS ClsNo FROM TDG003 F"),
                QStringLiteral("BlKindNo,BlNo,EstablishmentKindNo,EstablishmentNo,EstablishmentCode,EstablishmentName,TotalNum,StartState,ListSn,"
                               "UsedNum,StopUseNum"),
                field("ListSn")};
    d.Result = {field("VDG008"), QStringLiteral("SELECT * FROM VDG008"), {}, field("BlNo")};
    // ClsNo is looked up in a list that must know both sorts of node, classes and kinds, since the
    // detail query yields either.
    d.Lookups = {{field("RegManNo"), field("TAF074")}, {field("BlProcStateNo"), field("TAS032")}, {field("ClsNo"), field("TDG002_Kind")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号:"), true},
                     {field("RegManNo"), QStringLiteral("制单人:"), true},
                     {field("RegDt"), QStringLiteral("制单日期:"), true},
                     {field("BlProcStateNo"), QStringLiteral("单据状态:"), true},
                     {field("Memo"), QStringLiteral("备注:")}};
    d.DetailColumns = {{field("ClsNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("设施类型")},
                       {field("EstablishmentName"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("设施名称")},
                       {field("EstablishmentCode"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("简称")},
                       {field("TotalNum"), 90, TCellEditorKind::Number, false, false, QStringLiteral("使用号数量")},
                       {field("StartState"), 60, TCellEditorKind::Auto, false, false, QStringLiteral("启用")}};
    d.Rule = RuleOf<TTDG008Rule>();
    return d;
}

// The grid, its source and the split are set up before the dataset events are connected, as
// ShowUseNumbers works on that grid.
TTDG008Form::TTDG008Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDG008Form"));
    setWindowTitle(QStringLiteral("设施登记单"));
    TAction* add = ActionList()->addAction(QStringLiteral("actAddFacility"), QStringLiteral("添加设施"), -1);
    add->OnExecute = [this](TAction*) { AddFacilities(); };
    ToolBar()->addAction(add);
    // The listed bill's facilities, and beside them the current one's use numbers.
    UseNumbers.SetName(QStringLiteral("UseNumbers"));
    m_useSource = new TDataSource(this);
    m_useSource->setDataSet(&UseNumbers);
    // Together with the read-only grid this keeps the use numbers from being changed here.
    m_useSource->AutoEdit = false;
    m_useGrid = new TDBGrid;
    m_useGrid->setObjectName(QStringLiteral("UseNumberGrid"));
    m_useGrid->SetDataSource(m_useSource);
    m_useGrid->SetReadOnly(true);
    m_useGrid->SetRowSelect(true);
    if (QLayout* host = GridDetail()->parentWidget() ? GridDetail()->parentWidget()->layout() : nullptr) {
        auto* split = new QSplitter(Qt::Horizontal);
        split->setObjectName(QStringLiteral("UseNumberSplit"));
        // replaceWidget hands back the layout item of the widget taken out, and the caller owns
        // it, hence the delete. The detail grid itself lives on and moves into the split.
        delete host->replaceWidget(GridDetail(), split);
        split->addWidget(GridDetail());
        split->addWidget(m_useGrid);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 1);
    }
    // Hidden until ShowUseNumbers finds a facility that has numbers.
    m_useGrid->hide();
    // Both events are needed: opening covers the first facility of a newly listed bill, scrolling
    // the moves within it.
    m_facilityOpened = dataSetResultDetail.AfterOpen.connect([this](TDataSet&) { ShowUseNumbers(); });
    m_facilityMoved = dataSetResultDetail.AfterScroll.connect([this](TDataSet&) { ShowUseNumbers(); });
    // Two subqueries are given, each yielding bill numbers: one by a facility's name, one by the
    // node path of a facility's place in the tree.
    m_query = std::make_unique<FacilityBillQuery>(
        *panQuery(), FacilityBillQuery::Sources{"SELECT BlNo FROM TDG003 WHERE EstablishmentName LIKE :Name",
                                                "SELECT F.BlNo FROM TDG003 F INNER JOIN VDG006_ALL A ON A.EstablishmentNo = F.EstablishmentNo "
                                                "WHERE A.NoPath LIKE :Path"});
    m_lineMoved = datasetDetail.AfterScroll.connect([this](TDataSet&) { FollowLineKind(); });
    // Defaults of every new line, typed or added by AddFacilities: in use, one number, and the
    // desk's node if there is one. AddFacilities writes over the node and the count afterwards but
    // leaves the in-use mark as set here.
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& rows) {
        rows.FieldByName(field("StartState")).SetValue(Variant(true));
        rows.FieldByName(field("TotalNum")).SetValue(Variant(1));
        if (!m_deskNode.isEmpty()) rows.FieldByName(field("ClsNo")).SetValue(Variant(m_deskNode));
    });
}

// Takes a series of facilities from the add window into the bill being entered. Outside of
// entering a bill it does nothing, even if the action is triggered.
void TTDG008Form::AddFacilities()
{
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    TTDG008_1Form window(this);
    window.setDataModule(DataModule());
    window.Initialize();
    // A handler set in runAddWindow answers in place of the modal window, which allows a run
    // without a user. Anything but mrOk leaves the bill untouched.
    if ((runAddWindow ? runAddWindow(window) : window.ShowModal()) != mrOk) return;
    // Append fires OnNewRecord first, so the values set here win over the defaults.
    for (const TTDG008_1Form::Line& line : window.Series()) {
        datasetDetail.Append();
        datasetDetail.FieldByName(field("ClsNo")).SetValue(Variant(line.node));
        datasetDetail.FieldByName(field("EstablishmentName")).SetValue(Variant(line.name));
        datasetDetail.FieldByName(field("EstablishmentCode")).SetValue(Variant(line.code));
        datasetDetail.FieldByName(field("TotalNum")).SetValue(Variant(line.count));
        datasetDetail.Post();
    }
    // Refused entries do not hold back the others: the accepted lines are already in the bill when
    // the message comes.
    if (!window.Refusals().isEmpty()) MessageBox(this, window.Refusals(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// The first showing lists all bills and, if a node was given, starts a new bill at once. Later
// showings keep the list as it is. ShowBranch sets m_shown beforehand so that its narrower list is
// not replaced by the full one.
void TTDG008Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    if (!m_deskNode.isEmpty()) Action(QStringLiteral("actAppend"))->Execute();
}

// Remembers the node that new lines will stand under and names it at the head of the form. An
// empty node clears the mark, and new lines then start without a class.
void TTDG008Form::OpenForNode(const QString& node)
{
    m_deskNode = node.trimmed();
    // A node whose kind cannot be found counts as numbered, which leaves the count column visible.
    m_deskNumbered = NodeNumbered(m_deskNode).value_or(true);
    if (m_deskNode.isEmpty() || !DataModule()) return;
    auto path = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NamePath FROM VDG001_all WHERE No = :Node"),
                                {{QStringLiteral("Node"), Variant(m_deskNode)}});
    auto* head = findChild<QWidget*>(QStringLiteral("panMaster"));
    if (!head || !head->layout()) return;
    // The label is made once; opening for another node just changes its text.
    if (!m_deskCaption) {
        m_deskCaption = new QLabel(head);
        m_deskCaption->setObjectName(QStringLiteral("labDeskNode"));
        // A box layout can take the label in front; any other kind of layout gets it added in its
        // own way.
        if (auto* row = qobject_cast<QBoxLayout*>(head->layout())) row->insertWidget(0, m_deskCaption);
        else head->layout()->addWidget(m_deskCaption);
    }
    // Without a path in the view the node's number is shown, so the caption is not blank.
    m_deskCaption->setText(path->IsEmpty() ? m_deskNode : path->Fields(0).AsString().trimmed());
}

TSqlCondition TTDG008Form::GetStartCondition() const { return m_query->Condition(); }

// Fits actions and line columns to the state after the base class has applied its own settings,
// which would otherwise have the last word.
void TTDG008Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // The same two states are tested at the start of AddFacilities, so the button is enabled just
    // where it has an effect.
    if (TAction* add = Action(QStringLiteral("actAddFacility"))) add->setEnabled(entering);
    // Viewed from the desk: query, print, export and close, nothing that changes a bill.
    if (m_viewFromDesk)
        for (const char* name : {"actAppend", "actEdit", "actDelete", "actAddFacility"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    TDBGrid* lines = DetailGrid();
    if (!lines) return;
    // A new facility is in use; an edit may stop or start one; elsewhere its state is only shown.
    if (TColumn* inUse = lines->Columns().FindColumnByField(field("StartState"))) {
        inUse->SetVisible(state != FormStates::Append);
        inUse->SetReadOnly(state != FormStates::Edit);
    }
    // From the desk every line stands under its node: the node goes unsaid, and so does the count of a kind without use numbers.
    if (!m_deskNode.isEmpty()) {
        if (TColumn* node = lines->Columns().FindColumnByField(field("ClsNo"))) node->SetVisible(false);
        if (TColumn* count = lines->Columns().FindColumnByField(field("TotalNum")); count && !m_deskNumbered) count->SetVisible(false);
    }
    // A change of state need not move the line cursor, so the count column is settled here as well
    // as on scrolling.
    FollowLineKind();
}

// Tells whether facilities under a node have use numbers. The answer hangs on the kind at the root
// of the node's branch, so a class deep in the tree follows its kind. Callers must tell no answer
// from false: it means an empty node, no data module or no matching row.
std::optional<bool> TTDG008Form::NodeNumbered(const QString& node) const
{
    if (node.isEmpty() || !DataModule()) return std::nullopt;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT K.IfStartUsedNo FROM VDG001_all N INNER JOIN TDG001 K ON K.EstablishmentKindNo = N.RootID WHERE N.No = :Node"),
                               {{QStringLiteral("Node"), Variant(node)}});
    if (row->Eof()) return std::nullopt;
    return row->Fields(0).AsBoolean();
}

// Locks the count of the current line at 1 when its kind has no use numbers. It runs on each line
// move and state change and asks the server for the node, but just while a bill is entered.
void TTDG008Form::FollowLineKind()
{
    TDBGrid* lines = DetailGrid();
    TColumn* count = lines ? lines->Columns().FindColumnByField(field("TotalNum")) : nullptr;
    const uint8_t state = GetFormState();
    if (!count || !datasetDetail.Active() || (state != FormStates::Append && state != FormStates::Edit)) return;
    const QString node = datasetDetail.IsEmpty() ? QString() : datasetDetail.FieldByName(field("ClsNo")).AsString().trimmed();
    const std::optional<bool> numbered = NodeNumbered(node);
    // An unknown node is not taken for one without numbers, so the count stays open until a class
    // is chosen.
    const bool single = numbered.has_value() && !*numbered;
    count->SetReadOnly(single);
    TField& total = datasetDetail.FieldByName(field("TotalNum"));
    // A count of 5 on such a line becomes 1, while a count already at 1 is left alone, so that
    // merely passing over the line does not put it into edit.
    if (single && total.AsInteger() != 1) {
        // A line being inserted or edited can take the value directly; one in browse has to be
        // opened first. The change is not posted here.
        if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
        total.SetValue(Variant(1));
    }
}

// Shows the bills with a facility anywhere below a node, for viewing. Both marks are set before
// the query: m_shown holds back the full list of FormShow, and m_viewFromDesk makes SetFormState
// hide the actions that change bills.
void TTDG008Form::ShowBranch(const QString& node)
{
    m_shown = true;
    m_viewFromDesk = true;
    if (!m_viewBar) {
        // Viewing only: query, print with its menu, export and close in place of the bars.
        m_viewBar = new QToolBar(this);
        m_viewBar->setObjectName(QStringLiteral("ViewBar"));
        m_viewBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The bar reuses the form's own actions, so their enabled state stays shared with the
        // hidden bars.
        m_viewBar->addAction(Action(QStringLiteral("actQuery")));
        auto* print = new QToolButton(m_viewBar);
        print->setObjectName(QStringLiteral("ViewPrint"));
        print->setDefaultAction(Action(QStringLiteral("actPrinter")));
        print->setMenu(PopupMenuPrint());
        print->setPopupMode(QToolButton::MenuButtonPopup);
        m_viewBar->addWidget(print);
        m_viewBar->addAction(Action(QStringLiteral("actExport")));
        m_viewBar->addAction(Action(QStringLiteral("actClose")));
    }
    ShowInPlaceOfBars(m_viewBar);
    // The slashes around the node make it match as a whole step of the path: node 12 finds
    // /1/12/5/ but not /1/112/5/. The node goes in as a value, not as part of the SQL text.
    RunQuery(TSqlCondition()
                 .sql(QStringLiteral("BlNo IN (SELECT F.BlNo FROM TDG003 F INNER JOIN VDG006_ALL A ON A.EstablishmentNo = F.EstablishmentNo "
                                     "WHERE A.NoPath LIKE "))
                 .value(Variant(QStringLiteral("%/") + node.trimmed() + QStringLiteral("/%")))
                 .sql(QStringLiteral(")")),
             false, true);
}

// Extends the base rule by a second detail for the list.
std::unique_ptr<TRule> TTDG008Form::CreateRule()
{
    std::unique_ptr<TRule> rule = TvqQueryInputForm::CreateRule();
    // Under the list: the listed bill's facilities, each once, with its class path and free count.
    TBillFormDescriptor facilities = Descriptor();
    // The descriptor is a copy, so pointing its detail at the view leaves the editable detail of
    // the form as Describe set it.
    facilities.Detail = {field("VDG003_2"), QStringLiteral("SELECT * FROM VDG003_2"), {}, field("ListSn")};
    if (rule) AddResultDetailDescription(*rule, facilities, dataSetResultDetail, facilities.Detail.SelectSQL);
    return rule;
}

// Reads the use numbers of the current listed facility, with one query for each move. The grid
// vanishes for a closed or empty list, for a kind without numbers and before a data module is set.
void TTDG008Form::ShowUseNumbers()
{
    TDataSet& facilities = dataSetResultDetail;
    // FindField gives null when the view lacks the column, and the grid then stays hidden.
    const TField* numbered = facilities.Active() ? facilities.FindField(field("IfStartUsedNo")) : nullptr;
    const bool shown = numbered && !facilities.IsEmpty() && numbered->AsBoolean() && DataModule();
    // Closed in every case, so that no numbers of the previous facility remain, and so that the
    // command can be set anew.
    UseNumbers.Close();
    m_useGrid->setVisible(shown);
    if (!shown) return;
    UseNumbers.SetConnection(&DataModule()->DBConn);
    UseNumbers.SetCommandText(QStringLiteral("SELECT UsedNoName, UsedStateNm, StartState FROM VDG005_all WHERE EstablishmentNo = :No ORDER BY ListSn, UsedNoNo"));
    UseNumbers.Parameters().ParamByName(field("No")).SetValue(facilities.FieldByName(field("EstablishmentNo")).Value());
    UseNumbers.Open();
    // Labels come before the columns, which are built from the fields as they stand at that
    // moment.
    SetDisplayLabels(UseNumbers, field("VDG005"));
    m_useGrid->Columns().RebuildFromFields(UseNumbers);
}

// Fills the head of a new bill. Its edit fields are declared read-only in Describe apart from the
// remark, so maker, date and state have to come from here.
void TTDG008Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Variant(TTDG008Rule::Kind()));
    // Without a known user the maker is null and not an empty text, which keeps the two cases
    // apart in the table.
    datasetMaster.FieldByName(field("RegManNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    // The server's clock is asked through the connection, so the date does not depend on the
    // workstation.
    datasetMaster.FieldByName(field("RegDt")).SetValue(Variant(GetServerDateTime(dm ? &dm->DBConn : nullptr)));
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
}

void TTDG008Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Three sources of labels: the list, the head, and one shared by the edited lines and the
    // listed facilities.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VDG008") : &dataSet == &datasetMaster ? field("TDG008") : field("VDG003"));
    // The lists show names, not the codes they stand for.
    if (&dataSet == &datasetResult)
        for (const char* code : {"ID", "BlKindNo", "RegManNo", "BlProcStateNo", "BlActStateNo"})
            if (TField* f = dataSet.FindField(field(code))) f->SetVisible(false);
    // The listed bill's facilities: where, what, how many numbers and how many of them are free.
    if (&dataSet == &dataSetResultDetail)
        ShowFieldsInOrder(dataSet, {field("ClsName"), field("EstablishmentName"), field("EstablishmentCode"), field("TotalNum"), field("StopUseNum"),
                                    field("UsedNum"), field("CanUseNm"), field("StartState")});
}

// This pair repeats the lookup of ClsNo in Describe; if one is changed, the other has to follow.
void TTDG008Form::InitGridAutoFit(TGridColumnAutoFit& fit) { fit.AddLookupField(QStringLiteral("ClsNo,TDG002_Kind")); }

} // namespace orvia::modules::facilities
