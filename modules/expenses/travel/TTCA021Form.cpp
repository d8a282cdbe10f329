/*
 * Shows and edits the travel standards: an amount per bill type, expense level and city level,
 * drawn as a grid with a row per expense level and a column per city level. The constructor builds
 * the widgets, and the first FormShow reads the data and adds the level tabs. ReloadLevels is the
 * centre: it reads the levels into m_cities and m_levels, lays out both datasets from them,
 * rebuilds the bill type tree and fills the visible grid. EditStandards lends the second grid to a
 * dialog and saves its cells. While m_editing is set, save events must not rebuild that grid, and
 * editLevels carries the typed amounts over instead.
 */
#include "modules/expenses/travel/TTCA021Form.h"
#include "modules/expenses/travel/TGridDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/travel/TLevelMembersDlg.h"
#include "modules/expenses/travel/TLevelOverview.h"
#include "modules/expenses/travel/TTAC021ExpressionsDlg.h"
#include "modules/expenses/travel/TravelLevelForms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::expenses {

namespace {

// The item data role that holds a tree item's bill type number. The item's text cannot serve as
// the key, since BillTypeCaption may add a suffix to it.
constexpr int KeyRole = Qt::UserRole;
constexpr int ModifyHandle = 203;

// The bill types of the travel subject in use that are held to the standards ("标准控制").
const QString BillTypesSql = QStringLiteral(
    "SELECT T.BillTypeNo, T.BillTypeName FROM TAC004 T "
    "WHERE T.StopUseState = 1 AND T.BillTypeNo IN (SELECT K.BillTypeNo FROM TAC007 K INNER JOIN TAC001 S ON S.ChargeSubjectNo = K.ChargeSubjectNo "
    "WHERE S.TravelMark = 1 AND K.ContlMark = 2) ORDER BY T.BillTypeCode");

// Names the grid field of a city level: level "03" is field "F03". The layout, filling, saving and
// carrying over of amounts all find their cells through this name, so it must stay the same for
// all of them.
QString cityField(const QString& city) { return u'F' + city; }

// The standards' dialog around the edit grid, with "设置" for the city or expense levels (the typed amounts kept).
class TStandardDialog : public TGridDialog {
public:
    // The menu takes the form's own level actions, so choosing one runs editLevels while this
    // dialog is still open. That is the case m_editing stands for.
    TStandardDialog(TDBGrid* grid, std::initializer_list<QAction*> levels, QWidget* parent) : TGridDialog(grid, QStringLiteral("TStandardDialog"), parent)
    {
        QPushButton* set = AddButton(QStringLiteral("BitBtn12"), QStringLiteral("设置"));
        auto* menu = new QMenu(set);
        for (QAction* level : levels) menu->addAction(level);
        set->setMenu(menu);
        SetModalSize({700, 400});
    }
};

} // namespace

TTCA021Form::TTCA021Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TCA021Form"));
    setWindowTitle(QStringLiteral("设置报销标准"));
    resize(900, 600);
    build();
}

// Defined here, where TTAC021ExpressionsDlg is a complete type, as deleting the dialog held by
// m_expressions requires.
TTCA021Form::~TTCA021Form() = default;

// Creates the widgets, actions and connections and touches no data, since the data module may not
// be set yet. The action list comes first because the pages and buttons below add to it or look
// actions up in it.
void TTCA021Form::build()
{
    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    AddActionList(Actions);
    // Editing the standards is their modification, as the server checks it.
    TAction* set = Actions->addAction(QStringLiteral("ActStandardSum"), QStringLiteral("设置"), ModifyHandle);
    set->setToolTip(QStringLiteral("设置报销票据"));
    set->OnExecute = [this](TAction*) {
        try {
            EditStandards();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        }
    };
    auto* outer = new QVBoxLayout(ClientArea());
    // The tool strip at the top: the object's help, dropped down, and the close button.
    AddObjectHelpActions(*Actions, this, ObjectNo);
    PanelTool = new QWidget(ClientArea());
    PanelTool->setObjectName(QStringLiteral("PanelTool"));
    auto* tools = new QHBoxLayout(PanelTool);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch(1);
    HelpButton = new QToolButton(PanelTool);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setText(QStringLiteral("帮助"));
    HelpButton->setPopupMode(QToolButton::InstantPopup);
    auto* helpMenu = new QMenu(HelpButton);
    // Help entries that the object does not have are not found in the action list and are left out
    // of the menu.
    for (const char* name : {"VQ_2_ActHelp", "VQ_2_ActHelpCol", "VQ_2_ActHelpFunction", "VQ_2_ActHelpDescr", "VQ_2_ActTYHandleDescr", "VQ_2_ActHelpVideo"})
        if (TAction* help = Actions->findAction(QString::fromLatin1(name))) helpMenu->addAction(help);
    HelpButton->setMenu(helpMenu);
    tools->addWidget(HelpButton);
    auto* close = new QPushButton(QStringLiteral("关闭"), PanelTool);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    tools->addWidget(close);
    outer->addWidget(PanelTool);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1, 1);
    PageControl1->addTab(buildControlMarksPage(), QStringLiteral("票据设置"));
    auto* page = new QSplitter(Qt::Horizontal);
    TreeView = new QTreeWidget(page);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral(" 报销票据"));
    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    gridResult = new TDBGrid(right);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    m_source0.setDataSet(&datasetResult0);
    gridResult->SetDataSource(&m_source0);
    rightLayout->addWidget(gridResult, 1);
    auto* button = new TToolButton(right);
    button->setObjectName(QStringLiteral("BtnSet"));
    button->setAction(set);
    rightLayout->addWidget(button, 0, Qt::AlignLeft);
    gridResult1 = new TDBGrid(right);
    gridResult1->setObjectName(QStringLiteral("gridResult1"));
    m_source1.setDataSet(&datasetResult1);
    gridResult1->SetDataSource(&m_source1);
    // The edit grid stays hidden on the page; EditStandards hands it to its dialog.
    gridResult1->hide();
    page->setSizes({220, 680});
    PageControl1->addTab(page, QStringLiteral("差旅标准"));
    PageControl1->setCurrentWidget(page);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RefreshActiveTab(); });
    for (const auto& [name, caption, hint, work] : std::initializer_list<std::tuple<const char*, const char*, const char*, void (TTCA021Form::*)()>>{
             {"ActSetCityLeveled_1", "设置城市级别", "设置城市等级", &TTCA021Form::EditCityLevels},
             {"ActSetExpenseLeveled_1", "设置员工级别", "设置员工等级", &TTCA021Form::EditExpenseLevels}}) {
        TAction* a = Actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy
        // of the method pointer.
        const auto fn = work;
        a->OnExecute = [this, fn](TAction*) { (this->*fn)(); };
    }
    // Another bill type means other amounts in the same rows and columns, so refilling the grid is
    // enough. Before the first show there is nothing laid out to fill.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_shown) fillGrid(datasetResult0);
    });
}

namespace {

// Describes the city tab for TLevelOverview: where it reads the levels, where their members, what
// it shows and which dialog edits the members. Areas without a level come under the level number
// '-2'. A leaf here is an area that has a parent and is itself the parent of none.
TLevelOverview::Kind cityKind()
{
    return {"TTCA018Form", " 城市等级", "请先选择城市级别。",
            QStringLiteral("SELECT CityLeveledNo AS No, CityLeveledName AS Name FROM TCA017 ORDER BY ID"),
            // The areas of the levels, then the leaf areas no level holds.
            QStringLiteral("SELECT L.CityLeveledNo AS LevelNo, A.AdminAreaNo, A.AdminAreaName, C.CityLeveledName FROM TCA018 L "
                           "INNER JOIN TAD004 A ON A.AdminAreaNo = L.AdminAreaNo LEFT OUTER JOIN TCA017 C ON C.CityLeveledNo = L.CityLeveledNo "
                           "UNION ALL SELECT '-2', A.AdminAreaNo, A.AdminAreaName, '' FROM TAD004 A WHERE COALESCE(A.ParentAreaNo, '') <> '' "
                           "AND NOT EXISTS (SELECT 1 FROM TAD004 P WHERE P.ParentAreaNo = A.AdminAreaNo) "
                           "AND NOT EXISTS (SELECT 1 FROM TCA018 H WHERE H.AdminAreaNo = A.AdminAreaNo)"),
            {{"CityLeveledName", "城市级别"}, {"AdminAreaName", "城市"}},
            [](TADOConnection& c, QWidget* parent) -> std::unique_ptr<TLevelMembersDlg> { return std::make_unique<TTCA018Dlg>(c, parent); }};
}

// Employees without a level come under '-2' and are listed only while in use. Those that hold a
// level are listed whatever their state.
TLevelOverview::Kind employeeKind()
{
    return {"TTCA020Form", " 员工等级", "请先选择员工级别。",
            QStringLiteral("SELECT ExpenseLeveledNo AS No, ExpenseLeveledName AS Name FROM TCA019 ORDER BY ID"),
            QStringLiteral("SELECT L.ExpenseLeveledNo AS LevelNo, E.EmpNo, E.EmpNm, V.ExpenseLeveledName FROM TCA020 L "
                           "INNER JOIN TAF074 E ON E.EmpNo = L.EmpNo LEFT OUTER JOIN TCA019 V ON V.ExpenseLeveledNo = L.ExpenseLeveledNo "
                           "UNION ALL SELECT '-2', E.EmpNo, E.EmpNm, '' FROM TAF074 E WHERE E.StopUseState = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM TCA020 H WHERE H.EmpNo = E.EmpNo)"),
            {{"ExpenseLeveledName", "员工级别"}, {"EmpNm", "员工"}},
            [](TADOConnection& c, QWidget* parent) -> std::unique_ptr<TLevelMembersDlg> { return std::make_unique<TTCA020Dlg>(c, parent); }};
}

// The levels are the employees' expense levels and the members are the bill types barred to each.
// There is no '-2' part here, and bill types out of use are left out.
TLevelOverview::Kind barredKind()
{
    return {"TTCA022Page", " 员工等级", "请选择一个员工等级。",
            QStringLiteral("SELECT ExpenseLeveledNo AS No, ExpenseLeveledName AS Name FROM TCA019 ORDER BY ID"),
            QStringLiteral("SELECT B.ExpenseLeveledNo AS LevelNo, T.BillTypeNo, T.BillTypeName, T.BillTypeCode FROM TCA022 B "
                           "INNER JOIN TAC004 T ON T.BillTypeNo = B.BillNo WHERE T.StopUseState = 1"),
            {{"BillTypeName", "不可报票据"}},
            [](TADOConnection& c, QWidget* parent) -> std::unique_ptr<TLevelMembersDlg> {
                return std::make_unique<TTAC001UnExpenseBillForm>(c, parent);
            }};
}

// A flat list: there is no query for levels, and every row carries the same empty level number.
// The outer join keeps an exempt employee in the list even if TAF074 has no row for the number;
// the name is then empty.
TLevelOverview::Kind exemptKind()
{
    return {"TTCA023Page", "", "", QString(),
            QStringLiteral("SELECT '' AS LevelNo, X.EmpNo, E.EmpNm FROM TCA023 X LEFT OUTER JOIN TAF074 E ON E.EmpNo = X.EmpNo"),
            {{"EmpNm", "不受控人员"}},
            [](TADOConnection& c, QWidget* parent) -> std::unique_ptr<TLevelMembersDlg> { return std::make_unique<TTCA023Dlg>(c, parent); }};
}

} // namespace

// Passes the user's rights on to the action list. Without a data module or an object number there
// is nothing to look them up by, and the actions are left as they are.
void TTCA021Form::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule() || ObjectNo <= 0) return;
    Actions->setRights(rights());
}

// Loads the data on the first show and does nothing more on later ones. The level tabs are made
// here and not in build() because they need the connection.
void TTCA021Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || m_shown) return;
    // An object number set by the caller is kept; otherwise it is looked up by bill kind, and a
    // negative answer becomes 0. The number must be settled before anything is saved, because the
    // operation scopes are opened with it.
    if (ObjectNo <= 0) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TCA021")), 0);
    m_shown = true;
    ReloadLevels();
    ReloadControlMarks();
    UpdateTravelButton();
    TADOConnection& c = DataModule()->DBConn;
    for (auto [tab, kind, caption] : {std::tuple{&EmployeeLevels, employeeKind(), "员工差旅等级"}, {&CityLevels, cityKind(), "城市差旅等级"},
                                      {&BarredBills, barredKind(), "不可报票据"}, {&ExemptEmployees, exemptKind(), "不受控人员"}}) {
        *tab = new TLevelOverview(kind, c, PageControl1);
        PageControl1->addTab(*tab, QString::fromUtf8(caption));
    }
}

// Handles the notice that some bill was saved and leaves other events to the base class. The
// overview tabs are just marked as changed; the visible one rereads at once, the others when the
// user turns to them. They do not exist before the first show, hence the null check.
bool TTCA021Form::event(QEvent* e)
{
    if (e->type() != TBillSavedEvent::EventType) return TvqStandardForm::event(e);
    // A level list saved: the standards follow its levels (not while they are being edited), the tabs when shown.
    if (m_shown && !m_editing) ReloadLevels();
    for (TLevelOverview* tab : {EmployeeLevels, CityLevels, BarredBills, ExemptEmployees})
        if (tab) tab->MarkChanged();
    RefreshActiveTab();
    return true;
}

void TTCA021Form::RefreshActiveTab()
{
    // The bill settings and standards pages are not TLevelOverview widgets, so the cast gives null
    // for them and nothing happens.
    if (auto* tab = qobject_cast<TLevelOverview*>(PageControl1->currentWidget())) tab->RefreshIfChanged();
}

void TTCA021Form::EditCityLevels() { editLevels(&TTCA017Form::staticMetaObject, "TCA017"); }
void TTCA021Form::EditExpenseLevels() { editLevels(&TTCA019Form::staticMetaObject, "TCA019"); }

// Opens a level list as a modal form and then brings the standards in line with it. It runs from
// the form itself or from within the open standards dialog; in the second case the amounts typed
// so far are taken out, the grid is rebuilt and they are put back.
void TTCA021Form::editLevels(const QMetaObject* formClass, const char* code)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(formClass, QString::fromLatin1(code), ShowHidden));
    auto* levels = qobject_cast<TTravelLevelForm*>(made.get());
    if (!levels) return;
    levels->HostForm = this;
    levels->resize(360, levels->height());
    if (RunDialog) RunDialog(*levels);
    else levels->ShowModal();
    made.reset();
    // Amounts typed in the open edit dialog survive the change of levels, in the new rows and columns.
    std::map<std::pair<QString, QString>, Variant> typed;
    // Must come before ReloadLevels, which replaces m_cities and empties the edit rows. Until then
    // the list still matches the grid's columns.
    if (m_editing) typed = editedSums();
    // Delivers the save notices still queued for this form now, while m_editing keeps event() from
    // rebuilding the levels. Left in the queue, they could arrive later and cause a second reload.
    QCoreApplication::sendPostedEvents(this, TBillSavedEvent::EventType);
    ReloadLevels();
    if (!m_editing) return;
    // The stored amounts go in first and the typed ones over them. With city levels 01 and 02 in
    // the grid and 03 newly added, 01 and 02 get back what was typed and 03 keeps what is stored,
    // or stays empty. Amounts of a level that is gone find no cell and are dropped.
    fillGrid(datasetResult1);
    for (datasetResult1.First(); !datasetResult1.Eof(); datasetResult1.Next()) {
        const QString level = textOf(datasetResult1, "ExpenseLeveledNo");
        datasetResult1.Edit();
        for (const auto& [city, name] : m_cities)
            if (auto it = typed.find({level, city}); it != typed.end()) datasetResult1.FieldByName(cityField(city)).SetValue(it->second);
        datasetResult1.Post();
    }
    datasetResult1.First();
}

// Collects the edit grid's cells by (expense level, city level). Empty cells are kept as null
// entries, so an amount the user has cleared stays cleared in editLevels and the stored one does
// not come back.
std::map<std::pair<QString, QString>, Variant> TTCA021Form::editedSums()
{
    std::map<std::pair<QString, QString>, Variant> out;
    if (!datasetResult1.Active()) return out;
    // Posts the row being edited, so that the amount just typed is among those collected.
    datasetResult1.CheckBrowseMode();
    for (datasetResult1.First(); !datasetResult1.Eof(); datasetResult1.Next()) {
        const QString level = textOf(datasetResult1, "ExpenseLeveledNo");
        for (const auto& [city, name] : m_cities) out[{level, city}] = datasetResult1.FieldByName(cityField(city)).Value();
    }
    return out;
}

// Rebuilds everything that depends on the levels. The order matters: the layouts need the new
// level lists, and the visible grid is filled last because its amounts are those of the bill type
// buildTree leaves selected. The edit grid is laid out but left without amounts; whoever needs it
// calls fillGrid on it.
void TTCA021Form::ReloadLevels()
{
    TADOConnection& c = DataModule()->DBConn;
    const auto read = [&](const QString& text, QList<std::pair<QString, QString>>& out) {
        out.clear();
        auto rows = bills::openRows(c, text);
        for (rows->First(); !rows->Eof(); rows->Next()) out.append({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed()});
    };
    read(QStringLiteral("SELECT CityLeveledNo, CityLeveledName FROM TCA017 WHERE StartState = 1 ORDER BY CityLeveledNo"), m_cities);
    read(QStringLiteral("SELECT ExpenseLeveledNo, ExpenseLeveledName FROM TCA019 WHERE StartState = 1 ORDER BY ExpenseLeveledNo"), m_levels);
    layoutGrid(datasetResult0);
    layoutGrid(datasetResult1);
    buildTree();
    fillGrid(datasetResult0);
}

// Recreates a dataset with one row per expense level and one amount field per city level, all
// amounts empty. Two city levels and three expense levels give three rows with two amount fields
// each. Rows previously held are lost.
void TTCA021Form::layoutGrid(TClientDataSet& rows)
{
    rows.Close();
    rows.FieldDefs().Clear();
    rows.FieldDefs().Add(QStringLiteral("ExpenseLeveledNo"), ftWideString, 20);
    rows.FieldDefs().Add(QStringLiteral("ExpenseLeveledName"), ftWideString, 50);
    for (const auto& [city, name] : m_cities) rows.FieldDefs().Add(cityField(city), ftBCD, 0);
    rows.CreateDataSet();
    rows.FieldByName(QStringLiteral("ExpenseLeveledNo")).SetVisible(false);
    rows.FieldByName(QStringLiteral("ExpenseLeveledName")).SetDisplayLabel(GetPhrase(7576));
    for (const auto& [city, name] : m_cities) {
        TField& f = rows.FieldByName(cityField(city));
        f.SetDisplayLabel(GetPhrase(7575) + u'|' + name);
        f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    for (const auto& [level, name] : m_levels) {
        rows.Append();
        rows.FieldByName(QStringLiteral("ExpenseLeveledNo")).SetValue(Variant(level));
        rows.FieldByName(QStringLiteral("ExpenseLeveledName")).SetValue(Variant(name));
        rows.Post();
    }
    // Locked after the rows have been added, since the loop above still writes the names. From
    // here on the user can type amounts but not rename a level.
    rows.FieldByName(QStringLiteral("ExpenseLeveledName")).SetReadOnly(true);
    // The dataset's address decides which grid gets the new columns, so this works for the form's
    // two members and not for a copy of one.
    TDBGrid* grid = &rows == &datasetResult0 ? gridResult : gridResult1;
    grid->Columns().RebuildFromFields(rows);
}

void TTCA021Form::buildTree()
{
    // Read before the tree is cleared, as the selection goes with the items. With signals blocked,
    // clearing and reselecting do not refill the grid each time; ReloadLevels does it once
    // afterwards.
    const QString keep = GetSelectedBillType();
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    auto rows = bills::openRows(DataModule()->DBConn, BillTypesSql);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = textOf(*rows, "BillTypeNo");
        auto* item = new QTreeWidgetItem(TreeView, {BillTypeCaption(no)});
        item->setData(0, KeyRole, no);
    }
    if (!keep.isEmpty()) SelectBillType(keep);
    // If the kept bill type is no longer listed, or none was selected, the first one is taken. An
    // empty tree leaves no selection.
    if (!TreeView->currentItem() && TreeView->topLevelItemCount() > 0) TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

// Compares the number of stored standards with the number of level pairs. With 3 city levels and 4
// expense levels there are 12 pairs, so 11 standards give the name with "(未完成)" added.
// SaveStandards stores no row for an empty or zero amount, so such a cell keeps the type marked as
// incomplete.
QString TTCA021Form::BillTypeCaption(const QString& billType) const
{
    TADOConnection& c = DataModule()->DBConn;
    const bills::SqlArgs args{{QStringLiteral("Type"), Variant(billType)}};
    auto row = bills::openRows(c, QStringLiteral("SELECT BillTypeName, (SELECT COUNT(*) FROM TCA021 WHERE BillNo = :Type) AS Standards, "
                                                 "(SELECT COUNT(*) FROM TCA017) * (SELECT COUNT(*) FROM TCA019) AS Pairs FROM TAC004 WHERE BillTypeNo = :Type"),
                               args);
    const QString name = textOf(*row, "BillTypeName");
    // Complete only with a standard for every pair of levels, stopped ones counted.
    return row->FieldByName(QStringLiteral("Standards")).AsInteger() == row->FieldByName(QStringLiteral("Pairs")).AsInteger()
               ? name
               : name + QStringLiteral("(未完成)");
}

QString TTCA021Form::GetSelectedBillType() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

// A number that is not in the tree leaves the selection as it was.
void TTCA021Form::SelectBillType(const QString& billType)
{
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        if (TreeView->topLevelItem(i)->data(0, KeyRole).toString() == billType) TreeView->setCurrentItem(TreeView->topLevelItem(i));
}

// Writes the selected bill type's amounts into rows that layoutGrid has prepared. A cell without a
// stored standard is set to null and not skipped, because the rows may still hold the amounts of
// the bill type shown before.
void TTCA021Form::fillGrid(TClientDataSet& rows)
{
    if (!rows.Active()) return;
    // The bill type's standards by (expense level, city level), read once.
    std::map<std::pair<QString, QString>, Variant> sums;
    auto stored = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT ExpenseLeveledNo, CityLeveledNo, StandardSum FROM TCA021 WHERE BillNo = :Type"),
                                  {{QStringLiteral("Type"), Variant(GetSelectedBillType())}});
    for (stored->First(); !stored->Eof(); stored->Next())
        sums[{textOf(*stored, "ExpenseLeveledNo"), textOf(*stored, "CityLeveledNo")}] = stored->FieldByName(QStringLiteral("StandardSum")).Value();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        const QString level = textOf(rows, "ExpenseLeveledNo");
        for (const auto& [city, name] : m_cities) {
            auto it = sums.find({level, city});
            rows.FieldByName(cityField(city)).SetValue(it == sums.end() ? Variant::null() : it->second);
        }
        rows.Post();
    }
    rows.First();
}

// Edits the selected bill type's standards in the dialog and saves them on OK. The edit grid is
// filled on each call, since ReloadLevels leaves it empty.
void TTCA021Form::EditStandards()
{
    const QString billType = GetSelectedBillType();
    if (billType.isEmpty()) return void(MessageBox(this, QStringLiteral("请选择报销票据。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    fillGrid(datasetResult1);
    TStandardDialog dialog(gridResult1, {Actions->findAction(QStringLiteral("ActSetExpenseLeveled_1")), Actions->findAction(QStringLiteral("ActSetCityLeveled_1"))},
                           this);
    dialog.setDataModule(DataModule());
    dialog.setWindowTitle(TreeView->currentItem()->text(0) + QStringLiteral("差旅标准设置"));
    // Set for as long as the dialog is open: event() then does not rebuild the grid under the
    // user, and editLevels knows that there are typed amounts to carry over.
    m_editing = true;
    if ((RunDialog ? RunDialog(dialog) : dialog.ShowModal()) == mrOk) SaveStandards();
    m_editing = false;
    // Runs after a cancel as well. It discards the edit rows, catches up with level changes that
    // event() held back, and renews the captions in the tree, as a save may have completed a bill
    // type.
    ReloadLevels();
}

// Writes the edit grid's cells for the selected bill type in one transaction. It returns false
// when no bill type is selected or the save failed; in the second case LastMessage holds the text
// that was shown.
bool TTCA021Form::SaveStandards()
{
    LastMessage.clear();
    const QString billType = GetSelectedBillType();
    if (billType.isEmpty()) return false;
    // Posts the row still being edited, so that the last amount typed is written too.
    datasetResult1.CheckBrowseMode();
    try {
        TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(ObjectNo, ModifyHandle));
        TADOConnection& c = DataModule()->DBConn;
        // Only the cells of the levels in use are written: the standards of stopped levels stay as they are.
        for (datasetResult1.First(); !datasetResult1.Eof(); datasetResult1.Next()) {
            const Variant level(textOf(datasetResult1, "ExpenseLeveledNo"));
            for (const auto& [city, name] : m_cities) {
                const TField& cell = datasetResult1.FieldByName(cityField(city));
                const bills::SqlArgs keys{{QStringLiteral("Type"), Variant(billType)}, {QStringLiteral("City"), Variant(city)}, {QStringLiteral("Level"), level}};
                // Each cell is deleted and then inserted anew, so it makes no difference whether a
                // standard existed. A cell changed from 300 to 350 ends as one row with 350; one
                // that was cleared or set to 0 ends with no row, because the check below skips the
                // insert.
                bills::execute(c, QStringLiteral("DELETE FROM TCA021 WHERE BillNo = :Type AND CityLeveledNo = :City AND ExpenseLeveledNo = :Level"), keys);
                if (cell.IsNull() || cell.AsCurrency() == Currency()) continue;
                bills::SqlArgs values = keys;
                values.emplace_back(QStringLiteral("Sum"), Variant(cell.AsCurrency()));
                bills::execute(c, QStringLiteral("INSERT INTO TCA021 (BillNo, CityLeveledNo, ExpenseLeveledNo, StandardSum) VALUES (:Type, :City, :Level, :Sum)"),
                               values);
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        LastMessage = QStringLiteral("保存失败：") + QString::fromUtf8(e.what());
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::expenses
