/*
 * Lets a user enter business trips and pick one for an expense claim. The master row holds name,
 * travellers and memo, while the route lives in Legs, which openLegs reloads when another trip is
 * shown and which the rule receives by pointer. The city dialog turns an ordered list of cities
 * into legs through ApplyRouteCities, and ChainLegCities joins the legs up again before a save or
 * after a deletion. Receipts in TCA026 that name a path row block shortening the route or deleting
 * a leg. An opener sets OpenMode and the claim fields before the form is shown, since FormShow and
 * GetQueryCondition read them, and finds the picked trip in SelectedTravelNo.
 */
#include "modules/expenses/travel/TTCA024Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/TConditionRows.h"
#include "modules/expenses/travel/TTCA024Rule.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace orvia::modules::expenses {

namespace {

// Serves both as the key for new trip numbers and as the name of the master in the descriptor, so
// the two change together.
const QString Kind = QStringLiteral("TCA024");
const QString UsedRefusal = QStringLiteral("当前差旅路径已报销，不能删除！");

QString field(const char* name) { return QString::fromLatin1(name); }

// Trims what it reads, so callers can compare city and path numbers directly and test them with
// isEmpty().
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); }

} // namespace

// ---- the city dialog ----------------------------------------------------------------------

TTCA024_CityMutiSelect::TTCA024_CityMutiSelect(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA024_CityMutiSelect"));
    setWindowTitle(QStringLiteral("城市多选窗"));
    LabelCaption()->setText(windowTitle());
    auto* row = new QHBoxLayout(ClientArea());
    m_offered = new QTreeWidget(ClientArea());
    m_offered->setObjectName(QStringLiteral("Offered"));
    m_offered->setHeaderLabels({QStringLiteral("编码"), QStringLiteral("城市")});
    m_offered->setRootIsDecorated(false);
    m_chosen = new QListWidget(ClientArea());
    m_chosen->setObjectName(QStringLiteral("Chosen"));
    // The route is put in order by dragging its cities.
    m_chosen->setDragDropMode(QAbstractItemView::InternalMove);
    auto* add = new QPushButton(QStringLiteral("添加"), ClientArea());
    add->setObjectName(QStringLiteral("actAdd"));
    // Column 0 of the offered tree is the area number, and that number, not the name, is what
    // Add() looks up; the double click below passes the same column.
    connect(add, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = m_offered->currentItem()) Add(item->text(0));
    });
    connect(m_offered, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Add(item->text(0)); });
    row->addWidget(m_offered);
    row->addWidget(add);
    row->addWidget(m_chosen);
    // The leaf areas in use are the cities.
    auto cities = bills::openRows(connection, QStringLiteral("SELECT AdminAreaNo, AdminAreaName FROM TAD004 T WHERE StopUseState = 1 AND NOT EXISTS "
                                                             "(SELECT 1 FROM TAD004 C WHERE C.ParentAreaNo = T.AdminAreaNo) ORDER BY NoPath"));
    // Column order matters: Add() searches column 0 for the number and takes the display name from
    // column 1.
    for (cities->First(); !cities->Eof(); cities->Next())
        new QTreeWidgetItem(m_offered, QStringList{cities->Fields(0).AsString().trimmed(), cities->Fields(1).AsString().trimmed()});
    QObject::connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    resize(560, 400);
}

// Finds the offered row by its exact number, shows its name and keeps the number in the item's
// user data. A number that is not offered adds nothing. There is no test for a city already
// chosen, because a route such as A, B, A needs A twice.
void TTCA024_CityMutiSelect::Add(const QString& cityNo)
{
    const QList<QTreeWidgetItem*> found = m_offered->findItems(cityNo, Qt::MatchExactly, 0);
    if (found.isEmpty()) return;
    auto* item = new QListWidgetItem(found.first()->text(1), m_chosen);
    item->setData(Qt::UserRole, cityNo);
    setWindowTitle(QStringLiteral("城市多选窗"));
    LabelCaption()->setText(QStringLiteral("已选数量：%1").arg(m_chosen->count()));
}

void TTCA024_CityMutiSelect::SetChosen(const QStringList& cityNos)
{
    m_chosen->clear();
    for (const QString& no : cityNos) Add(no);
}

// Reads the list widget from top to bottom, so the result follows whatever order the user has
// dragged the cities into. The numbers come from the user data set in Add(), as the visible text
// is just the name.
QStringList TTCA024_CityMutiSelect::ChosenList() const
{
    QStringList out;
    for (int i = 0; i < m_chosen->count(); ++i) out << m_chosen->item(i)->data(Qt::UserRole).toString();
    return out;
}

// ---- the form ------------------------------------------------------------------------------

TBillFormDescriptor TTCA024Form::Describe()
{
    // The list is read from the view VCA024 and the input goes to the table TCA024. The stored row
    // is keyed by ID, but the form identifies a trip by TravelNo, which is also what the legs
    // refer to.
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("TravelNo");
    d.BillNoField = field("TravelNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCA024"), QStringLiteral("TravelNo,TravelName,TravelManNo,Memo"), field("ID")};
    d.Result = {QStringLiteral("VCA024"), QStringLiteral("SELECT * FROM VCA024"), {}, field("TravelNo")};
    return d;
}

TTCA024Form::TTCA024Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCA024Form"));
    setWindowTitle(QStringLiteral("差旅行程设置"));
    Legs.SetName(QStringLiteral("datasetDetail"));
    // With batch locking a Post() or Delete() on Legs changes the cached rows, and the table stays
    // as it was until the batch is written. Queries on TCA025 elsewhere in this form therefore see
    // the stored legs, not the ones being entered.
    Legs.SetLockType(ltBatchOptimistic);
    // The grid shows the route: cities and times.
    Legs.AfterOpen.add([](TDataSet& legs) {
        // Every field is hidden first and the four route fields are then shown again, so ID,
        // TravelPathNo and ListSn stay readable in code without appearing in the grid.
        for (int i = 0; i < legs.FieldCount(); ++i) legs.Fields(i).SetVisible(false);
        for (const auto& [name, label] : {std::pair{"StartCity", "出发城市"}, {"StartTime", "出发时间"}, {"EndCity", "到达城市"}, {"EndTime", "到达时间"}})
            if (TField* f = legs.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(label));
            }
    });
    MasterEdit(field("TravelName"), QStringLiteral("行程名称:"));
    MasterEdit(field("TravelManNo"), QStringLiteral("出差人员:"));
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    // The leg grid and its buttons are added to the form layout of the master panel. If that panel
    // has another kind of layout they are not created, and LegGrid() stays null.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        auto* source = new TDataSource(this);
        source->setDataSet(&Legs);
        m_legGrid = new TDBGrid(panSingleTable());
        m_legGrid->setObjectName(QStringLiteral("DBGridEh1"));
        m_legGrid->SetDataSource(source);
        m_legGrid->setMinimumHeight(160);
        auto* buttons = new QHBoxLayout;
        auto* cities = new QPushButton(QStringLiteral("选择城市"), panSingleTable());
        cities->setObjectName(QStringLiteral("btnCities"));
        connect(cities, &QPushButton::clicked, this, [this] { PickRouteCities(); });
        auto* travellers = new QPushButton(QStringLiteral("选择出差人员"), panSingleTable());
        travellers->setObjectName(QStringLiteral("btnTravellers"));
        connect(travellers, &QPushButton::clicked, this, [this] { ChooseTravellers(); });
        buttons->addWidget(travellers);
        auto* remove = new QPushButton(QStringLiteral("删除行程"), panSingleTable());
        remove->setObjectName(QStringLiteral("btnDeleteDetail"));
        connect(remove, &QPushButton::clicked, this, [this] { DeleteLeg(); });
        buttons->addWidget(cities);
        buttons->addWidget(remove);
        buttons->addStretch();
        rows->addRow(buttons);
        rows->addRow(m_legGrid);
    }
    TConditionRows query = QueryPanelRows();
    QueryAreas = query.Lookup("QAreaNo", "TAD004_CL", "城市:");
    std::tie(QueryFrom, QueryTo) = query.DateRange("QDtFrom", "QDtTo", "出差日期:");
    QueryName = query.Edit("QName", "行程名称:");
    QueryEmployees = query.Lookup("QEmpNo", "TAF074", "出差人员:");
    // The order of these choices is relied on: FormShow selects index 2, the unclaimed trips, by
    // position. GetQueryCondition compares the data values "1" and "0", and the empty value adds
    // no condition.
    QueryExpenseState = query.Choice("ExpenseState", "报销状态:", {{"全部", ""}, {"已报销", "1"}, {"未报销", "0"}});
    TAction* pick = ActionList()->addAction(QStringLiteral("ActReturnPost"), QStringLiteral("确定"));
    pick->OnExecute = [this](TAction*) { ReturnPost(); };
    // Hidden from the start; FormShow reveals it in mode 1, where a claim is waiting for a trip.
    pick->setVisible(false);
}

namespace {

// The keys of a lookup's choice, one or several.
QStringList chosenKeys(const TvqLookUpComboBox2* box)
{
    // The multiple choice comes first, and the single value counts when that list is empty. Blank
    // keys are dropped so that they cannot turn into a condition of their own.
    QStringList keys = box ? box->ChosenKeys() : QStringList();
    if (keys.isEmpty() && box && !box->Value().trimmed().isEmpty()) keys << box->Value().trimmed();
    keys.removeAll(QString());
    return keys;
}

// The travellers' comma list holds one of the employees.
void travellersHoldOne(TSqlCondition& c, const QStringList& employees)
{
    // Quotes are stripped because the numbers may come as a quoted list, while the column is
    // matched against bare ones. If nothing is left, no condition is added at all, which also
    // avoids an empty pair of brackets in the SQL.
    QStringList clean;
    for (const QString& e : employees)
        if (const QString no = QString(e).remove(u'\'').trimmed(); !no.isEmpty()) clean << no;
    if (clean.isEmpty()) return;
    c.sql(QStringLiteral(" AND ("));
    for (int i = 0; i < clean.size(); ++i) {
        if (i) c.sql(QStringLiteral(" OR "));
        // Both sides are wrapped in commas so that whole numbers match: the list "12,17" becomes
        // ",12,17,", which contains ",17," but not ",7,".
        c.sql(QStringLiteral("(',' + TravelManNo + ',') LIKE ")).value(Variant(LikeContainsPattern(u',' + clean[i] + u','))).sql(QStringLiteral(" ESCAPE '\\'"));
    }
    c.sql(QStringLiteral(")"));
}

} // namespace

// Builds the WHERE text piece by piece, with user input passed as values. It starts from 1=1 so
// that each later part can simply begin with AND, whichever of them are present. A start date
// after the end date raises an exception before anything is built.
TSqlCondition TTCA024Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const QStringList areas = chosenKeys(QueryAreas);
    const bool from = QueryFrom && !QueryFrom->isEmpty(), to = QueryTo && !QueryTo->isEmpty();
    if (from && to && QueryFrom->date() > QueryTo->date()) throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (!areas.isEmpty() || from || to) {
        // Cities and dates are tested inside one subquery, so a single row of TCA025 has to meet
        // them together. A trip with the city on one leg and the date on another is not found.
        c.sql(QStringLiteral(" AND TravelNo IN (SELECT DISTINCT AscrpTravelNo FROM TCA025 WHERE 1=1"));
        if (!areas.isEmpty()) c.sql(QStringLiteral(" AND (StartCity IN (")).valueList(areas).sql(QStringLiteral(") OR EndCity IN (")).valueList(areas).sql(QStringLiteral("))"));
        if (from)
            c.sql(QStringLiteral(" AND (StartTime >= ")).value(Variant(DateTime::fromQDateTime(QDateTime(QueryFrom->date(), QTime(0, 0))))).sql(QStringLiteral(" OR EndTime >= "))
                .value(Variant(DateTime::fromQDateTime(QDateTime(QueryFrom->date(), QTime(23, 59, 59))))).sql(QStringLiteral(")"));
        if (to)
            c.sql(QStringLiteral(" AND (StartTime <= ")).value(Variant(DateTime::fromQDateTime(QDateTime(QueryTo->date(), QTime(0, 0))))).sql(QStringLiteral(" OR EndTime <= "))
                .value(Variant(DateTime::fromQDateTime(QDateTime(QueryTo->date(), QTime(23, 59, 59))))).sql(QStringLiteral(")"));
        c.sql(QStringLiteral(")"));
    }
    if (const QString name = QueryName ? QueryName->text().trimmed() : QString(); !name.isEmpty())
        c.sql(QStringLiteral(" AND TravelName LIKE ")).value(Variant(LikeContainsPattern(name))).sql(QStringLiteral(" ESCAPE '\\'"));
    travellersHoldOne(c, chosenKeys(QueryEmployees));
    const QString state = QueryExpenseState ? QueryExpenseState->currentData().toString() : QString();
    if (state == u"1") c.sql(QStringLiteral(" AND IFExpenseMark = 1"));
    if (state == u"0") {
        // The bracket opened here must enclose the optional OR below; without it the OR would
        // bypass the name, city and traveller conditions.
        c.sql(QStringLiteral(" AND (IFExpenseMark = 0"));
        // The first list of a claim's pick keeps the itinerary the claim has.
        if (!CurrentTravelNo.isEmpty() && !ClaimBillNo.isEmpty())
            c.sql(QStringLiteral(" OR TravelNo IN (SELECT TravelNo FROM TCA004 WHERE ChargeExpenseNo = ")).value(Variant(ClaimBillNo)).sql(QStringLiteral(")"));
        c.sql(QStringLiteral(")"));
    }
    if (OpenMode != 0) {
        // Opened from a claim: the itineraries of the claim's travellers, among those the operator may see.
        if (!TravelManNos.trimmed().isEmpty()) travellersHoldOne(c, TravelManNos.split(u',', Qt::SkipEmptyParts));
        if (TvqDM* dm = DataModule(); dm && dm->Permission)
            travellersHoldOne(c, dm->Permission->GetEmptListText(dm->GetObjectNoOfBillKind(QStringLiteral("TCA004")), 202).split(u',', Qt::SkipEmptyParts));
    }
    return c;
}

// Offers the employees in use and writes the chosen numbers to the master row as a comma list. It
// does nothing unless a trip is being added or edited, and a cancelled dialog leaves the row
// untouched.
void TTCA024Form::ChooseTravellers()
{
    TvqDM* dm = DataModule();
    if (!dm || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    QString sql = QStringLiteral("SELECT EmpNo AS ID, EmpCode AS Code, EmpNm AS Name, GH, StopUseState FROM TAF074 WHERE StopUseState = 1");
    bills::SqlArgs args;
    if (OpenMode != 0 && dm->Permission) {
        QStringList seen;
        for (const QString& e : dm->Permission->GetEmptListText(dm->GetObjectNoOfBillKind(QStringLiteral("TCA004")), 202).split(u',', Qt::SkipEmptyParts))
            if (const QString no = QString(e).remove(u'\'').trimmed(); !no.isEmpty()) seen << no;
        if (!seen.isEmpty()) {
            QStringList marks;
            for (const QString& no : seen) {
                // The marker and its argument both take their number from args.size() before the
                // new entry is in, so they agree. Two employees give "EmpNo IN (:E0,:E1)" with
                // arguments E0 and E1.
                marks << QStringLiteral(":E%1").arg(args.size());
                args.emplace_back(QStringLiteral("E%1").arg(args.size()), Variant(no));
            }
            sql += QStringLiteral(" AND EmpNo IN (%1)").arg(marks.join(u','));
        }
    }
    auto employees = bills::openRows(dm->DBConn, sql + QStringLiteral(" ORDER BY EmpCode, EmpNm"), args);
    std::unique_ptr<TPickDialog> picker(CreatePicker(QStringLiteral("TVQEmpMutiSelect"), this));
    if (!picker) return;
    TPickDialog& dialog = *picker;
    TLookupSelectRequest& request = dialog.request;
    // The request holds a plain pointer to rows owned by `employees`, which therefore has to
    // outlive the dialog. It is declared before the picker, so it is destroyed after it.
    request.source = employees.get();
    request.keyField = QStringLiteral("ID");
    request.codeField = QStringLiteral("Code");
    request.nameField = QStringLiteral("Name");
    request.title = QStringLiteral("选择出差人员");
    request.multiple = true;
    request.canAppend = false;
    // The travellers already on the trip are preselected, so OK without a change writes the same
    // people back.
    for (const QString& no : text(datasetMaster, "TravelManNo").split(u',', Qt::SkipEmptyParts)) request.selectedIds << no.trimmed();
    dialog.Prepare();
    dialog.setWindowTitle(request.title);
    if ((runTravellerDialog ? runTravellerDialog(dialog) : dialog.exec()) != QDialog::Accepted) return;
    QStringList chosen;
    for (const QString& no : dialog.SelectedIds) chosen << QString(no).remove(u'\'').trimmed();
    chosen.removeAll(QString());
    // A row being viewed must be put into edit before a field is set; a new or already edited row
    // is left in its state. An empty choice is stored as null, not as an empty text.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("TravelManNo")).SetValue(chosen.isEmpty() ? Variant::null() : Variant(chosen.join(u',')));
}

// Hands the current trip back to the opener. A trip marked as claimed is checked through the rule
// with this claim's number, and whatever claim comes back is shown in front of the message and
// refuses the pick. With an empty or closed list the user is asked to choose one.
bool TTCA024Form::ReturnPost()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, QStringLiteral("请选择差旅记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString travelNo = text(datasetResult, "TravelNo");
    if (text(datasetResult, "IFExpenseMark") == u"1" && DataModule()) {
        const QString other = TTCA024Rule::FindOtherClaimOfItinerary(DataModule()->DBConn, ClaimBillNo, travelNo);
        if (!other.isEmpty()) {
            MessageBox(this, other + QStringLiteral("当前差旅已报销，不能重复报销"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    // Set before the modal result, so that the number is there when the opener sees mrOk.
    SelectedTravelNo = travelNo;
    setModalResult(mrOk);
    return true;
}

std::unique_ptr<TRule> TTCA024Form::CreateRule()
{
    auto rule = std::make_unique<TTCA024Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
    // The rule works on the form's own Legs through this pointer, so it sees the cached edits, and
    // the form must live as long as the rule uses them.
    rule->Legs = &Legs;
    return rule;
}

// Reloads Legs for one trip, closing it first so that legs of the previous trip do not stay on
// screen. Rows without an EndCity are left out, which keeps them away from the grid and from the
// positions that ApplyRouteCities counts. ListSn gives the route order on which the chaining
// depends.
void TTCA024Form::openLegs(const QString& travelNo)
{
    Legs.Close();
    if (!DataModule()) return;
    Legs.SetConnection(&DataModule()->DBConn);
    Legs.SetCommandText(QStringLiteral("SELECT ID, TravelPathNo, ListSn, StartCity, StartTime, EndCity, EndTime FROM TCA025 WHERE AscrpTravelNo = :No "
                                       "AND EndCity IS NOT NULL ORDER BY ListSn"));
    Legs.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(travelNo));
    Legs.Open();
}

void TTCA024Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Opening with an empty number leaves Legs active with its columns in place. ApplyRouteCities
    // refuses an inactive Legs, so a new trip could not get a route without this.
    openLegs(QString());
}

void TTCA024Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    // During an append the list may still stand on another trip; loading that trip's legs would
    // replace the ones being entered.
    if (GetFormState() == FormStates::Append) return;
    openLegs(datasetResult.Active() && !datasetResult.IsEmpty() ? text(datasetResult, "TravelNo") : QString());
}

void TTCA024Form::FormShow()
{
    // Taken before the base class runs, because showing the form may open the result list. The
    // steps that depend on `first` then happen once and not at each later show.
    const bool first = !datasetResult.Active();
    if (first && OpenMode != 0) {
        Action(QStringLiteral("ActReturnPost"))->setVisible(OpenMode == 1);
        // The lookup takes one number, so only the first traveller is put in it. The full list
        // still applies through GetQueryCondition, which reads TravelManNos itself.
        if (!TravelManNos.trimmed().isEmpty()) QueryEmployees->SetValue(TravelManNos.split(u',', Qt::SkipEmptyParts).value(0).trimmed());
        QueryEmployees->setEnabled(OpenMode != 1);
        QueryExpenseState->setCurrentIndex(2);
    }
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    // The number is cleared once the cursor has been placed. Later queries for unclaimed trips
    // then no longer add the claim's own one, as GetQueryCondition tests this field.
    if (first && !CurrentTravelNo.isEmpty()) {
        datasetResult.Locate(field("TravelNo"), Variant(CurrentTravelNo));
        CurrentTravelNo.clear();
    }
    // Opened to add one: the new itinerary at once, for the claim's traveller.
    if (first && OpenMode == 3 && Action(QStringLiteral("actAppend"))->Execute() && !TravelManNos.trimmed().isEmpty())
        datasetMaster.FieldByName(field("TravelManNo")).SetValue(Variant(TravelManNos.trimmed()));
}

void TTCA024Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Legs has its labels set by its own AfterOpen handler, so the rest here is for the other
    // datasets.
    if (&dataSet == &Legs) return;
    SetDisplayLabels(dataSet, QStringLiteral("VCA024"));
    for (const char* hidden : {"ID", "IFExpenseMark", "TravelManNo", "StartEndTime"})
        if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
    // The travellers by name, in the order their numbers were chosen.
    TField* travellers = dataSet.FindField(field("TravelManName"));
    if (!travellers || !DataModule()) return;
    // The names are read again at each opening, so the display follows changes in the employee
    // table.
    m_employeeNames.clear();
    auto names = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074"));
    for (names->First(); !names->Eof(); names->Next())
        m_employeeNames.insert(text(*names, "EmpNo"), text(*names, "EmpNm"));
    // Only the displayed text changes; the field keeps its comma list. Each entry is replaced by
    // the employee's name, and an entry with no match is shown as it is.
    travellers->OnGetText.add([this](TField& f, QString& shown, bool) {
        QStringList out;
        for (const QString& no : f.AsString().split(u',', Qt::SkipEmptyParts)) out << m_employeeNames.value(no.trimmed(), no.trimmed());
        shown = out.join(u',');
    });
}

void TTCA024Form::DoPost()
{
    // The state is read before the base class posts, since a successful save may leave the append
    // state and the test below would miss it.
    const bool appending = GetFormState() == FormStates::Append;
    TvqBaseCustomizeTableForm::DoPost();
    // Added for a claim, the form comes out from behind the claim once the new itinerary is saved.
    if (OpenMode == 3 && appending && LastPostSaved()) setGeometry(100, 100, 800, 600);
}

void TTCA024Form::DoCancel()
{
    // Read before cancelling for the same reason as in DoPost. The state is tested again
    // afterwards, so the form stays open if the input was not given up.
    const bool appending = GetFormState() == FormStates::Append;
    TvqBaseCustomizeTableForm::DoCancel();
    // Opened only to add one: a cancelled input leaves nothing to do here.
    if (OpenMode == 3 && appending && GetFormState() != FormStates::Append) close();
}

// Walks the legs in order and overwrites a StartCity that differs from the previous EndCity: A-B,
// C-D becomes A-B, B-D. The first leg keeps its start, and after a leg without an EndCity the next
// one keeps its own. The walk uses the cursor of Legs itself, so the current row changes.
void TTCA024Form::ChainLegCities()
{
    if (!Legs.Active()) return;
    // A row still being edited is posted first, so that the walk works with the cities just
    // entered.
    if (Legs.State() == dsEdit || Legs.State() == dsInsert) Legs.Post();
    QString arrived;
    for (Legs.First(); !Legs.Eof(); Legs.Next()) {
        if (!arrived.isEmpty() && text(Legs, "StartCity") != arrived) {
            Legs.Edit();
            Legs.FieldByName(field("StartCity")).SetValue(Variant(arrived));
            Legs.Post();
        }
        arrived = text(Legs, "EndCity");
    }
}

bool TTCA024Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    // Runs after the base checks have passed and before the save, so a start city typed over in
    // the grid is brought back in line with the previous arrival.
    ChainLegCities();
    return true;
}

// Takes the start of each leg and then the end of the last one: A-B, B-C gives A, B, C. This is
// the inverse of ApplyRouteCities for a chained route.
QStringList TTCA024Form::GetRouteCityList() const
{
    QStringList cities;
    if (!Legs.Active()) return cities;
    TDataSet walk;
    // The walk runs on a clone, so the row selected in the leg grid does not move.
    walk.Clone(const_cast<TADODataSet&>(Legs));
    QString last;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        cities << text(walk, "StartCity");
        last = text(walk, "EndCity");
    }
    if (!last.isEmpty()) cities << last;
    return cities;
}

// True when a row of TCA026 names this path. A leg added here has no path number yet, so an empty
// number counts as unused without a query.
bool TTCA024Form::usedRow(const QString& pathNo) const
{
    return !pathNo.isEmpty() &&
           !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TCA026 WHERE TravelPathNo = :No"), {{QStringLiteral("No"), Variant(pathNo)}})->IsEmpty();
}

int TTCA024Form::usedLegs() const
{
    if (!datasetMaster.Active()) return 0;
    auto r = bills::openRows(DataModule()->DBConn,
                             QStringLiteral("SELECT MAX(P.ListSn) FROM TCA025 P WHERE P.AscrpTravelNo = :No AND EXISTS (SELECT 1 FROM TCA026 R WHERE "
                                            "R.TravelPathNo = P.TravelPathNo)"),
                             {{QStringLiteral("No"), Variant(text(datasetMaster, "TravelNo"))}});
    // Legs have the odd ListSn values and the stay after a leg the next even one, so both map to
    // the same position: 3 and 4 give 2, and 5 gives 3. MAX over no rows is null, which becomes 0.
    return r->IsEmpty() || r->Fields(0).IsNull() ? 0 : (r->Fields(0).AsInteger() + 1) / 2;
}

// Fits the existing legs to the new list of cities instead of rebuilding them, so kept legs retain
// their path numbers and times. Surplus legs are deleted and missing ones appended. An empty list
// removes them all.
bool TTCA024Form::ApplyRouteCities(const QStringList& cities)
{
    if (!Legs.Active()) return false;
    // Three cities make two legs. A single city still makes one leg, with a start and no EndCity.
    const int legs = cities.size() < 2 ? int(cities.size()) : int(cities.size()) - 1;
    if (GetFormState() == FormStates::Edit) {
        // With a receipt on the third leg, a route of three cities has two legs and is refused,
        // before any row is changed. A new trip skips this, as no receipt can refer to it yet.
        if (const int used = usedLegs(); used > legs) {
            MessageBox(this, QStringLiteral("第%1行，差旅路径已报销，不能删除！").arg(used), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    if (Legs.State() == dsEdit || Legs.State() == dsInsert) Legs.Post();
    // The legs beyond the route go; the others take its cities and keep their times.
    int i = 0;
    for (Legs.First(); !Legs.Eof();) {
        if (i >= legs) {
            Legs.Delete();
            // There is no Next() after a deletion, because the following row moves into its place
            // and would be skipped. The counter stays at `legs`, so the remaining rows go too.
            continue;
        }
        Legs.Edit();
        Legs.FieldByName(field("StartCity")).SetValue(Variant(cities[i]));
        Legs.FieldByName(field("EndCity")).SetValue(i + 1 < cities.size() ? Variant(cities[i + 1]) : Variant::null());
        Legs.Post();
        Legs.Next();
        ++i;
    }
    for (; i < legs; ++i) {
        Legs.Append();
        // Odd numbers leave room for a stay after each leg: i = 0, 1, 2 gives 1, 3, 5. usedLegs()
        // and the query in DeleteLeg() rely on this spacing.
        Legs.FieldByName(field("ListSn")).SetValue(Variant(2 * i + 1));
        Legs.FieldByName(field("StartCity")).SetValue(Variant(cities[i]));
        if (i + 1 < cities.size()) Legs.FieldByName(field("EndCity")).SetValue(Variant(cities[i + 1]));
        Legs.Post();
    }
    Legs.First();
    return true;
}

void TTCA024Form::PickRouteCities()
{
    if (!DataModule() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    TTCA024_CityMutiSelect dialog(DataModule()->DBConn, this);
    // The dialog starts from the present route, so the user changes it instead of entering it
    // again; ApplyRouteCities then takes the whole list as the new route.
    dialog.SetChosen(GetRouteCityList());
    if ((runCityDialog ? runCityDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    ApplyRouteCities(dialog.ChosenList());
}

// Deletes the current leg and closes the gap: removing B-C from A-B, B-C, C-D leaves A-B, B-D.
// False means that there was no leg or that a receipt refused it.
bool TTCA024Form::DeleteLeg()
{
    if (!Legs.Active() || Legs.IsEmpty()) return false;
    if (Legs.State() == dsEdit || Legs.State() == dsInsert) Legs.Post();
    const QString pathNo = text(Legs, "TravelPathNo");
    // The check needs stored rows, so a leg without a path number skips it. For a leg with ListSn
    // 3 the query returns rows 3 and 4, and a receipt on either one refuses the deletion.
    if (!pathNo.isEmpty()) {
        // The leg and the stay after it.
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT P.TravelPathNo FROM TCA025 P INNER JOIN TCA025 L ON L.AscrpTravelNo = P.AscrpTravelNo AND "
                                                   "P.ListSn IN (L.ListSn, L.ListSn + 1) WHERE L.TravelPathNo = :No"),
                                    {{QStringLiteral("No"), Variant(pathNo)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            if (usedRow(rows->Fields(0).AsString().trimmed())) {
                MessageBox(this, UsedRefusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                return false;
            }
    }
    Legs.Delete();
    ChainLegCities();
    return true;
}

} // namespace orvia::modules::expenses
