/*
 * Shows one bill's approval as a step grid, a log grid and a drawn chain. Loading a bill queries
 * the log, fills the step dataset and turns the step rows into a one-record dataset with one field
 * per chain node. Loading does not draw the chain: code that loads a bill while the dialog is open
 * must call ShowGraphic afterwards, as paging and refreshing do. On opening, FormShow reaches the
 * same drawing through ShowLog, so the first Load has to come before the dialog is shown.
 */
#include "framework/dialogs/approval/DyOperateViewDialog.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillRoutines.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ClientExamineReaders.h"
#include "framework/dialogs/approval/ExamineGraphical.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/DBGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A node is centred in the panel, so its top is 50/2 - 25/2 = 13 and its lower edge 38. The mark
// under the current node takes rows 40 to 46, which still fit into 50; a much taller node or a
// lower panel would cut it off.
constexpr int GraphicHeight = 50;
constexpr int GraphicNodeHeight = 25;
constexpr int GraphicNodeWidth = 80;
constexpr int NotInForcePhrase = 2137;

QColor stepCurrentColour() { return QColor(Qt::blue); }
QColor warningColour() { return QColor(Qt::red); }

QLineEdit* readOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

TToolButton* actionButton(QWidget* parent, TAction* action, const char* name)
{
    auto* button = new TToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TVQDyOperateViewDialog::TVQDyOperateViewDialog(TADOConnection& connection, QWidget* parent)
    : TForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("VQDyOperateViewDialog"));
    setCaption(QStringLiteral("查看审批状态"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(WidthWithoutLog, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    BlKindNameEdit = readOnlyEdit(top, "BlKindName");
    BlNoEdit = readOnlyEdit(top, "BlNo");
    topRow->addWidget(new QLabel(QStringLiteral("单据种类"), top));
    topRow->addWidget(BlKindNameEdit, 1);
    topRow->addWidget(new QLabel(QStringLiteral("单 据 号"), top));
    topRow->addWidget(BlNoEdit, 1);
    layout->addWidget(top);

    panGraphi = new QWidget(this);
    panGraphi->setObjectName(QStringLiteral("panGraphi"));
    panGraphi->setFixedHeight(GraphicHeight);
    auto* graphicLayout = new QVBoxLayout(panGraphi);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    panGraphi->hide();
    layout->addWidget(panGraphi);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->AutoSortMarking = false;
    DBGridEh1->SetDataSource(&m_viewSource);
    DBGridEh1->OnGetCellParams = [this](TCellParams& p) { colourStep(p); };
    middle->addWidget(DBGridEh1, 500);
    m_viewFitter = new TGridColumnAutoFit(DBGridEh1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* logLayout = new QVBoxLayout(Panel3);
    logLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh2 = new TDBGrid(Panel3);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->SetReadOnly(true);
    DBGridEh2->AutoSortMarking = false;
    DBGridEh2->SetRowHeight(LogRowHeight);
    DBGridEh2->SetDataSource(&m_logSource);
    DBGridEh2->OnGetCellParams = [this](TCellParams& p) { colourLog(p); };
    logLayout->addWidget(DBGridEh2);
    m_logFitter = new TGridColumnAutoFit(DBGridEh2);
    Panel3->hide();
    // The stretch is 500 to 371 (871 - 500): with the log shown, the step grid keeps about its old
    // width and the log gets what the window gains.
    middle->addWidget(Panel3, WidthWithLog - WidthWithoutLog);
    layout->addLayout(middle, 1);

    ActionList1 = new TActionList(this, QStringLiteral("ActionList1"));
    actPrior = ActionList1->addAction(QStringLiteral("actPrior"), QStringLiteral("上一条"));
    actNext = ActionList1->addAction(QStringLiteral("actNext"), QStringLiteral("下一条"));
    actShowHideLog = ActionList1->addAction(QStringLiteral("actShowHideLog"), QString());
    actRefresh = ActionList1->addAction(QStringLiteral("actRefresh"), QStringLiteral("审批刷新"));
    actPrior->OnExecute = [this](TAction*) { actPriorExecute(); };
    actNext->OnExecute = [this](TAction*) { actNextExecute(); };
    actShowHideLog->OnExecute = [this](TAction*) { ShowLog(!LogShown()); };
    actRefresh->OnExecute = [this](TAction*) { actRefreshExecute(); };
    // True when there is nowhere to go that way, and also without an open list that has rows, so
    // both buttons are disabled then. RecNo counts from 1: in a list of three, record 3 disables
    // the next button and record 1 the prior one.
    const auto listAt = [this](bool first) {
        if (!ListDataSet || !ListDataSet->Active() || ListDataSet->IsEmpty()) return true;
        return first ? ListDataSet->RecNo() <= 1 : ListDataSet->RecNo() >= ListDataSet->RecordCount();
    };
    actPrior->OnUpdate = [listAt](TAction* a) { a->setEnabled(!listAt(true)); };
    actNext->OnUpdate = [listAt](TAction* a) { a->setEnabled(!listAt(false)); };

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel2"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(actionButton(bottom, actPrior, "BtnPrior"));
    buttons->addWidget(actionButton(bottom, actNext, "BtnNext"));
    buttons->addWidget(actionButton(bottom, actRefresh, "BtnRefresh"));
    buttons->addStretch();
    // Two buttons for the one action: the one that fits the log's state shows.
    BtnShowLog = actionButton(bottom, actShowHideLog, "BtnShowLog");
    BtnShowLog->setText(QStringLiteral(">>"));
    BtnShowLog->setToolTip(QStringLiteral("显示日志"));
    BtnHideLog = actionButton(bottom, actShowHideLog, "BtnHideLog");
    BtnHideLog->setText(QStringLiteral("<<"));
    BtnHideLog->setToolTip(QStringLiteral("隐藏日志"));
    BtnHideLog->hide();
    buttons->addWidget(BtnShowLog);
    buttons->addWidget(BtnHideLog);
    auto* close = new QPushButton(QStringLiteral("关闭"), bottom);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else this->close();
    });
    buttons->addWidget(close);
    layout->addWidget(bottom);

    HisViewADODataSet.SetName(QStringLiteral("HisViewADODataSet"));
    HisViewADODataSet.SetConnection(&m_connection);
    HisViewADODataSet.SetLockType(ltReadOnly);
    m_logSource.setDataSet(&HisViewADODataSet);
    dsView.SetName(QStringLiteral("dsView"));
    // The default for a refresh; a caller may replace it after construction. Mind the order: the
    // engine takes the state field before the bill-number field, the event the other way round.
    RebuildExamineFlow = [this](const QString& kind, const QString& billNo, const QString& keyField,
                                const QString& stateField) {
        QString notStarted, started;
        approval::CreateExamineFlowForBills(m_connection, {}, kind, notStarted, started, stateField, keyField, billNo);
    };
}

TVQDyOperateViewDialog::~TVQDyOperateViewDialog()
{
    // Both sources let go of their datasets while everything still exists. The members are
    // destroyed before the grids, which as child widgets live until the base destructor.
    m_viewSource.setDataSet(nullptr);
    m_logSource.setDataSet(nullptr);
}

// Entries with the same time fall into ID order. Titles and visibility must be set on the fields
// before the grid's columns are rebuilt from them. The hidden result field is fetched for
// colourLog.
void TVQDyOperateViewDialog::loadLog(const QString& kind, const QString& billNo)
{
    bills::OpenDataSetWithSQL(m_connection,
                              QStringLiteral(" select ExamineResultNm,AffirmNotion,HandleName,  AffirmManNm,AffirmTime,"
                                             "ExamineResult from vaw025   WHERE BlKindNo = ") +
                                  sql::quotedLiteral(kind) + QStringLiteral(" AND BlNo = ") + sql::quotedLiteral(billNo) +
                                  QStringLiteral(" ORDER BY AffirmTime, ID"),
                              HisViewADODataSet);
    const struct {
        const char* field;
        const char* title;
    } titles[] = {{"ExamineResultNm", "审批结果"}, {"AffirmNotion", "批复意见"}, {"HandleName", "操作"},
                  {"AffirmManNm", "操作人"},      {"AffirmTime", "操作时间"}};
    for (const auto& t : titles)
        HisViewADODataSet.FieldByName(QString::fromLatin1(t.field)).SetDisplayLabel(QString::fromUtf8(t.title));
    HisViewADODataSet.FieldByName(QStringLiteral("ExamineResult")).SetVisible(false);
    DBGridEh2->Columns().RebuildFromFields(HisViewADODataSet);
    m_logHasRows = !HisViewADODataSet.IsEmpty();
}

// The first call creates the fields, then attaches the source and builds the columns from them.
// Later calls only empty the rows, which keeps the columns and the alignment set here.
void TVQDyOperateViewDialog::loadSteps(const QString& kind, const QString& billNo, const QString& state)
{
    if (!dsView.Active()) {
        bills::CreateExamineFlowViewDataSet(dsView);
        m_viewSource.setDataSet(&dsView);
        DBGridEh1->Columns().RebuildFromFields(dsView);
        if (TColumn* mark = DBGridEh1->Columns().FindColumnByField(QStringLiteral("MarkCurr")))
            mark->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        dsView.EmptyDataSet();
    }
    bills::LoadExamineFlowView(billNo, kind, state, m_connection, dsView);
}

// Turns the step rows on their side: each row with a handle becomes a string field whose name is
// the node key, whose label is the title and whose value in the single record is the hint. The
// dataset is made anew because the fields differ from bill to bill; without nodes it stays closed,
// and ShowGraphic then hides the panel.
void TVQDyOperateViewDialog::buildGraphicData()
{
    m_currentKey.clear();
    m_graphi = std::make_unique<TVQClientDataSet>();
    m_graphi->SetName(QStringLiteral("dsGraphi"));
    struct Node {
        QString key, title, hint;
        bool current;
    };
    std::vector<Node> nodes;
    QStringList keys;
    TField& handle = dsView.FieldByName(QStringLiteral("HandleNo"));
    for (int row = 0; row < dsView.RecordCount(); ++row) {
        const Variant handleNo = dsView.ValueAt(row, handle.Index());
        if (handleNo.isNull()) continue;
        // Handles 10, 20, 10 give the keys f10, f20 and f10_2; a third 10 would give f10_3. Case
        // is ignored because nodes are also looked up without regard to it.
        QString key = QStringLiteral("f") + handleNo.toString();
        // A handle that comes twice in one chain still gets a node of its own.
        for (int n = 2; keys.contains(key, Qt::CaseInsensitive); ++n)
            key = QStringLiteral("f%1_%2").arg(handleNo.toString()).arg(n);
        keys << key;
        const auto value = [&](const char* field) {
            return dsView.ValueAt(row, dsView.FieldByName(QString::fromLatin1(field)).Index());
        };
        QString hint = QStringLiteral("操作人：") + value("ExamineManNo").toString();
        const Variant time = value("ExamineTime");
        if (!time.isNull())
            hint += QStringLiteral("\r\n操作时间：") + dsView.DisplayTextAt(row, dsView.FieldByName(QStringLiteral("ExamineTime")).Index());
        nodes.push_back({key, value("HandleName").toString(), hint, value("IsCurrState").toBool()});
    }
    if (nodes.empty()) return; // no fields: nothing to draw
    for (const Node& n : nodes) m_graphi->CreateField(n.key, ftString, 2000).SetDisplayLabel(n.title);
    m_graphi->CreateDataSet();
    m_graphi->Append();
    for (const Node& n : nodes) {
        m_graphi->FieldByName(n.key).SetAsString(n.hint);
        // If several steps are current, the first is marked. With none, the key stays empty and
        // SetCurrent marks nothing.
        if (n.current && m_currentKey.isEmpty()) m_currentKey = n.key;
    }
    m_graphi->Post();
}

// The number and state are kept so that a refresh can load the same bill again. The steps must be
// loaded before buildGraphicData, which reads dsView, and the grids are fitted once both have
// their rows.
void TVQDyOperateViewDialog::Load(const QString& kind, const QString& billNo, const QString& state)
{
    m_billNo = billNo;
    m_state = state;
    // A kind set by the caller stays; paging and refresh use this one, not the argument.
    if (BillKind.isEmpty()) BillKind = kind;
    loadLog(kind, billNo);
    auto name = bills::openRows(m_connection, QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = :Kind"),
                                {{QStringLiteral("Kind"), kind}});
    BlKindNameEdit->setText(name->IsEmpty() ? QString() : name->Fields(0).AsString());
    BlNoEdit->setText(billNo);
    loadSteps(kind, billNo, state);
    fitGrids();
    buildGraphicData();
    if (!Graphical) {
        Graphical = new TExamineGraphical(panGraphi);
        Graphical->NodeHeight = GraphicNodeHeight;
        Graphical->NodeWidth = GraphicNodeWidth;
        Graphical->HandCursor = false;
        Graphical->setFixedHeight(GraphicHeight);
        panGraphi->layout()->addWidget(Graphical);
    }
    UpdateActions();
}

// Fill spaces the nodes by the drawing's current width, so the panel must be visible and the
// layout activated first. SetCurrent follows Fill, which creates all nodes unmarked.
void TVQDyOperateViewDialog::ShowGraphic()
{
    if (!Graphical || !m_graphi || !m_graphi->Active()) {
        panGraphi->hide();
        return;
    }
    panGraphi->show();
    if (QLayout* l = layout()) l->activate();
    Graphical->Fill(*m_graphi);
    Graphical->SetCurrent(m_currentKey);
    Graphical->update();
    Graphical->show();
}

bool TVQDyOperateViewDialog::LogShown() const { return Panel3->isVisibleTo(this); }

// Switches the log and its two buttons, then widens or narrows the window. The layout is activated
// before the grids are fitted and the chain is drawn, so that they meet the new widths.
void TVQDyOperateViewDialog::ShowLog(bool show)
{
    Panel3->setVisible(show);
    BtnShowLog->setVisible(!show);
    BtnHideLog->setVisible(show);
    resize(show ? WidthWithLog : WidthWithoutLog, height());
    if (QLayout* l = layout()) l->activate();
    fitGrids();
    ShowGraphic();
    // Centres the window sideways only and keeps y: with 1920 pixels available from left edge 0, a
    // window 871 wide goes to x = 1049 / 2 = 524.
    if (!isMaximized())
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().left() + (screen->availableGeometry().width() - width()) / 2, y());
}

void TVQDyOperateViewDialog::fitGrids()
{
    m_viewFitter->AutoFit();
    m_logFitter->AutoFit();
}

// Moves the caller's own dataset, so whatever else is bound to it follows. The bill-number field
// must exist in the list; the state field may be unset or absent and then gives an empty state.
void TVQDyOperateViewDialog::moveInList(bool forward)
{
    if (!ListDataSet || !ListDataSet->Active()) return;
    if (forward) ListDataSet->Next();
    else ListDataSet->Prior();
    const QString billNo = ListDataSet->FieldByName(KeyField).AsString();
    TField* state = StateField.isEmpty() ? nullptr : ListDataSet->FindField(StateField);
    Load(BillKind, billNo, state ? state->AsString() : QString());
    ShowGraphic();
}

void TVQDyOperateViewDialog::actPriorExecute() { moveInList(false); }
void TVQDyOperateViewDialog::actNextExecute() { moveInList(true); }

// Rebuilds the steps of the shown bill and loads it again. If no flow is in force for the kind, it
// tells the user and leaves the steps untouched.
void TVQDyOperateViewDialog::actRefreshExecute()
{
    if (!approval::IsExamineFlowInForce(BillKind, m_connection)) {
        messageBox(this, bills::GetPhraseName(QString::number(NotInForcePhrase), m_connection), captionHint(),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    WaitCursor wait;
    const QStringList registered = bills::ExamineRegisteredFields(BillKind, m_connection);
    // Entry 0 is the bill-number field, entry 1 the state field. A registered name wins, and an
    // empty or absent one falls back on the caller's, each by itself: "BillNo" and an empty second
    // entry give BillNo with StateField.
    const QString keyField = !registered.isEmpty() && !registered[0].isEmpty() ? registered[0] : KeyField;
    const QString stateField = registered.size() > 1 && !registered[1].isEmpty() ? registered[1] : StateField;
    if (RebuildExamineFlow) RebuildExamineFlow(BillKind, m_billNo, keyField, stateField);
    Load(BillKind, m_billNo, m_state);
    ShowGraphic();
}

// The grid's current index counts view rows and columns, while the parameters carry a dataset row
// and a column object, so both are translated before comparing.
bool TVQDyOperateViewDialog::isSelectedCell(const TDBGrid& grid, const TCellParams& params) const
{
    const QModelIndex current = grid.currentIndex();
    return current.isValid() && grid.gridModel()->dataSetRow(current.row()) == params.row &&
           grid.gridModel()->column(current.column()) == params.column;
}

// Leaves the selected cell and rows below 0 in the grid's own colours. The approver test comes
// second and wins: a current step whose approver is missing turns red, not blue.
void TVQDyOperateViewDialog::colourStep(TCellParams& params) const
{
    if (params.row < 0 || !dsView.Active() || isSelectedCell(*DBGridEh1, params)) return;
    auto& view = const_cast<TVQClientDataSet&>(dsView);
    if (view.ValueAt(params.row, view.FieldByName(QStringLiteral("IsCurrState")).Index()).toBool())
        params.textColor = stepCurrentColour();
    if (view.ValueAt(params.row, view.FieldByName(QStringLiteral("ExamineManNo")).Index()).toString() ==
        bills::MissingApproverText())
        params.textColor = warningColour();
}

void TVQDyOperateViewDialog::colourLog(TCellParams& params) const
{
    if (params.row < 0 || !HisViewADODataSet.Active() || isSelectedCell(*DBGridEh2, params)) return;
    auto& log = const_cast<TADODataSet&>(HisViewADODataSet);
    if (log.ValueAt(params.row, log.FieldByName(QStringLiteral("ExamineResult")).Index()).toString().trimmed() == u"1")
        params.textColor = warningColour();
}

// Each showing starts with the log hidden, even if a kept dialog was closed with it open. This
// call also draws the chain of the bill loaded beforehand.
void TVQDyOperateViewDialog::FormShow()
{
    ShowLog(false);
}

} // namespace orvia
