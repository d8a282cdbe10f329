/*
 * Shows who holds which operations on a list of objects, in two grids over two in-memory datasets,
 * one row per object and operation or one per operator and object. The first showing runs the
 * loader, which queries names, offered operations, switched-off operations and held rights, joins
 * them in memory and fills both datasets at once. Switching the view therefore just changes which
 * grid is visible and reads nothing. The object list, audit flag and audit operations must be set
 * before the form is shown, because the loader reads them then. Changing rights starts from the
 * current row and ends in a reload when something was saved.
 */
#include "modules/system/rights/TTAQ005_1Form.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/data/datamodules/DataInterface.h"
#include "modules/system/rights/TApplyPopeViewFrm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::system {

namespace {

// Objects no view of rights lists (the first is the rights setting object).
const QStringList NeverShown{QStringLiteral("1524"), QStringLiteral("8003")};

// Trimmed so that numbers read by different queries compare equal when they are joined as text
// keys.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

void open(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& q) { OpenSqlCondition(rows, connection, q); }

// The field order given here is a contract: Load appends records by position, so a field added or
// moved here must be moved in its AppendRecord call too.
void define(TClientDataSet& ds, std::initializer_list<const char*> fields)
{
    for (const char* f : fields) ds.FieldDefs().Add(QString::fromLatin1(f), ftString, 500);
    ds.CreateDataSet();
}

// Hides every column first and then reveals the listed ones, so the key fields stay in the dataset
// for SetPope without being seen. It works on columns that already exist, so the dataset has to be
// defined and attached before the call. Field names are matched with their exact case.
void showColumns(TDBGrid* grid, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn& c = grid->Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName() == QString::fromLatin1(field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
                c.SetWidth(qstrcmp(field, "HandleName") == 0 || qstrcmp(field, "EmpNm") == 0 ? 260 : 140);
            }
    }
}

} // namespace

TTAQ005_1Form::TTAQ005_1Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ005_1Form"));
    setCaption(QStringLiteral("权限查看"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ViewEmp = new QRadioButton(QStringLiteral("操作员角度"), this);
    ViewEmp->setObjectName(QStringLiteral("PC_View0"));
    ViewObject = new QRadioButton(QStringLiteral("对象角度"), this);
    ViewObject->setObjectName(QStringLiteral("PC_View1"));
    auto* group = new QButtonGroup(this);
    group->addButton(ViewEmp, ByOperator);
    group->addButton(ViewObject, ByObject);
    // Checked before the toggle handler is connected, so this does not reach showAngle; the
    // explicit call at the end of the constructor sets the first view.
    ViewObject->setChecked(true);
    BitBtnSetPope = new QPushButton(QStringLiteral("操作设置"), this);
    BitBtnSetPope->setObjectName(QStringLiteral("BitBtnSetPope"));
    top->addWidget(ViewEmp);
    top->addWidget(ViewObject);
    top->addStretch(1);
    top->addWidget(BitBtnSetPope);
    BtnApplyPope = new QPushButton(QStringLiteral("权限申请"), this);
    BtnApplyPope->setObjectName(QStringLiteral("BtnApplyPope"));
    top->addWidget(BtnApplyPope);
    // Exceptions are caught here because Qt does not support throwing out of a slot into the event
    // loop.
    connect(BtnApplyPope, &QPushButton::clicked, this, [this] {
        try {
            ApplyPope();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    layout->addLayout(top);
    GridHandle = new TDBGrid(this);
    GridHandle->setObjectName(QStringLiteral("GridHandle"));
    GridEmp = new TDBGrid(this);
    GridEmp->setObjectName(QStringLiteral("GridEmp"));
    for (TDBGrid* g : {GridHandle, GridEmp}) {
        g->SetReadOnly(true);
        layout->addWidget(g, 1);
    }
    define(DataSetHandle, {"objectno", "objectname", "HandleNo", "HandleName", "EmpNm"});
    define(DataSetEmp, {"EmpNo", "EmpNm", "LoginID", "objectno", "ObjectName", "HandleName"});
    GridHandle->SetDataSet(&DataSetHandle);
    GridEmp->SetDataSet(&DataSetEmp);
    showColumns(GridHandle, {{"objectname", "对象名称"}, {"HandleName", "操作"}, {"EmpNm", "操作者"}});
    showColumns(GridEmp, {{"EmpNm", "操作者"}, {"ObjectName", "对象名称"}, {"HandleName", "操作"}});
    // A switch fires twice, once for the button going off and once for the one going on; acting on
    // the second is enough.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) showAngle();
    });
    connect(BitBtnSetPope, &QPushButton::clicked, this, [this] {
        try {
            SetPope();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    showAngle();
    Initialize();
}

TTAQ005_1Form::~TTAQ005_1Form() = default;

void TTAQ005_1Form::FormShow()
{
    TvqRootForm::FormShow();
    // Stays false when the switch cannot be read, so a failing query hides the application button
    // instead of keeping the form from opening.
    bool applying = false;
    try {
        applying = IsApplyPopeOn();
    } catch (const std::exception&) {
    }
    BtnApplyPope->setVisible(applying);
    if (FirstShow()) Load();
}

void TTAQ005_1Form::showAngle()
{
    GridHandle->setVisible(ViewObject->isChecked());
    GridEmp->setVisible(ViewEmp->isChecked());
}

// The objects to show, in the order given and without repeats. With ShowObjectNos "12,
// 12,abc,-1,1524,30" and StoppedObjects "'30'", the result is just "12": the second 12 is a
// repeat, abc is no number, -1 and 1524 are excluded and 30 is stopped.
QStringList TTAQ005_1Form::shownObjects() const
{
    QStringList stopped;
    // Entries may come wrapped in single quotes, which are removed so that they compare with the
    // plain numbers below.
    if (TvqDM* dm = DataModule())
        for (const QString& s : dm->StoppedObjects.split(u',', Qt::SkipEmptyParts)) stopped << QString(s).remove(u'\'').trimmed();
    QStringList out;
    for (const QString& item : ShowObjectNos.split(u',', Qt::SkipEmptyParts)) {
        const QString o = item.trimmed();
        bool number = false;
        // The comma operator runs the conversion first, so the flag is set before it is tested.
        if (o.toInt(&number), !number || o == u"-1" || NeverShown.contains(o) || stopped.contains(o) || out.contains(o)) continue;
        out << o;
    }
    return out;
}

// The view lives on the stack until the modal loop ends. Its settings precede ShowModal since the
// first show loads the data. An empty handleNos leaves both grids empty, as audit mode keeps just
// the operations listed.
void TTAQ005_1Form::ShowAuditRights(QWidget* owner, TvqDM* dataModule, int objectNo, const QString& handleNos)
{
    TTAQ005_1Form view(owner);
    view.setWindowFlags(Qt::Dialog);
    view.setDataModule(dataModule);
    view.ShowObjectNos = QString::number(objectNo);
    view.AuditHandleNos = handleNos;
    view.AuditMode = true;
    view.setCaption(QStringLiteral("查看审核权限"));
    view.resize(600, 400);
    view.ShowModal();
}

void TTAQ005_1Form::Load()
{
    TvqDM* dm = DataModule();
    // Emptied before the early return below, so that rows of a previous load do not remain when
    // there is nothing to show.
    DataSetHandle.EmptyDataSet();
    DataSetEmp.EmptyDataSet();
    const QStringList objects = shownObjects();
    // Past this point the object list has at least one entry, which the IN conditions below rely
    // on.
    if (!dm || objects.isEmpty()) {
        BitBtnSetPope->setVisible(dm && dm->LoginInfo.LoginID == 1);
        return;
    }
    TADOConnection& conn = dm->DBConn;
    TADODataSet names, offered, off, held;
    open(names, conn, TSqlCondition(QStringLiteral("N")).sql(QStringLiteral("SELECT DISTINCT ObjectNo, ObjectName FROM VAS030_01 WHERE ObjectNo IN ")).valueList(objects));
    open(offered, conn,
         TSqlCondition(QStringLiteral("O"))
             .sql(QStringLiteral("SELECT TAS053.ObjectNo, TAS053.HandleNo, TAQ003.HandleName FROM TAS053 LEFT OUTER JOIN TAQ003 ON "
                                 "TAQ003.HandleNo = TAS053.HandleNo WHERE TAS053.ObjectNo IN "))
             .valueList(objects)
             .sql(QStringLiteral(" ORDER BY TAS053.HandleNo")));
    open(off, conn,
         TSqlCondition(QStringLiteral("S"))
             .sql(QStringLiteral("SELECT ObjectNo, HandleNo FROM TAS179 WHERE PrdNo = "))
             .value(PlainProductNo(dm->ProductNoList))
             .sql(QStringLiteral(" AND ObjectNo IN "))
             .valueList(objects));
    // The inner join drops rights whose LoginID has no TAQ005 row, while a holder without a TAF074
    // row stays with an empty name. The sort order carries over into the joined name lists.
    open(held, conn,
         TSqlCondition(QStringLiteral("H"))
             .sql(QStringLiteral("SELECT TAQ001.ObjectNo, TAQ001.HandleNo, TAQ001.LoginID, TAQ005.HandlerNo, TAF074.EmpNm FROM TAQ001 "
                                 "INNER JOIN TAQ005 ON TAQ005.LoginID = TAQ001.LoginID LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = "
                                 "TAQ005.HandlerNo WHERE TAQ001.ObjectNo IN "))
             .valueList(objects)
             .sql(QStringLiteral(" ORDER BY TAQ001.LoginID, TAQ001.HandleNo")));
    QHash<QString, QString> objectName;
    for (names.First(); !names.Eof(); names.Next()) objectName.insert(text(names, "ObjectNo"), text(names, "ObjectName"));
    // Keys are object and operation with a colon between, so object 1 with operation 23 ("1:23")
    // cannot be confused with object 12 with operation 3 ("12:3").
    QSet<QString> switchedOff;
    for (off.First(); !off.Eof(); off.Next()) switchedOff.insert(text(off, "ObjectNo") + u':' + text(off, "HandleNo"));
    // The operations each object lists, in number order.
    std::map<QString, std::vector<std::pair<QString, QString>>> operations;
    QHash<QString, QString> handleName;
    // The audit view's operations are taken as numbers only: the list comes from the caller.
    QStringList auditHandles;
    for (const QString& h : AuditHandleNos.split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        // Converting to a number and back gives one spelling: "3, 07,x" becomes 3 and 7, which can
        // match HandleNo as text.
        if (const int n = h.trimmed().toInt(&number); number) auditHandles << QString::number(n);
    }
    for (offered.First(); !offered.Eof(); offered.Next()) {
        const QString key = text(offered, "ObjectNo") + u':' + text(offered, "HandleNo");
        if (switchedOff.contains(key)) continue;
        if (AuditMode && !auditHandles.contains(text(offered, "HandleNo"))) continue;
        operations[text(offered, "ObjectNo")].push_back({text(offered, "HandleNo"), text(offered, "HandleName")});
        // Besides giving the name, this map records which pairs survived both filters; the held
        // rights below are checked against it.
        handleName.insert(key, text(offered, "HandleName"));
    }
    // Holders by object and operation; operations by operator and object, in number order.
    QHash<QString, QStringList> holders;
    std::map<std::pair<QString, QString>, QStringList> heldBy; // (LoginID, object) -> operation names
    QHash<QString, std::pair<QString, QString>> who;            // LoginID -> (EmpNo, EmpNm)
    for (held.First(); !held.Eof(); held.Next()) {
        const QString key = text(held, "ObjectNo") + u':' + text(held, "HandleNo");
        // Rights on switched-off operations, or on ones outside the audit list, are left out of
        // both views here.
        if (!handleName.contains(key)) continue;
        holders[key] << text(held, "EmpNm");
        // The map sorts its keys as text, so the operator grid lists LoginID 10 before 9.
        heldBy[{text(held, "LoginID"), text(held, "ObjectNo")}] << handleName.value(key);
        who.insert(text(held, "LoginID"), {text(held, "HandlerNo"), text(held, "EmpNm")});
    }
    DataSetHandle.DisableControls();
    // An operation nobody holds still gets a row, with an empty holder list, and an object without
    // a name shows its number.
    for (const QString& o : objects)
        for (const auto& [handle, name] : operations[o])
            DataSetHandle.AppendRecord({o, objectName.value(o, o), handle, name, holders.value(o + u':' + handle).join(u',')});
    DataSetHandle.First();
    DataSetHandle.EnableControls();
    DataSetEmp.DisableControls();
    // An operator appears here just for objects where at least one listed operation is held;
    // SetPope collects its operators from these rows.
    for (const auto& [key, ops] : heldBy) {
        const auto& [login, object] = key;
        DataSetEmp.AppendRecord({who.value(login).first, who.value(login).second, login, object, objectName.value(object, object),
                                 ops.join(u',')});
    }
    DataSetEmp.First();
    DataSetEmp.EnableControls();
    m_managed = OpenPopeSysObjects(objects.join(u','), &conn);
    // Visibility is a coarse test, since managing one of the objects is enough; SetPope checks the
    // object of the current row again.
    BitBtnSetPope->setVisible(dm->LoginInfo.LoginID == 1 || (!SetPopeForSuperUserOnly && !m_managed.isEmpty()));
}

void TTAQ005_1Form::ApplyPope()
{
    if (OpenRightsApplicationList(this, DataModule(), QString(), QString())) Load();
}

// By object, the setting covers every operator with a row for that object; by operator, it covers
// the one operator of the current row.
void TTAQ005_1Form::SetPope()
{
    const bool byObject = ViewObject->isChecked();
    TClientDataSet& rows = byObject ? DataSetHandle : DataSetEmp;
    if (rows.IsEmpty()) return;
    const QString object = text(rows, "objectno");
    if (!m_managed.contains(object)) {
        ShowMessage(QStringLiteral("您不是 ") + text(rows, byObject ? "objectname" : "ObjectName") + QStringLiteral(" 的权限管理员。"));
        return;
    }
    QStringList operators;
    if (byObject) {
        // This scan moves the cursor of the hidden grid's dataset. The object and its name come
        // from the other dataset, so they are unaffected.
        for (DataSetEmp.First(); !DataSetEmp.Eof(); DataSetEmp.Next())
            if (text(DataSetEmp, "objectno") == object && !operators.contains(text(DataSetEmp, "LoginID"))) operators << text(DataSetEmp, "LoginID");
    } else {
        operators << text(DataSetEmp, "LoginID");
    }
    // Created on first use and kept for later calls, with this form as its Qt parent and so its
    // owner.
    if (!m_setPope) m_setPope = new TTAQ001_SetPopeForm(this);
    m_setPope->setDataModule(DataModule());
    const QString name = text(rows, byObject ? "objectname" : "ObjectName");
    // The 1 and 0 are the setting form's ByObject and ByOperator. Execute's last argument is left
    // at fixed, so it does not ask for missing operators, even when the list is empty.
    if (m_setPope->Execute(byObject ? 1 : 0, DataModule() ? PlainProductNo(DataModule()->ProductNoList) : QString(),
                           operators.join(u','), object, name) == mrOk)
        Load();
}

} // namespace orvia::modules::system
