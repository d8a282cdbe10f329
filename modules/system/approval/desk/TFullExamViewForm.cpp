/*
 * Runs the approval desk: the operator picks a bill kind, sees its waiting or answered bills, and
 * approves them or takes approvals back. The kind box, the count grid and the two radio buttons
 * all lead to LoadBillList, which reads the kind's registration, builds the condition and fills
 * the result grid. The radio button's state decides both which kinds the box offers and which
 * condition is used, so it has to be set before either is refreshed. Answers go from the selected
 * bills through the opinion dialog to the batch, after which counts and list are read again.
 */
#include "modules/system/approval/desk/TFullExamViewForm.h"
#include "framework/forms/query/TFilterBuilder.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/GridRoutines.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/approval/DyOperateViewDialog.h"
#include "framework/dialogs/approval/TBillDataBrowseFrm.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/input/TAffirmNotion.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/input/TVQBlExpState.h"
#include "modules/system/approval/desk/TExaminePlanFrm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// The first two are calculated fields the form adds to the result; the bill number is a real
// column, whose presence in the view ReadDeskRegistration has checked.
const QString MarkField = QStringLiteral("Mark");
const QString StateNameField = QStringLiteral("BlStateName");
const QString BillNoField = QStringLiteral("BlNo");

// Columns of these types get a sum in the grid's footer.
bool isNumeric(TFieldType t) { return t == ftInteger || t == ftSmallint || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD; }

} // namespace

TFullExamViewForm::TFullExamViewForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("FullExamViewForm"));
    setCaption(QStringLiteral("审批台面"));
    resize(980, 620);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    const auto add = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // Each action made here runs inside guarded, so an error in its work ends in a message box
        // and does not escape into Qt's event handling.
        a->OnExecute = [this, work](TAction*) { guarded(work); };
        return a;
    };
    TAction* approve = add("ActSpOperation", "审批", [this] { Approve(); });
    TAction* takeBack = add("ActSpCancelOperation", "取消审批", [this] { TakeBack(); });
    add("ActSpViewFlow", "查看审批状态", [this] { ViewState(); });
    add("ActRefesh", "刷新", [this] { Refresh(); });
    add("actActViewAttach", "查看附件", [this] { ViewAttachments(); });
    add("actQuery", "查询", [this] { ShowAnswered(true); });
    add("ActViewCol", "字段", [this] { ChooseColumns(); });
    add("Actfilter", "过滤", [this] { ChooseFilterFields(); });
    add("ActClose", "退出", [this] { close(); });
    // Does nothing when run: Browse uses it as the face of a button whose menu offers the two real
    // answers.
    add("ActNil", "审批", [] {});
    PopDyOperator = new QMenu(this);
    PopDyOperator->setObjectName(QStringLiteral("PopDyOperator"));
    PopDyOperator->addAction(approve);
    PopDyOperator->addAction(takeBack);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name :
         {"ActSpOperation", "ActSpCancelOperation", "ActSpViewFlow", "ActRefesh", "ActViewCol", "Actfilter", "actActViewAttach", "ActClose"})
        m_toolBar->addAction(Action(QString::fromLatin1(name)));
    layout->addWidget(m_toolBar);

    auto* top = new QHBoxLayout;
    QBlKindNo = new QComboBox(this);
    QBlKindNo->setObjectName(QStringLiteral("QBlKindNo"));
    QBlKindNo->setMinimumWidth(180);
    UnExRadioButton = new QRadioButton(QStringLiteral("待审的"), this);
    UnExRadioButton->setObjectName(QStringLiteral("UnExRadioButton"));
    UnExRadioButton->setChecked(true);
    ExRadioButton = new QRadioButton(QStringLiteral("已审的"), this);
    ExRadioButton->setObjectName(QStringLiteral("ExRadioButton"));
    btnQuery = new QPushButton(QStringLiteral("查询"), this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    btnQuery->hide();
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), this);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    AffirmMan = new QLabel(this);
    AffirmMan->setObjectName(QStringLiteral("AffirmMan"));
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    top->addWidget(new QLabel(QStringLiteral("单据种类:"), this));
    top->addWidget(QBlKindNo);
    top->addWidget(UnExRadioButton);
    top->addWidget(ExRadioButton);
    top->addWidget(btnQuery);
    top->addWidget(IfCheckAll);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("审批人:"), this));
    top->addWidget(AffirmMan);
    top->addWidget(new QLabel(QStringLiteral("单据数:"), this));
    top->addWidget(LabelCount);
    layout->addLayout(top);

    BlKindGrid = new QTableWidget(0, 4, this);
    BlKindGrid->setObjectName(QStringLiteral("BlKindGrid"));
    BlKindGrid->horizontalHeader()->hide();
    BlKindGrid->verticalHeader()->hide();
    BlKindGrid->verticalHeader()->setDefaultSectionSize(25);
    BlKindGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    BlKindGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BlKindGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for three rows of 25 pixels plus 6 for the frame; further rows are reached by
    // scrolling.
    BlKindGrid->setMaximumHeight(25 * 3 + 6);
    layout->addWidget(BlKindGrid);

    // The quick-filter bar of the listed kind, above its list.
    VQPanQueryClient = new QWidget(this);
    VQPanQueryClient->setObjectName(QStringLiteral("VQPanQueryClient"));
    layout->addWidget(VQPanQueryClient);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetReadOnly(true);
    m_resultSource.setDataSet(&datasetResult);
    Grid->SetDataSource(&m_resultSource);
    layout->addWidget(Grid, 1);

    // The answered bills' choice, moved into the query window while it shows.
    pnlQuery = new QWidget(this);
    pnlQuery->setObjectName(QStringLiteral("pnlQuery"));
    auto* q = new QGridLayout(pnlQuery);
    const auto date = [this](const char* name, const QDate& value) {
        auto* d = new QDateEdit(pnlQuery);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setDate(value);
        return d;
    };
    const QDate today = BusinessClock::currentDate();
    // The period starts as the whole current month; daysInMonth gives the right last day for short
    // months and leap years.
    DtFrom = date("DtFrom", QDate(today.year(), today.month(), 1));
    DtTo = date("DtTo", QDate(today.year(), today.month(), today.daysInMonth()));
    QBlNo = new QLineEdit(pnlQuery);
    QBlNo->setObjectName(QStringLiteral("QBlNo"));
    QBlKindNoEx = new QComboBox(pnlQuery);
    QBlKindNoEx->setObjectName(QStringLiteral("QBlKindNoEx"));
    QExamineAgree = new QCheckBox(QStringLiteral("审批同意"), pnlQuery);
    QExamineAgree->setObjectName(QStringLiteral("QExamineAgree"));
    QExamineAgree->setChecked(true);
    QExamineUnAgree = new QCheckBox(QStringLiteral("审批不同意"), pnlQuery);
    QExamineUnAgree->setObjectName(QStringLiteral("QExamineUnAgree"));
    QExamineUnAgree->setChecked(true);
    q->addWidget(new QLabel(QStringLiteral("审批日期:"), pnlQuery), 0, 0);
    q->addWidget(DtFrom, 0, 1);
    q->addWidget(new QLabel(QStringLiteral("至"), pnlQuery), 1, 0, Qt::AlignRight);
    q->addWidget(DtTo, 1, 1);
    q->addWidget(new QLabel(QStringLiteral("单据号:"), pnlQuery), 2, 0);
    q->addWidget(QBlNo, 2, 1);
    q->addWidget(new QLabel(QStringLiteral("单据种类:"), pnlQuery), 3, 0);
    q->addWidget(QBlKindNoEx, 3, 1);
    q->addWidget(QExamineAgree, 4, 1);
    q->addWidget(QExamineUnAgree, 5, 1);
    q->setRowStretch(6, 1);
    pnlQuery->hide();
    // The two result boxes are never both unchecked.
    connect(QExamineAgree, &QCheckBox::toggled, this, [this](bool on) {
        // Checking the other box fires its own handler with on = true, which does nothing, so the
        // two handlers cannot chase each other.
        if (!on && !QExamineUnAgree->isChecked()) QExamineUnAgree->setChecked(true);
    });
    connect(QExamineUnAgree, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !QExamineAgree->isChecked()) QExamineAgree->setChecked(true);
    });
    // The date just edited gives way to the other one: with a last day of the 10th, entering the
    // 20th as the first day sets the first day back to the 10th.
    const auto checkRange = [this](QDateEdit* closed) {
        if (DtFrom->date().isValid() && DtTo->date().isValid() && DtTo->date() < DtFrom->date()) {
            closed->setDate(closed == DtFrom ? DtTo->date() : DtFrom->date());
            MessageBox(this, GetPhrase(7804), GetPhrase(7008), MB_OK);
        }
    };
    connect(DtFrom, &QDateEdit::editingFinished, this, [checkRange, this] { checkRange(DtFrom); });
    connect(DtTo, &QDateEdit::editingFinished, this, [checkRange, this] { checkRange(DtTo); });

    RunQueryWindow = [this] { return execQueryWindow(); };
    // Returns 1 for agreement, 2 for disagreement and 3 when the dialog was cancelled, in which
    // case the answer is left untouched. The choice to disagree and the change types belong to a
    // single bill being approved; with several bills the agreement edit is hidden and no change
    // types are loaded. On a take-back the agreement value has no effect in the batch.
    AskOpinion = [this](const QStringList& bills, bool takeBack, desk::BatchAnswer& answer) {
        TAffirmNotion dialog(this);
        dialog.SetAnswerMode(takeBack ? 0 : 1);
        dialog.HideEditAgree(takeBack || bills.size() > 1);
        dialog.SetBills(KindShownName(DataModule(), m_listKind), bills.join(u','));
        if (!takeBack && bills.size() == 1) dialog.LoadChangeTypes(connection(), m_listKind);
        if (dialog.ShowModal() != mrOk) return 3;
        answer.opinion = dialog.Notion();
        answer.changeTypeNo = dialog.ChangeTypeNo();
        answer.changes = dialog.Changes();
        return dialog.Agree() ? 1 : 2;
    };

    // Each start begins the 100 ms again, so scrolling quickly through many rows asks the engine
    // for the actions once, for the row where the movement stops.
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setSingleShot(true);
    m_scrollTimer->setInterval(100);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { guarded([this] { RefreshBillActions(); }); });
    datasetResult.AfterScroll.add([this](TDataSet&) { m_scrollTimer->start(); });
    // Fills the state column from the texts LoadBillList has cached. The check on m_states covers
    // the time before the first show, when the cache does not exist yet.
    datasetResult.OnCalcFields.add([this](TDataSet& ds) {
        if (TField* state = ds.FindField(StateNameField); state && m_states)
            state->SetAsString(desk::BillStateName(m_states->GetState(ds.FieldByName(BillNoField).AsString())));
    });

    // Code that refills or presets the box raises a flag first; without this test each of those
    // changes would load a list of its own.
    connect(QBlKindNo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (m_starting || m_fillingKinds) return;
        guarded([this] {
            LoadBillList(CurrentKind(), operatorNo());
            syncKindGrid();
        });
    });
    connect(BlKindGrid, &QTableWidget::cellClicked, this, [this](int row, int column) { guarded([=, this] { KindCellClicked(row, column); }); });
    // The clicked signal comes from the user and not from setChecked, so ShowAnswered can set the
    // radio buttons itself without being called again.
    connect(ExRadioButton, &QRadioButton::clicked, this, [this] { guarded([this] { ShowAnswered(true); }); });
    connect(UnExRadioButton, &QRadioButton::clicked, this, [this] { guarded([this] { ShowAnswered(false); }); });
    connect(btnQuery, &QPushButton::clicked, this, [this] { Action(QStringLiteral("actQuery"))->Execute(); });
    connect(IfCheckAll, &QCheckBox::clicked, this, [this] { guarded([this] { CheckAll(); }); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { Browse(); }); });
    // A title click sorts by the columns' markers; the actions follow the row then.
    Grid->OnTitleClick = [this](TColumn& column) {
        ApplyGridTitleSort(Grid, column);
        m_scrollTimer->start();
    };
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopDyOperator->popup(Grid->viewport()->mapToGlobal(at)); });
}

TFullExamViewForm::~TFullExamViewForm()
{
    // Qt deletes child widgets such as Grid in the base class, after this class's own members are
    // gone. The objects working on the grid are therefore released first, and the data source lets
    // go of its dataset.
    m_choice.reset();
    m_filterBar.reset();
    m_resultSource.setDataSet(nullptr);
}

TAction* TFullExamViewForm::Action(const QString& name) const { return m_actions->findAction(name); }

void TFullExamViewForm::ChooseFilterFields()
{
    // The bar exists only after a usable list was loaded; before that there are no fields to
    // choose from.
    if (!m_filterBar) return;
    // The panel's controls are made again: their look is forgotten before they go.
    ForgetContainerUI(VQPanQueryClient);
    m_filterBar->ShowFilterSetDialog();
    LoadContainerUI(VQPanQueryClient);
}

void TFullExamViewForm::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

TADOConnection& TFullExamViewForm::connection() const { return DataModule()->DBConn; }
// Without a data module the number is empty, and LoadBillList then shows an empty list.
QString TFullExamViewForm::operatorNo() const { return DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(); }

QString TFullExamViewForm::CurrentKind() const { return QBlKindNo->currentData().toString(); }

void TFullExamViewForm::FormShow()
{
    TvqRootForm::FormShow();
    // The first load happens once; showing the window again keeps the list as it was.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    guarded([this] {
        // The state cache must exist before the first list is loaded, because LoadBillList
        // refreshes it without a test.
        m_states = std::make_unique<TVQBlExpState>(&connection());
        m_kinds = desk::DeskKinds(connection());
        QBlKindNoEx->clear();
        for (const desk::DeskKind& k : m_kinds) QBlKindNoEx->addItem(k.name, k.kind);
        LoadKindCounts();
        // Cleared only after LoadKindCounts, which needs the flag to preselect the busiest kind,
        // and before the user can change the box. The one explicit load below then fills the list.
        m_starting = false;
        AffirmMan->setText(DataModule()->LoginInfo.HandlerNm);
        LoadBillList(CurrentKind(), operatorNo());
        syncKindGrid();
    });
}

void TFullExamViewForm::fillKindList()
{
    // With "待审的" only the kinds that have waiting bills can be chosen.
    const QString current = CurrentKind();
    // Clearing and filling the box changes its index several times; the flag keeps those changes
    // from loading lists. Callers load the list themselves afterwards.
    m_fillingKinds = true;
    QBlKindNo->clear();
    for (const desk::DeskKind& k : m_kinds) {
        const bool waiting = std::any_of(m_counts.begin(), m_counts.end(), [&](const desk::KindCount& c) { return c.kind == k.kind; });
        if (ExRadioButton->isChecked() || waiting) QBlKindNo->addItem(k.name, k.kind);
    }
    // The former kind stays chosen if it is still offered, otherwise the first one is taken. An
    // empty box gets index -1, which makes CurrentKind empty.
    const int at = QBlKindNo->findData(current);
    QBlKindNo->setCurrentIndex(at >= 0 ? at : QBlKindNo->count() > 0 ? 0 : -1);
    m_fillingKinds = false;
}

void TFullExamViewForm::LoadKindCounts()
{
    // Counts every offered kind again in the database, so the grid and the box follow answers
    // given elsewhere since the last call.
    m_counts = desk::CountWaitingKinds(connection(), m_kinds, operatorNo());
    fillKindList();
    // On the first show the kind with the most waiting bills is chosen.
    if (m_starting && !m_counts.empty()) {
        m_fillingKinds = true;
        // The counts come sorted with the largest first, so the front entry is the busiest kind.
        // The flag is raised again because fillKindList has already lowered it.
        QBlKindNo->setCurrentIndex(QBlKindNo->findData(m_counts.front().kind));
        m_fillingKinds = false;
    }
    const std::vector<desk::KindGridRow> rows = desk::KindGridRows(m_counts);
    BlKindGrid->clearContents();
    BlKindGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 4; ++c) {
            // Unused places in the last row get an item with empty text too; the readers of the
            // grid test for that and skip them.
            auto* item = new QTableWidgetItem(rows[size_t(r)][size_t(c)]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            BlKindGrid->setItem(r, c, item);
        }
    // Setting the current cell by code does not emit cellClicked, so no list is loaded by this.
    if (!rows.empty()) BlKindGrid->setCurrentCell(0, 0);
}

// Moves the grid's current cell to the kind chosen in the box, matching by name because the cells
// hold only text. If no cell matches while waiting bills are shown, the box gives way instead: the
// grid's current kind is loaded. With answered bills the grid is left alone, since a kind without
// waiting bills has no cell there.
void TFullExamViewForm::syncKindGrid()
{
    const QString name = QBlKindNo->currentText();
    for (int r = 0; r < BlKindGrid->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            if (QTableWidgetItem* item = BlKindGrid->item(r, c); item && !item->text().isEmpty() && desk::KindNameOfCell(item->text()) == name) {
                BlKindGrid->setCurrentCell(r, c);
                return;
            }
    if (UnExRadioButton->isChecked() && BlKindGrid->currentRow() >= 0)
        KindCellClicked(BlKindGrid->currentRow(), BlKindGrid->currentColumn());
}

void TFullExamViewForm::KindCellClicked(int row, int column)
{
    QTableWidgetItem* item = BlKindGrid->item(row, column);
    if (!item || item->text().isEmpty()) return;
    const QString name = desk::KindNameOfCell(item->text());
    // The grid counts waiting bills, so a click on it leaves the answered view. This comes before
    // fillKindList, which reads the radio buttons to decide which kinds to offer.
    UnExRadioButton->setChecked(true);
    btnQuery->hide();
    // The cell holds only a name and a count; the kind's own number is found again through the
    // counts the grid was filled from.
    for (const desk::KindCount& c : m_counts)
        if (c.name == name) {
            fillKindList();
            ChooseKind(c.kind);
            return;
        }
}

void TFullExamViewForm::ChooseKind(const QString& kind)
{
    const int at = QBlKindNo->findData(kind);
    if (at < 0) return;
    // Setting the index it already has emits no signal, so the list is loaded directly. Otherwise
    // the change handler of the box does it, and a second call here would load the list twice.
    if (at == QBlKindNo->currentIndex()) LoadBillList(kind, operatorNo());
    else QBlKindNo->setCurrentIndex(at);
}

desk::DoneFilter TFullExamViewForm::EnteredDoneFilter() const
{
    desk::DoneFilter f;
    f.billNo = QBlNo->text();
    f.from = DtFrom->date();
    f.to = DtTo->date();
    f.agreed = QExamineAgree->isChecked();
    f.disagreed = QExamineUnAgree->isChecked();
    return f;
}

// Replaces the list with that of the given kind and operator. Everything tied to the old list is
// dropped first, so an empty kind, an empty operator or an unusable registration ends with a
// closed dataset and a count of 0. The filter bar is rebuilt for each kind unless the caller asks
// to keep it.
void TFullExamViewForm::LoadBillList(const QString& kind, const QString& who, bool keepFilterBar)
{
    // The selection works on the grid's present columns and rows, so it goes before the dataset is
    // closed and the columns are rebuilt.
    m_choice.reset();
    if (!keepFilterBar && m_filterBar) {
        ForgetContainerUI(VQPanQueryClient);
        m_filterBar.reset();
    }
    IfCheckAll->setChecked(false);
    datasetResult.Close();
    m_listKind = kind;
    // An emptied registration is not usable, which also makes runBatch refuse to work while no
    // list is shown.
    m_reg = {};
    const bool hasList = !kind.isEmpty() && !who.isEmpty();
    if (hasList) m_reg = desk::ReadDeskRegistration(connection(), kind);
    if (hasList && m_reg.isUsable()) {
        const SqlCondition condition = UnExRadioButton->isChecked() ? desk::WaitingCondition(connection(), m_reg, kind, who)
                                                                    : desk::DoneCondition(m_reg, kind, who, EnteredDoneFilter());
        const SqlStatement list = desk::ListStatement(m_reg, condition);
        // The state texts first, so that the calculated column finds them.
        auto numbers = bills::openRows(connection(), QStringLiteral("SELECT BlNo FROM %1 WHERE %2").arg(m_reg.view, condition.text), condition.args);
        m_states->Refresh(*numbers, BillNoField);
        datasetResult.SetConnection(&connection());
        datasetResult.SetLockType(ltReadOnly);
        datasetResult.SetCommandText(list.text);
        // The same dataset object serves one kind after another; the test keeps a calculated field
        // that is still there from being created twice.
        if (!datasetResult.FindField(MarkField))
            datasetResult.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        if (!datasetResult.FindField(StateNameField))
            datasetResult.CreateField(StateNameField, ftString, 50, fkCalculated).SetDisplayLabel(QStringLiteral("单据状态"));
        // The values are set by name once the command text is in place and before the dataset is
        // opened.
        for (const auto& [name, value] : list.args) datasetResult.Parameters().ParamByName(name).SetValue(value);
        datasetResult.Open();
        SetDisplayLabels(datasetResult, m_reg.view);
        // Columns that are not registered are hidden, not removed, so the code can still read
        // fields such as the bill number from them. The form's own calculated fields are not in
        // the registration and are passed over.
        for (int i = 0; i < datasetResult.FieldCount(); ++i) {
            TField& f = datasetResult.Fields(i);
            if (f.FieldKind() == fkCalculated) continue;
            if (!m_reg.shownColumns.contains(f.FieldName().toUpper())) f.SetVisible(false);
        }
        Grid->Columns().RebuildFromFields(datasetResult);
        // Each one is moved to the very front, so the last moved ends up first: the tick column,
        // then the state, then the registered columns.
        for (const QString& lead : {StateNameField, MarkField})
            if (TColumn* c = Grid->Columns().FindColumnByField(lead))
                if (const int at = Grid->Columns().IndexOf(c); at > 0) Grid->Columns().Move(at, 0);
        for (int i = 0; i < Grid->Columns().Count(); ++i) {
            TColumn& c = Grid->Columns()[i];
            if (TField* f = datasetResult.FindField(c.FieldName()); f && isNumeric(f->DataType())) c.SetFooterValueType(fvtSum);
        }
        Grid->SetFooterRowCount(1);
        // Keeps the tick column in place while scrolling sideways, but only when there is
        // something beyond two columns to scroll to.
        Grid->SetFrozenCols(Grid->Columns().Count() > 2 ? 1 : 0);
        m_choice = std::make_unique<TGridSelect>(Grid, MarkField, BillNoField);
        m_choice->Checkable = true;
        // Each kind keeps its own quick-filter fields per operator.
        if (!m_filterBar) {
            m_filterBar = std::make_unique<TFilterBuilder>(QString::number(DataModule()->LoginInfo.LoginID), &connection(), Grid,
                                                           QStringLiteral("ExamView_") + kind);
            m_filterBar->BuildOnPanel(VQPanQueryClient, 0);
            LoadContainerUI(VQPanQueryClient);
        }
        TGridColumnAutoFit(Grid).AutoFit();
        datasetResult.First();
    }
    // With no bills there is no row to ask the engine about, so the answer actions are simply
    // hidden. Otherwise they are set at once, without waiting for the scroll timer.
    const int count = datasetResult.Active() ? datasetResult.RecordCount() : 0;
    LabelCount->setText(QString::number(count));
    for (const char* name : {"ActSpViewFlow"}) Action(QString::fromLatin1(name))->setVisible(count > 0);
    if (count == 0)
        for (const char* name : {"ActSpOperation", "ActSpCancelOperation"}) Action(QString::fromLatin1(name))->setVisible(false);
    else
        RefreshBillActions();
}

// The ticked bills win over the current row; with none ticked the current row stands for the
// choice. A closed or empty list gives no bills.
QStringList TFullExamViewForm::GetSelectedBills() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (m_choice && m_choice->SelectedCount() > 0) {
        QStringList keys;
        m_choice->GetSelectedList(keys);
        return keys;
    }
    return {datasetResult.FieldByName(BillNoField).AsString()};
}

// Shows each answer action only if the engine offers the operator such a step on the current row's
// bill. Ticked bills on other rows are not asked about here; AnswerBills checks every bill for
// itself.
void TFullExamViewForm::RefreshBillActions()
{
    bool mayApprove = false, mayTakeBack = false;
    if (datasetResult.Active() && !datasetResult.IsEmpty() && DataModule())
        for (const approval::ExamineAction& a :
             approval::GetExamineActions(DataModule()->MenuProductNo, m_listKind, datasetResult.FieldByName(BillNoField).AsString(),
                                         connection(), operatorNo())) {
            mayApprove = mayApprove || a.HandleType == 2;
            mayTakeBack = mayTakeBack || a.HandleType == 3;
        }
    Action(QStringLiteral("ActSpOperation"))->setVisible(mayApprove);
    Action(QStringLiteral("ActSpCancelOperation"))->setVisible(mayTakeBack);
}

void TFullExamViewForm::Approve()
{
    // Approving needs the kind's flow to be in force. Taking back does not ask this and goes
    // straight to the batch.
    if (!approval::IsExamineFlowInForce(m_listKind, connection())) {
        MessageBox(this, GetPhrase(2137), QStringLiteral("提示"), MB_OK);
        return;
    }
    runBatch(false);
}

void TFullExamViewForm::TakeBack() { runBatch(true); }

void TFullExamViewForm::runBatch(bool takeBack)
{
    const QStringList bills = GetSelectedBills();
    // An unusable registration has no field names to hand to the engine, so the batch does not
    // start.
    if (bills.isEmpty() || !m_reg.isUsable()) return;
    desk::BatchAnswer answer;
    answer.takeBack = takeBack;
    const int chosen = AskOpinion(bills, takeBack, answer);
    if (chosen == 3) {
        m_scrollTimer->start();
        return;
    }
    answer.agree = chosen == 1;
    // Remembered now because Refresh closes and reopens the dataset, which loses the row.
    const QString current = datasetResult.FieldByName(BillNoField).AsString();
    desk::BatchOutcome outcome;
    {
        // The inner block ends the progress window and the wait cursor before a message box can
        // appear. The window is shown only for more than one bill.
        TExaminePlanFrm plan(this);
        plan.pbPlan->setMaximum(int(bills.size()));
        if (takeBack) plan.Label1->setText(QStringLiteral("正在取消审批，请稍候……"));
        if (bills.size() > 1) plan.show();
        WaitCursor wait;
        outcome = desk::AnswerBills(connection(), DataModule()->MenuProductNo, m_listKind, m_reg, bills, operatorNo(), answer,
                                    [&plan](int position) {
                                        plan.pbPlan->setValue(position);
                                        // Lets the bar repaint during the loop while holding back
                                        // keys and clicks, so the user cannot start another action
                                        // in the middle of the batch.
                                        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                    });
    }
    QStringList named = outcome.notDone;
    const QString failures = outcome.failures.isEmpty() ? QString() : QStringLiteral("\r\n") + outcome.failures.join(QStringLiteral("\r\n"));
    // Silent when every bill succeeded. With five bills chosen and two refused, the message names
    // those two; when nothing was done it carries no bill numbers of its own. The engine's error
    // texts are added in both cases.
    if (takeBack) {
        if (outcome.done.isEmpty())
            MessageBox(this, FormatPhrase(GetPhrase(2168), {QString()}) + failures, GetPhrase(7008), MB_OK);
        else if (!named.isEmpty())
            MessageBox(this, FormatPhrase(GetPhrase(2168), {named.join(u',')}) + failures, GetPhrase(7008), MB_OK);
    } else {
        if (outcome.done.isEmpty())
            MessageBox(this, FormatPhrase(GetPhrase(1142), {QStringLiteral("审批")}) + failures, GetPhrase(7008), MB_OK);
        else if (!named.isEmpty())
            MessageBox(this, FormatPhrase(GetPhrase(2167), {named.join(u',')}) + failures, GetPhrase(7008), MB_OK);
    }
    // The list is read again only if something changed. The former row is then looked up by
    // number; a bill just approved may have left the waiting list, and then it is not found.
    if (!outcome.done.isEmpty()) {
        Refresh();
        IfCheckAll->setChecked(false);
        if (datasetResult.Active()) datasetResult.Locate(BillNoField, Variant(current));
    }
    m_scrollTimer->start();
}

void TFullExamViewForm::Refresh()
{
    // The counts come first, since they refill the kind box and CurrentKind reads from it: a kind
    // whose last waiting bill is gone is no longer offered.
    LoadKindCounts();
    LoadBillList(CurrentKind(), operatorNo());
    syncKindGrid();
}

void TFullExamViewForm::ViewState()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The dialog is made on first use and kept, so its kind, dataset and field names are set again
    // before each Load; the list may have changed kind since.
    if (!m_stateDialog) m_stateDialog = std::make_unique<TVQDyOperateViewDialog>(connection(), this);
    m_stateDialog->BillKind = m_listKind;
    m_stateDialog->ListDataSet = &datasetResult;
    m_stateDialog->KeyField = BillNoField;
    m_stateDialog->StateField = m_reg.stateField;
    // The registered state field may be absent from the view; the dialog then gets an empty text.
    const TField* state = datasetResult.FindField(m_reg.stateField);
    m_stateDialog->Load(m_listKind, datasetResult.FieldByName(BillNoField).AsString(), state ? state->AsString() : QString());
    m_stateDialog->ShowModal();
}

void TFullExamViewForm::Browse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString bill = datasetResult.FieldByName(BillNoField).AsString();
    TBillDataBrowseFrm browse(connection(), this);
    browse.setCaption(QBlKindNo->currentText());
    browse.Load(m_listKind, bill);
    // The cached step text replaces the state shown by the dialog only when there is one;
    // otherwise the field keeps what Load put there.
    if (const QString cached = m_states ? m_states->GetState(bill) : QString(); !cached.isEmpty())
        if (QLineEdit* edit = browse.FieldEdit(QStringLiteral("BlProcStateName"))) edit->setText(desk::BillStateName(cached));
    QToolButton* close = browse.AddToolButton();
    auto* closeAction = new QAction(QStringLiteral("退出"), &browse);
    connect(closeAction, &QAction::triggered, &browse, [&browse] { browse.setModalResult(mrCancel); });
    close->setDefaultAction(closeAction);
    QToolButton* answer = browse.AddToolButton();
    answer->setDefaultAction(Action(QStringLiteral("ActNil")));
    // The menu holds the same two action objects as the toolbar, so what RefreshBillActions hides
    // is hidden here as well.
    answer->setMenu(PopDyOperator);
    answer->setPopupMode(QToolButton::InstantPopup);
    browse.ShowModal();
}

void TFullExamViewForm::ViewAttachments()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, GetPhrase(2147), GetPhrase(7008), MB_OK);
        return;
    }
    TTAF310Form dialog(connection(), m_listKind, datasetResult.FieldByName(BillNoField).AsString(), this);
    // Read only: the stored files can be opened, nothing added or removed.
    for (const char* name : {"New", "Delete", "Save"}) {
        // Button and action share the ending of their names, as in "btnNew" and "ActNew". Both are
        // hidden, and a missing one is skipped.
        if (auto* b = dialog.findChild<QPushButton*>(QStringLiteral("btn") + QLatin1String(name))) b->hide();
        if (auto* a = dialog.findChild<TAction*>(QStringLiteral("Act") + QLatin1String(name))) a->setVisible(false);
    }
    dialog.ShowAttachments();
}

void TFullExamViewForm::ChooseColumns()
{
    if (!datasetResult.Active()) return;
    TDialogFilterColumn dialog(this);
    // The amount columns are offered as a group of their own.
    QStringList amounts;
    // Integer columns are left out here although they do get a footer sum: only the types with
    // decimals count as amounts.
    for (int i = 0; i < datasetResult.FieldCount(); ++i)
        if (const TFieldType t = datasetResult.Fields(i).DataType(); t == ftFloat || t == ftCurrency || t == ftBCD)
            amounts << datasetResult.Fields(i).FieldName();
    // With no amount columns the dialog gets a null pointer and is not switched to the grouped
    // mode.
    dialog.LoadFromGridEh(*Grid, amounts.isEmpty() ? nullptr : &amounts);
    if (!amounts.isEmpty()) dialog.SetFieldKindMode(1);
    if (dialog.ShowModal() != mrOk) return;
    dialog.ApplyToGridEh(*Grid);
    SaveGridIndividuation(Grid);
    // The tick column stays first and shown.
    if (TColumn* mark = Grid->Columns().FindColumnByField(MarkField)) {
        mark->SetVisible(true);
        if (const int at = Grid->Columns().IndexOf(mark); at > 0) Grid->Columns().Move(at, 0);
    }
}

// Decides by the number of ticked rows, not by the state of the box, which the click has already
// flipped; each way out therefore sets the box itself. With 12 rows and 12 ticked everything is
// unticked; with 12 rows and 5 ticked the other 7 are ticked too.
void TFullExamViewForm::CheckAll()
{
    if (!m_choice) {
        IfCheckAll->setChecked(false);
        return;
    }
    const int rows = datasetResult.RecordCount();
    if (m_choice->SelectedCount() > 0 && m_choice->SelectedCount() >= rows) {
        m_choice->UnselectAll();
        IfCheckAll->setChecked(false);
        return;
    }
    // A list of exactly MaxCheckAll rows can still be ticked as a whole; one more row is refused
    // with a message.
    if (rows > MaxCheckAll) {
        MessageBox(this, GetPhrase(8097), GetPhrase(7008), MB_OK);
        IfCheckAll->setChecked(false);
        return;
    }
    m_choice->SelectAll();
    IfCheckAll->setChecked(true);
}

// Switches between waiting and answered bills. In both directions the radio button is set first,
// then the kinds are refilled, then the list is loaded, because the later steps read what the
// earlier ones set. For answered bills the query window comes before loading unless ask is false,
// and cancelling it returns to the waiting bills.
void TFullExamViewForm::ShowAnswered(bool answered, bool ask)
{
    if (!answered) {
        UnExRadioButton->setChecked(true);
        btnQuery->hide();
        fillKindList();
        LoadBillList(CurrentKind(), operatorNo(), true);
        syncKindGrid();
        return;
    }
    ExRadioButton->setChecked(true);
    btnQuery->show();
    fillKindList();
    // The query window opens on the kind the desk shows now; its own box was filled once with
    // every kind when the form first appeared.
    QBlKindNoEx->setCurrentIndex(QBlKindNoEx->findData(CurrentKind()));
    if (ask && !RunQueryWindow()) {
        ShowAnswered(false);
        return;
    }
    const QString chosen = QBlKindNoEx->currentData().toString();
    // A different kind goes through the kind box, whose change loads the list. For the same kind
    // the list is loaded directly, because the dates, the number or the results may have been
    // changed.
    if (!chosen.isEmpty() && chosen != CurrentKind()) ChooseKind(chosen);
    else LoadBillList(CurrentKind(), operatorNo());
}

bool TFullExamViewForm::execQueryWindow()
{
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("审批台面 查询窗"));
    window.resize(350, 450);
    auto* box = new QVBoxLayout(&window);
    pnlQuery->setParent(&window);
    // A widget is hidden by Qt when its parent changes, so it has to be shown explicitly.
    pnlQuery->show();
    box->addWidget(pnlQuery, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), &window);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &window);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    const bool accepted = window.exec() == QDialog::Accepted;
    pnlQuery->hide();
    // The panel must go back to the form before this method ends: the local window deletes its
    // children, and the entry fields that EnteredDoneFilter reads would go with it. It also keeps
    // the entered values for the next query.
    pnlQuery->setParent(this);
    return accepted;
}

} // namespace orvia::modules::system
