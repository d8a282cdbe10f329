/*
 * Runs the equipment ledger: a type tree, a list of equipment codes and the pieces of the current
 * code. Codes and pieces are read for the chosen companies by two server procedures and then
 * narrowed on the client by codeAccepts and pieceAccepts. Input in the filters starts short timers
 * that end in RefilterCodes or RefilterPieces, and a change in the code list leads on to the
 * pieces. Menu operations take the ticked pieces, test them, open the matching bill preset with
 * them and read everything again if it was saved. FormShow must have run before company changes or
 * queries read anything.
 */
#include "modules/assets/equipment/TTCD003_2Form.h"

#include "modules/assets/common/LedgerDesk.h"
#include "modules/assets/common/AssetTypeTree.h"
#include "modules/assets/common/TPresetUnitBill.h"
#include "modules/assets/common/UnitWindows.h"
#include "modules/assets/equipment/TTCD003_1KForm.h"
#include "modules/assets/equipment/TTCD003_2DetailFrm.h"
#include "modules/assets/equipment/TTCD003_CardExForm.h"
#include "modules/assets/equipment/TTCD007Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Opens the ledger procedure for the companies into the dataset.
void openLedgerRead(TADOConnection& connection, const QString& procedure, const QString& companies, TADODataSet& into)
{
    // The dataset receives its rows only after Open has succeeded, so a failing procedure throws
    // before the dataset is touched here.
    TADOStoredProc read;
    read.SetConnection(&connection);
    read.SetProcedureName(procedure);
    read.Parameters().ParamByName(QStringLiteral("@ComNos")).SetValue(companies);
    read.Open();
    into.OpenOnRecordset(read.RecordsetPtr());
}

// The code list is what the data server counts for the chosen companies.
class TTCD003_2Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    // Comma-joined company numbers. runQuery sets them before each read it starts, since Query has
    // no other way to learn them.
    QString companies;
    QString GetBillNoField() override { return field("BankrollEquipmentNo"); }
    // Ignores the condition it is given: the companies alone decide what the server returns, and
    // name, type and kind are filtered on the client.
    void Query(const QString&, bool, bool) override
    {
        if (TDatasetInfo* list = GetDatasetInfo(DatasetKind::List))
            openLedgerRead(*Connection(), QStringLiteral("RCD003_05;1"), companies, *list->DataSet);
    }
};

// Pairs a field name, read as Latin-1, with its UTF-8 caption.
struct ColumnCaption {
    const char* field;
    const char* label;
};
constexpr ColumnCaption CodeCaptions[] = {{"EquipmentName", "设备名称"}, {"Num", "数量"}, {"Price", "金额"}, {"GetNum", "已领数量"},
                                          {"UnReTurnNum", "未领数量"}};
constexpr ColumnCaption PieceCaptions[] = {{"EquipmentSysNo2", "设备系统号"}, {"Type", "型号"}, {"EquipmentListNo", "设备编号"},
                                           {"EquipmentCfgMessage", "配置信息"}, {"UsedStateStr", "使用人"}};

// Limits a grid to the listed columns and captions them. A listed field the dataset does not have
// is skipped without an error.
template <size_t N>
void showOnly(TDataSet& rows, const ColumnCaption (&shown)[N])
{
    // The two tick columns keep the visibility they have; hiding them would leave the user no way
    // to tick rows.
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (rows.Fields(i).FieldName() != TvqBaseCustomizeTableForm::ResultMarkField && rows.Fields(i).FieldName() != u"MARK")
            rows.Fields(i).SetVisible(false);
    for (const ColumnCaption& c : shown)
        if (TField* f = rows.FindField(QString::fromLatin1(c.field))) {
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetVisible(true);
        }
}

// Starting the timer again restarts the wait, so a burst of events causes one run. With 100 ms,
// three letters typed 50 ms apart filter once, 100 ms after the third. The owner is both parent
// and connection context, so the work cannot run after the owner is destroyed.
QTimer* oneShot(QObject* owner, int ms, const std::function<void()>& work)
{
    auto* t = new QTimer(owner);
    t->setSingleShot(true);
    t->setInterval(ms);
    QObject::connect(t, &QTimer::timeout, owner, work);
    return t;
}

// Keeps the order of the pieces, and so the order in which they reach a bill.
QStringList sysNosOf(const auto& pieces)
{
    QStringList out;
    for (const auto& p : pieces) out << p.sysNo;
    return out;
}

} // namespace

// Its result is an argument of the base constructor, so it must not depend on any member of the
// form.
TBillFormDescriptor TTCD003_2Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TCF001_1");
    d.KeyField = d.BillNoField = field("BankrollEquipmentNo");
    // The alias gives EquipmentNo the name used as key field here and as bill number field in the
    // rule, so the key is found under one name throughout.
    const QString codes = QStringLiteral("SELECT EquipmentNo AS BankrollEquipmentNo, EquipmentName FROM TAD040 WHERE EquipmentMark = 1");
    d.Master = {QStringLiteral("TAD040"), codes, {}, {}};
    d.Result = {QStringLiteral("TCD003_2RESULT"), codes, {}, field("BankrollEquipmentNo")};
    return d;
}

TTCD003_2Form::TTCD003_2Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD003_2Form"));
    setWindowTitle(QStringLiteral("设备台帐管理"));
    resize(1100, 650);

    // The shared desk builder creates the controls. The members assigned below only point at them,
    // and the handlers further down rely on those pointers being set first.
    const TLedgerDesk desk = BuildLedgerDesk(*this, *ResultGrid(), datasetPrd,
                                             {QStringLiteral("设备名称:"), QStringLiteral("EquipmentNo"), QStringLiteral("  <全  部>"),
                                              QStringLiteral("资产类设备"), QStringLiteral("非资产类设备"), QStringLiteral("设备系统号:"),
                                              QStringLiteral(" <全  部>"), QStringLiteral("全选")});
    TreeView = desk.tree;
    chkSelectAll = desk.allCodes;
    chkDetailSelectAll = desk.allUnits;
    FQComNo = desk.company;
    EquipmentNo = desk.name;
    CbBEquipment = desk.kind;
    EquipmentSysNo = desk.systemNo;
    CbBUsed = desk.used;
    GridDetail = desk.units;
    m_pieceSource = desk.unitSource;

    BntSetType = new QToolButton(desk.treePane);
    BntSetType->setObjectName(QStringLiteral("BntSetType"));
    BntSetType->setText(QStringLiteral("类型设置"));
    BntSetType->setPopupMode(QToolButton::InstantPopup);
    auto* typeMenu = new QMenu(BntSetType);
    for (const auto& [name, caption, operation] : {std::tuple{"ActAppendType", "新增类型", AppendType},
                                                   std::tuple{"ActEditType", "修改类型", EditType},
                                                   std::tuple{"ActDeleteType", "删除类型", DeleteType}}) {
        QAction* a = typeMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        // The loop variable is copied into the handler, which runs long after the loop has ended.
        connect(a, &QAction::triggered, this, [this, op = operation] { ChangeType(op); });
    }
    BntSetType->setMenu(typeMenu);
    // Lets eventFilter see the mouse enter the button.
    BntSetType->installEventFilter(this);
    desk.treePane->layout()->addWidget(BntSetType);
    addPanelButtons(desk.treePane, *desk.codeFilters, BtnOpen, BtnClose, "Btn", "类别");
    addPanelButtons(desk.unitPane, *desk.codeFilters, RBtnOpen, RBtnClose, "RBtn", "设备明细");

    m_codeTimer = oneShot(this, 100, [this] { RefilterCodes(); });
    m_pieceTimer = oneShot(this, 100, [this] { RefilterPieces(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { m_codeTimer->start(); });
    connect(EquipmentNo, &QLineEdit::textChanged, this, [this] { m_codeTimer->start(); });
    connect(CbBEquipment, &QComboBox::currentIndexChanged, this, [this] { m_codeTimer->start(); });
    connect(EquipmentSysNo, &QLineEdit::textChanged, this, [this] { m_pieceTimer->start(); });
    // start(600) also changes the timer's interval, so a later start() without a number waits 600
    // ms too, until the code list's scroll handler sets 100 again.
    connect(CbBUsed, &QComboBox::currentIndexChanged, this, [this] { m_pieceTimer->start(600); });
    connect(FQComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Until the first show has prepared the form, a change of company must not trigger a read.
        if (m_prepared) RefreshData();
    });
    // Both handlers run for each row while the filter is on, so they only read controls and fields
    // and move no cursor.
    m_codeFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) { accept = codeAccepts(rows); });
    m_pieceFilter = datasetPrd.OnFilterRecord.connect([this](TDataSet& pieces, bool& accept) { accept = pieceAccepts(pieces); });
    connect(GridDetail, &QAbstractItemView::doubleClicked, this, [this] { OpenCard(); });
    GridDetail->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The object names identify the actions; the captions are what the context menu shows, in this
    // order.
    const struct {
        const char *name, *caption;
        std::function<void()> run;
    } operations[] = {{"ActEquipmentLY", "设备领用", [this] { IssuePieces(); }},
                      {"ActEquipmentHR", "设备还入", [this] { ReturnPieces(); }},
                      {"actEquipmentTransact", "设备处置", [this] { DisposePieces(); }},
                      {"ActListNumInput", "设置设备配置", [this] { SetPieceInfo(); }},
                      {"ActSetPhoto", "相片维护", [this] { OpenPhotos(); }},
                      {"actEquipmentList", "查看设备明细", [this] { ShowEquipmentDetail(QStringLiteral("Num")); }},
                      {"actEquipmentGetList", "查看已领设备", [this] { ShowEquipmentDetail(QStringLiteral("GetNum")); }},
                      {"actEquipmentReturnList", "查看未领设备", [this] { ShowEquipmentDetail(QStringLiteral("UnReTurnNum")); }},
                      {"actEquipmentGetHistory", "查看领用记录", [this] { ShowEquipmentDetail(QStringLiteral("GetCount")); }},
                      {"actEquipmentReturnHistory", "查看还入记录", [this] { ShowEquipmentDetail(QStringLiteral("ReturnCount")); }},
                      {"ActRefreshData", "刷新", [this] { RefreshData(); }}};
    for (const auto& op : operations) {
        auto* a = new QAction(QString::fromUtf8(op.caption), GridDetail);
        a->setObjectName(QString::fromLatin1(op.name));
        // connect copies the function object, so the local table may go out of scope.
        connect(a, &QAction::triggered, this, op.run);
        GridDetail->addAction(a);
    }
    // A box over each list ticks or unticks what the list shows.
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool on) {
        // The selection object may not exist yet.
        if (!RowSelect()) return;
        if (on) RowSelect()->SelectAll();
        else RowSelect()->UnselectAll();
        RefilterCodes();
    });
    // Uses clicked, which Qt emits for the user's click and not for setChecked. RefilterPieces can
    // therefore clear the box without unticking any piece.
    connect(chkDetailSelectAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_pieceSelect) return;
        if (on) m_pieceSelect->SelectAll();
        else m_pieceSelect->UnselectAll();
    });
    // The export writes the list last worked in.
    m_currentGrid = ResultGrid();
    // Walks up from the focused widget, because focus may sit on a child of a grid. Focus that
    // moves elsewhere, such as to a button or out of the application, leaves the last grid
    // remembered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget())
            if (w == GridDetail || w == ResultGrid()) {
                m_currentGrid = static_cast<TDBGrid*>(w);
                return;
            }
    });
    if (TAction* exporting = Action(QStringLiteral("actExport"))) exporting->OnExecute = [this](TAction*) { ExportCurrentGrid(); };
    // Each move in the code list shows that code's pieces.
    m_codeScroll = datasetResult.AfterScroll.connect([this](TDataSet&) { m_pieceTimer->start(100); });
}

TTCD003_2Form::~TTCD003_2Form() = default;

std::unique_ptr<TRule> TTCD003_2Form::CreateRule()
{
    // There is no detail dataset: the pieces are read by the form itself into datasetPrd. runQuery
    // casts the rule to this class, so another class must not be returned here.
    return std::make_unique<TTCD003_2Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTCD003_2Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    HideDeskEditing(*this);
}

QString TTCD003_2Form::GetNoSumFieldNames() const { return QStringLiteral("BankrollEquipmentNo,BankrollTypeNo,NoPath,BankrollMark"); }

// Prepares the form on the first show only. The pieces are read first because the tick selection
// is bound to their MARK field, and the tree is filled before the codes because codeAccepts asks
// for the current type.
void TTCD003_2Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (m_prepared) return;
    // Set before the reads, so a read that throws is not repeated by the next show. m_pieceSelect
    // can then still be null, which is why its users test it.
    m_prepared = true;
    FQComNo->setFiltered(true);
    readPieces();
    m_pieceSelect = std::make_unique<TGridSelect>(GridDetail, field("MARK"), field("EquipmentSysNo"));
    m_pieceSelect->Checkable = true;
    RebuildNavigation();
    runQuery();
    // readPieces ran before the code list was read, and pieceAccepts refuses every piece without a
    // current code. The pieces must be filtered again now that there is one.
    RefilterPieces();
}

void TTCD003_2Form::readPieces()
{
    datasetPrd.Close();
    // Off while the rows are loaded and labelled, so the filter is applied once to the full set.
    datasetPrd.SetFiltered(false);
    // The tick column beside what the server reads.
    if (!datasetPrd.FindField(field("MARK"))) datasetPrd.CreateField(field("MARK"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    openLedgerRead(DataModule()->DBConn, QStringLiteral("RCD003_06;1"), ChosenCompanies().join(u','), datasetPrd);
    labelPieces();
    datasetPrd.SetFiltered(true);
}

void TTCD003_2Form::Query(const QString&)
{
    // The condition passed in is not used, and a query issued before the first show is dropped;
    // FormShow makes that read itself.
    if (m_prepared) runQuery();
}

void TTCD003_2Form::runQuery()
{
    // The cast is unchecked and holds because CreateRule makes this class. The companies must be
    // in the rule before ReadListUnderCondition reads the list.
    static_cast<TTCD003_2Rule*>(GetRule())->companies = ChosenCompanies().join(u',');
    // The key of the current code is handed to the read; an empty Variant stands for no current
    // row.
    const Variant current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(GetKeyFieldName()).Value() : Variant();
    ReadListUnderCondition(current);
    if (datasetResult.Active()) {
        labelCodes();
        datasetResult.SetFiltered(true);
    }
    RefreshResultFooter(true, true);
}

void TTCD003_2Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Compared by address, so other datasets opened by the base class keep their own columns.
    if (&dataSet == &datasetResult) labelCodes();
}

void TTCD003_2Form::labelCodes() { showOnly(datasetResult, CodeCaptions); }

void TTCD003_2Form::labelPieces() { showOnly(datasetPrd, PieceCaptions); }

void TTCD003_2Form::RebuildNavigation() { FillAssetTypeTree(*TreeView, DataModule()->DBConn); }

void TTCD003_2Form::SelectType(const QString& typeNo)
{
    SelectTreeType(*TreeView, typeNo);
    // Filters at once instead of waiting for the timer that a change of tree node starts;
    // RefilterCodes also stops that timer, so the work is not done twice.
    RefilterCodes();
}

QString TTCD003_2Form::currentType() const { return CurrentTreeType(*TreeView); }

// The offset places the menu by the button's height: for a button 25 pixels high y is 25 - 85 =
// -60, that is 60 pixels above its top edge. The event goes on to the base class whether or not
// the menu opened.
bool TTCD003_2Form::eventFilter(QObject* watched, QEvent* event)
{
    // The type menu opens as the mouse comes over its button (no button held), a little above it.
    if (watched == BntSetType && event->type() == QEvent::Enter && QApplication::mouseButtons() == Qt::NoButton &&
        !BntSetType->menu()->isVisible())
        BntSetType->menu()->popup(BntSetType->mapToGlobal(QPoint(0, BntSetType->height() - 85)));
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

// Makes a pair of buttons of which one is visible at a time, and returns them through the two
// reference parameters. The pane is taken to be shown at the start, so the open button begins
// hidden.
void TTCD003_2Form::addPanelButtons(QWidget* pane, QHBoxLayout& bar, QToolButton*& open, QToolButton*& close, const char* name, const char* what)
{
    const auto make = [&](const char* suffix, const char* verb) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffix));
        button->setToolTip(QString::fromUtf8(verb) + QString::fromUtf8(what));
        // The button shows the first character of the verb, for example 显 for 显示, and the tooltip
        // has the whole phrase.
        button->setText(QString::fromUtf8(verb).left(1));
        bar.addWidget(button);
        return button;
    };
    open = make("Open", "显示");
    close = make("Close", "隐藏");
    open->hide();
    // Copies the button pointers, so it must be made after both have been assigned.
    const auto show = [pane, open, close](bool on) {
        pane->setVisible(on);
        open->setVisible(!on);
        close->setVisible(on);
    };
    connect(open, &QToolButton::clicked, this, [show] { show(true); });
    connect(close, &QToolButton::clicked, this, [show] { show(false); });
}

// Appends, edits or deletes a type through the type window, then reads codes and tree again and
// selects the resulting type. False means the operation was refused or could not start; true does
// not prove that the user saved anything in the window.
bool TTCD003_2Form::ChangeType(TypeOperation operation)
{
    const QString node = currentType();
    const auto hint = [this](const char* text) {
        MessageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (operation != AppendType && node == AllTypes) return hint(operation == EditType ? "全部类型节点不能修改！" : "全部类型节点不能删除！");
    if (operation != AppendType && node == Unsorted) return hint(operation == EditType ? "待分类节点不能修改！" : "待分类节点不能删除！");
    // Looks at the tree as it was last filled, before the type window is created.
    if (operation == DeleteType && TreeView->currentItem() && TreeView->currentItem()->childCount() > 0)
        return hint("子节点尚存在,不能删除！");
    const QMetaObject* formClass = GetBillClass(QStringLiteral("TAC042"));
    // The pointer owns the window, so every early return below destroys it.
    std::unique_ptr<QWidget> opened(formClass ? CreateObjectForm(formClass, QStringLiteral("TAC042"), ShowHidden) : nullptr);
    auto* types = qobject_cast<TvqBaseCustomizeTreeForm*>(opened.get());
    if (!types) return false;
    types->show();
    // The two made-up nodes stand for no parent.
    const bool topLevel = node.isEmpty() || node == AllTypes || node == Unsorted;
    if (!types->SelectNode(topLevel ? TvqBaseCustomizeTreeForm::TopKey : node)) return false;
    // An edit or delete works on the window's current row, so that row must be found before the
    // action is executed.
    if (operation != AppendType && !types->datasetResult.Locate(QStringLiteral("BankrollTypeNo"), Variant(node))) return false;
    // The type an addition made is the one not there before it.
    const auto typeNos = [this] {
        QStringList out;
        auto found = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BankrollTypeNo FROM TAC042"));
        for (found->First(); !found->Eof(); found->Next()) out << found->Fields(0).AsString().trimmed();
        return out;
    };
    // Taken before the action. If it holds 01 and 02 and the later read gives 01, 02 and 03, then
    // 03 is selected; if nothing was added, the selection falls back to all types.
    const QStringList before = operation == AppendType ? typeNos() : QStringList();
    // Indexed by the operation's value, so the order must match that of TypeOperation.
    static const char* const actions[] = {"actAppend", "actEdit", "actDelete"};
    TAction* action = types->Action(QString::fromLatin1(actions[operation]));
    if (!action || !action->Execute()) return false;
    // A delete is finished once its action has run; the other two still need the user's input in
    // the window.
    if (operation != DeleteType) {
        if (runTypeForm) runTypeForm(*types);
        else ShowChildModal(types);
    }
    // An edited type stays selected, while a deleted one can no longer be, so the tree returns to
    // all types.
    QString resulting = operation == EditType ? node : AllTypes;
    if (operation == AppendType)
        for (const QString& no : typeNos())
            if (!before.contains(no)) resulting = no;
    // The codes and the tree read again, the tree's moves not re-filtering on the way.
    {
        // The blocker ends with this block, before SelectType, so that the final selection is
        // signalled normally.
        const QSignalBlocker quiet(TreeView);
        RefreshData();
        RebuildNavigation();
    }
    SelectType(resulting);
    return true;
}

bool TTCD003_2Form::codeAccepts(TDataSet& rows) const
{
    const QString name = EquipmentNo->text().trimmed();
    // The name may match anywhere in the text and in any letter case.
    if (!name.isEmpty() && !rows.FieldByName(field("EquipmentName")).AsString().contains(name, Qt::CaseInsensitive)) return false;
    const QString type = currentType();
    // The slashes on both sides make the match a whole path step: in "/01/0102/" the type 01 is
    // found and 010 is not. A type thus also takes in the codes of its subtypes.
    if (type != AllTypes && !rows.FieldByName(field("NoPath")).AsString().contains(u'/' + type + u'/')) return false;
    const int kind = CbBEquipment->currentData().toInt();
    // -1 in the box accepts both kinds; otherwise the mark must equal the number as text.
    return kind == -1 || rows.FieldByName(field("BankrollMark")).AsString().trimmed() == QString::number(kind);
}

bool TTCD003_2Form::pieceAccepts(TDataSet& pieces) const
{
    // Pieces belong to the current code, so without one nothing is shown.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (pieces.FieldByName(field("EquipmentNo")).AsString().trimmed() != datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed())
        return false;
    const QString sysNo = EquipmentSysNo->text().trimmed();
    // A part of the number is enough, so "12" finds "A0012"; unlike the name filter this one minds
    // letter case.
    if (!sysNo.isEmpty() && !pieces.FieldByName(field("EquipmentSysNo")).AsString().contains(sysNo)) return false;
    const int used = CbBUsed->currentData().toInt();
    // -1 accepts every used state.
    return used == -1 || pieces.FieldByName(field("EquipmentUsedState")).AsInteger() == used;
}

void TTCD003_2Form::RefilterCodes()
{
    // A pending run would repeat what is done here.
    m_codeTimer->stop();
    if (!datasetResult.Active()) return;
    // The dataset cannot know that a control changed; switching the filter off and on makes it
    // test the rows again.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    ShowRecordCount();
    RefreshResultFooter(true, false);
    // The filter may have left another code current, so the pieces have to follow.
    RefilterPieces();
}

void TTCD003_2Form::RefilterPieces()
{
    m_pieceTimer->stop();
    RefilterDeskUnits(datasetPrd);
    // The box spoke for the pieces shown before; the ticks themselves stay.
    chkDetailSelectAll->setChecked(false);
}

void TTCD003_2Form::ExportCurrentGrid()
{
    if (!m_currentGrid) {
        MessageBox(this, GetPhrase(11037), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The date in the file name is the server's, so it does not depend on the workstation's clock.
    const DateTime today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr);
    ExportGridWithSaveDlg(*m_currentGrid, windowTitle() + today.toString(QStringLiteral("yyMMdd")), QStringLiteral(".xls|.xls"));
}

// Reads codes and pieces again and puts back the ticks and the current piece. An error is reported
// here and does not reach the caller.
void TTCD003_2Form::RefreshData()
{
    try {
        runQuery();
        // The current piece and the ticks are noted before readPieces closes the dataset they come
        // from.
        const QString piece = datasetPrd.Active() && !datasetPrd.IsEmpty() ? datasetPrd.FieldByName(field("EquipmentSysNo")).AsString() : QString();
        QStringList ticked;
        if (m_pieceSelect) m_pieceSelect->GetSelectedList(ticked);
        readPieces();
        if (m_pieceSelect)
            for (const QString& sysNo : ticked) m_pieceSelect->Select(Variant(sysNo));
        RefilterPieces();
        // Comes after the refiltering, which can move the cursor.
        if (!piece.isEmpty()) datasetPrd.Locate(field("EquipmentSysNo"), Variant(piece));
    } catch (const std::exception& e) {
        // The rows read before stay on screen.
        ShowOperateError(e);
    }
}

QStringList TTCD003_2Form::ChosenCompanies() const { return ChosenDeskCompanies(*FQComNo); }

// Returns the ticked pieces, or the current one when nothing is ticked. The result follows the
// order of the ticks, and numbers not found in the rows are left out, so it can be shorter than
// the selection or empty.
std::vector<TTCD003_2Form::Piece> TTCD003_2Form::selectedPieces()
{
    QStringList wanted;
    if (m_pieceSelect) m_pieceSelect->GetSelectedList(wanted);
    if (wanted.isEmpty() && datasetPrd.Active() && !datasetPrd.IsEmpty())
        wanted << datasetPrd.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
    std::map<QString, Piece> read;
    TDataSet walk;
    // Walking a clone leaves the grid's cursor where it is and starts no scroll events.
    walk.Clone(datasetPrd);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString sysNo = walk.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
        if (!wanted.contains(sysNo)) continue;
        // The values are assigned by position and must keep the order of Piece's members. The last
        // two are flags: a used state of 1, and a disposal number that is not blank.
        read[sysNo] = {sysNo,
                       walk.FieldByName(field("ComNo")).AsString().trimmed(),
                       walk.FieldByName(field("OperationEmpNo")).AsString().trimmed(),
                       walk.FieldByName(field("EquipmentCom")).AsString().trimmed(),
                       walk.FieldByName(field("BlKindNo")).AsString().trimmed(),
                       walk.FieldByName(field("EquipmentUsedState")).AsInteger() == 1,
                       !walk.FieldByName(field("BankrollTransactNo")).AsString().trimmed().isEmpty()};
    }
    std::vector<Piece> out;
    for (const QString& sysNo : wanted)
        if (const auto found = read.find(sysNo); found != read.end()) out.push_back(found->second);
    return out;
}

// The result is false in every case, so a caller can show the message and leave in one statement.
// The second argument changes only the icon.
bool TTCD003_2Form::refuse(const QString& text, bool information)
{
    MessageBox(this, text, GetPhrase(7008), MB_OK | (information ? MB_ICONINFORMATION : 0u));
    return false;
}

// Opens the bill window of a kind, lets preset fill it and hands it to the user. A false from
// preset closes the attempt before the user can work in it. True means the window was run, not
// that a bill was saved.
bool TTCD003_2Form::openBill(const QString& kind, const std::function<bool(TvqQueryInputForm&)>& preset)
{
    const QMetaObject* formClass = GetBillClass(kind);
    std::unique_ptr<QWidget> opened(formClass ? CreateObjectForm(formClass, kind, ShowHidden) : nullptr);
    auto* form = qobject_cast<TvqQueryInputForm*>(opened.get());
    if (!form) return false;
    form->show();
    if (!preset(*form)) return false;
    if (runOperation) runOperation(*form);
    else ShowChildModal(form);
    // The ledger is read again only for a saved bill; a cancelled one changed nothing.
    if (UnitBillSaved(*form)) RefreshData();
    return true;
}

bool TTCD003_2Form::IssuePieces()
{
    const std::vector<Piece> pieces = selectedPieces();
    if (pieces.empty()) return false;
    QStringList disposed, issued, companies;
    for (const Piece& p : pieces) {
        if (p.disposed) disposed << p.sysNo;
        if (p.issued) issued << p.sysNo;
        companies << p.company;
    }
    // Disposal is tested before issue, so a piece that is both is reported as disposed. The
    // message names all offending pieces at once.
    if (!disposed.isEmpty()) return refuse(QStringLiteral("设备\"%1\"已处置,不能领用!").arg(disposed.join(u',')));
    if (!issued.isEmpty()) return refuse(QStringLiteral("设备\"%1\"已领用,不能重复领用!").arg(issued.join(u',')));
    companies.removeDuplicates();
    // A single chosen company wins, then the single company of the pieces. With A and B chosen and
    // all pieces of B the result is B; with pieces of both it stays empty and is passed on so.
    const QString company = ChosenCompanies().size() == 1 ? ChosenCompanies().first() : companies.size() == 1 ? companies.first() : QString();
    return openBill(QStringLiteral("TCD007"), [&](TvqQueryInputForm& form) {
        auto* issue = qobject_cast<TTCD007Form*>(&form);
        if (!issue) return false;
        // The pieces ticked here are the bill's: no picker, the rows from this list.
        issue->DirectEntry = true;
        issue->PresetSysNos = sysNosOf(pieces).join(u',');
        // The form gets a pointer to this list's dataset, which outlives it: openBill destroys the
        // form before it returns.
        issue->PresetSource = &datasetPrd;
        return PresetUnitBill(form, company, {});
    });
}

bool TTCD003_2Form::ReturnPieces()
{
    const std::vector<Piece> pieces = selectedPieces();
    if (pieces.empty()) return false;
    QStringList free;
    for (const Piece& p : pieces)
        if (!p.issued) free << p.sysNo;
    if (!free.isEmpty()) return refuse(QStringLiteral("设备\"%1\"未领用，不能还入!").arg(free.join(u',')));
    // The bill is preset with one holder, so each piece is compared with the first in both company
    // and employee.
    for (const Piece& p : pieces) {
        if (p.holderCom != pieces.front().holderCom) return refuse(GetPhrase(7568));
        if (p.holderEmp != pieces.front().holderEmp) return refuse(GetPhrase(7569));
    }
    return openBill(QStringLiteral("TCD007_2"), [&](TvqQueryInputForm& form) {
        auto* back = qobject_cast<TTCD007_2Form*>(&form);
        if (!back) return false;
        // The presets are set before the append action runs, so they are in place when the new
        // bill is started.
        back->PresetSysNos = sysNosOf(pieces).join(u',');
        back->PresetEmpNo = pieces.front().holderEmp;
        back->PresetComNo = pieces.front().holderCom;
        TAction* append = form.Action(QStringLiteral("actAppend"));
        // Execute alone is not taken as success: the form must really be in append state.
        return append && append->isEnabled() && append->Execute() && form.GetFormState() == FormStates::Append;
    });
}

bool TTCD003_2Form::DisposePieces()
{
    const std::vector<Piece> pieces = selectedPieces();
    if (pieces.empty()) return false;
    QStringList disposed, issued, assets, companies;
    for (const Piece& p : pieces) {
        if (p.disposed) disposed << p.sysNo;
        if (p.issued) issued << p.sysNo;
        // Only pieces registered by the equipment registration bill may go on this disposal bill.
        if (p.kind != u"TCD003_1") assets << p.sysNo;
        companies << p.company;
    }
    if (!disposed.isEmpty()) return refuse(QStringLiteral("设备\"%1\"已处置,不能重复处置!").arg(disposed.join(u',')));
    if (!issued.isEmpty()) return refuse(QStringLiteral("设备\"%1\"已领用,不能处置!").arg(issued.join(u',')));
    if (!assets.isEmpty()) return refuse(QStringLiteral("设备\"%1\"由资产登记,不能进行设备处置!").arg(assets.join(u',')));
    companies.removeDuplicates();
    QString company = ChosenCompanies().size() == 1 ? ChosenCompanies().first() : QString();
    if (company.isEmpty()) {
        // Here an unclear company is refused, whereas IssuePieces passes an empty one on.
        if (companies.size() != 1) return refuse(QStringLiteral("设备登记公司不唯一，不能处置!"), false);
        company = companies.first();
    }
    return openBill(QStringLiteral("TCD014_1"), [&](TvqQueryInputForm& form) { return PresetUnitBill(form, company, sysNosOf(pieces)); });
}

void TTCD003_2Form::SetPieceInfo()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !datasetPrd.Active() || datasetPrd.IsEmpty()) return;
    TTCD003_1KForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.RegEquipmentNo = datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    dialog.RegEquipmentName = datasetResult.FieldByName(field("EquipmentName")).AsString().trimmed();
    dialog.SysNoList = sysNosOf(selectedPieces());
    try {
        dialog.Load();
        // runPieceInfo, when set, takes the place of the modal dialog; the other run members below
        // are used in the same way.
        const int answer = runPieceInfo ? runPieceInfo(dialog) : dialog.ShowModal();
        if (answer != mrOk) return;
        // Inside the try, so a failed save is reported like a failed load and the refresh is
        // skipped.
        SaveEquipmentPieceInfo(dialog.Pieces);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    RefreshData();
}

void TTCD003_2Form::ShowEquipmentDetail(const QString& kind)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    QStringList codes;
    if (RowSelect()) RowSelect()->GetSelectedList(codes);
    // With no code ticked the current one is used, so the list is not empty.
    if (codes.isEmpty()) codes << datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    TTCD003_2DetailFrm detail(this);
    detail.setDataModule(DataModule());
    detail.DetailKind = kind;
    detail.EquipmentNoList = codes;
    detail.ComNoList = ChosenCompanies();
    try {
        // Loaded before the dialog is shown; after a failed read only the error appears.
        detail.LoadDetail();
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (runDetail) runDetail(detail);
    else detail.ShowModal();
}

void TTCD003_2Form::OpenCard()
{
    if (!datasetPrd.Active() || datasetPrd.IsEmpty()) return;
    TTCD003_CardExForm card;
    card.setDataModule(DataModule());
    try {
        // Uses the current piece, not the ticked ones, and loads it before the window opens.
        card.LoadCard(datasetPrd.FieldByName(field("EquipmentSysNo")).AsString());
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (runCard) runCard(card);
    else ShowChildModal(&card);
}

void TTCD003_2Form::OpenPhotos()
{
    if (!datasetPrd.Active() || datasetPrd.IsEmpty()) return;
    try {
        // The piece number comes from the current piece and the name from the current code; with
        // the code list closed the name is empty.
        ShowUnitPhotos(*this, m_photos, datasetPrd.FieldByName(field("EquipmentSysNo")).AsString(),
                       datasetResult.Active() ? datasetResult.FieldByName(field("EquipmentName")).AsString().trimmed() : QString(), runPhotos);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

} // namespace orvia::modules::assets
