/*
 * Shows rights applications in a grid and opens, deletes or files them. Reload copies them from
 * the database into an in-memory data set that the grid and the commands share. Opening one parses
 * its text, keeps its rights in m_rights and ticks them in one operation setting form, which the
 * commands reuse. OpenRightsApplicationList is the way in: it settles the choice and whether the
 * operator manages rights, presets the list form, and only then shows it or files an application.
 */
#include "modules/system/rights/TApplyPopeViewFrm.h"

#include "modules/system/rights/FormQueries.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/ActionButton.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Doing that in the
// destructor covers an exception thrown by the queries in between.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

bool isSuperUser(TvqDM* dm) { return dm && dm->LoginInfo.LoginID == 1; }

} // namespace

TApplyPopeViewFrm::TApplyPopeViewFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("ApplyPopeViewFrm"));
    setCaption(QStringLiteral("权限申请列表"));
    resize(720, 440);
    auto* layout = new QVBoxLayout(this);
    ApplyViewGrid = new TDBGrid(this);
    ApplyViewGrid->setObjectName(QStringLiteral("ApplyViewGrid"));
    layout->addWidget(ApplyViewGrid, 1);

    auto* bar = new QHBoxLayout;
    auto* stateLabel = new QLabel(QStringLiteral("设置状态:"), this);
    stateLabel->setObjectName(QStringLiteral("LbAppleState"));
    ComboBoxApplyState = new QComboBox(this);
    ComboBoxApplyState->setObjectName(QStringLiteral("ComboBoxApplyState"));
    // The item data, not the position, goes to OpenApplyList: -1, 0 or 1. The list starts on 未设置,
    // chosen here while no handler is connected yet, so it loads nothing.
    ComboBoxApplyState->addItem(QStringLiteral("<全部>"), -1);
    ComboBoxApplyState->addItem(QStringLiteral("未设置"), 0);
    ComboBoxApplyState->addItem(QStringLiteral("已设置"), 1);
    ComboBoxApplyState->setCurrentIndex(1);
    bar->addWidget(stateLabel);
    bar->addWidget(ComboBoxApplyState);
    bar->addStretch(1);

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActiView = m_actions->addAction(QStringLiteral("ActiView"), QStringLiteral("查看权限"));
    ActiView->OnExecute = [this](TAction*) { guard([this] { OpenApplication(QStringLiteral("ViewApply")); }); };
    ActModify = m_actions->addAction(QStringLiteral("ActModify"), QStringLiteral("设置权限"));
    ActModify->OnExecute = [this](TAction*) { guard([this] { OpenApplication(QStringLiteral("ExamApply")); }); };
    Actdelete = m_actions->addAction(QStringLiteral("Actdelete"), QStringLiteral("删除"));
    Actdelete->OnExecute = [this](TAction*) { guard([this] { DeleteApplications(); }); };
    ActApplyPope = m_actions->addAction(QStringLiteral("ActApplyPope"), QStringLiteral("权限申请"));
    ActApplyPope->OnExecute = [this](TAction*) { guard([this] { ApplyPope(); }); };
    for (auto [action, name] : {std::pair{ActiView, "BtnView"}, {ActModify, "BtnModify"}, {Actdelete, "BtnDelete"},
                                {ActApplyPope, "Button1"}})
        bar->addWidget(ActionButton(this, action, QString::fromLatin1(name)));
    auto* close = new QPushButton(QStringLiteral("退出"), this);
    close->setObjectName(QStringLiteral("btnCancel"));
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    bar->addWidget(close);
    layout->addLayout(bar);

    // The data set has no query behind it, so its fields are declared here. Their order matters,
    // since AppendRecord in Reload passes values by position. The grid columns set up below exist
    // only once the data set is created and attached.
    for (auto [name, type, size] : {std::tuple{"mark", ftBoolean, 0}, {"ApplyNo", ftInteger, 0}, {"ApplyName", ftString, 50},
                                    {"EmpNm", ftString, 50}, {"ApplyManNo", ftString, 20}, {"ApplyDt", ftDateTime, 0},
                                    {"ApplyState", ftString, 10}})
        ApplyViewDataSet.FieldDefs().Add(QString::fromLatin1(name), type, size);
    ApplyViewDataSet.CreateDataSet();
    ApplyViewGrid->SetDataSet(&ApplyViewDataSet);
    for (int i = 0; i < ApplyViewGrid->Columns().Count(); ++i) {
        TColumn& c = ApplyViewGrid->Columns()[i];
        const QString f = c.FieldName();
        c.SetReadOnly(f != u"mark");
        c.SetVisible(f != u"ApplyNo" && f != u"ApplyManNo");
        if (f == u"mark") c.SetTitle(QStringLiteral(" "));
        else if (f == u"ApplyName") c.SetTitle(QStringLiteral("申请名称"));
        else if (f == u"EmpNm") c.SetTitle(QStringLiteral("申请人"));
        else if (f == u"ApplyDt") c.SetTitle(QStringLiteral("申请时间"));
        else if (f == u"ApplyState") c.SetTitle(QStringLiteral("设置状态"));
    }
    // Connected after the combo is preset, so that building the form starts no query.
    connect(ComboBoxApplyState, &QComboBox::currentIndexChanged, this, [this] { guard([this] { Reload(); }); });
    Initialize();
}

TApplyPopeViewFrm::~TApplyPopeViewFrm() = default;

// Turns any std::exception of a command into a message box, because Qt does not support exceptions
// that escape into its event loop. Steps done before the throw stay done.
void TApplyPopeViewFrm::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TApplyPopeViewFrm::SetManageMode(bool manage)
{
    m_manage = manage;
    ActModify->setVisible(manage);
}

// RightsSet is cleared at each showing, so after closing it speaks of that showing alone. Only the
// first showing loads the list by itself.
void TApplyPopeViewFrm::FormShow()
{
    TvqRootForm::FormShow();
    ActModify->setVisible(m_manage);
    RightsSet = false;
    if (FirstShow()) guard([this] { Reload(); });
}

void TApplyPopeViewFrm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    PreselectNode.clear();
    ApplyFiled = false;
}

void TApplyPopeViewFrm::Reload()
{
    TvqDM* dm = DataModule();
    // Managers pass an empty applicant to get every application. An operator whose HandlerNo is
    // blank would pass the same and see them all, so "-" goes in its place.
    const QString applicant = m_manage || !dm ? QString() : dm->LoginInfo.HandlerNo.trimmed();
    TClientDataSet rows;
    // An operator who manages nothing sees only his own applications.
    OpenApplyList(ComboBoxApplyState->currentData().toInt(), m_manage ? QString() : (applicant.isEmpty() ? QStringLiteral("-") : applicant),
                  rows, dm ? &dm->DBConn : nullptr);
    // The query has succeeded by now; had it thrown, the old rows would still be there. Controls
    // are off so the grid does not follow each appended row.
    ApplyViewDataSet.DisableControls();
    ApplyViewDataSet.EmptyDataSet();
    for (rows.First(); !rows.Eof(); rows.Next())
        ApplyViewDataSet.AppendRecord({false, rows.FieldByName(QStringLiteral("ApplyNo")).Value(), FieldText(rows, "ApplyName"),
                                       FieldText(rows, "EmpNm"), FieldText(rows, "ApplyManNo"), rows.FieldByName(QStringLiteral("ApplyDt")).Value(),
                                       FieldText(rows, "ApplyState") == u"1" ? QStringLiteral("已设置") : QStringLiteral("未设置")});
    ApplyViewDataSet.First();
    ApplyViewDataSet.EnableControls();
    Actdelete->setVisible(!ApplyViewDataSet.IsEmpty());
}

// Creates the setting form on first use, with this form as the parent that deletes it. The data
// module is passed on at each call, so a change reaches an existing form too.
TTAQ001_SetPopeForm& TApplyPopeViewFrm::setPopeForm()
{
    if (!m_setPope) m_setPope = new TTAQ001_SetPopeForm(this);
    m_setPope->setWindowFlags(Qt::Dialog);
    m_setPope->setDataModule(DataModule());
    return *m_setPope;
}

QSet<QString> TApplyPopeViewFrm::knownOperators()
{
    TADODataSet rows;
    if (TvqDM* dm = DataModule()) rows.SetConnection(&dm->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE LoginID <> 1"));
    rows.Open();
    QSet<QString> out;
    for (rows.First(); !rows.Eof(); rows.Next()) out.insert(FieldText(rows, "LoginID"));
    return out;
}

// Loads the application of the current row into the setting form. Both modes tick what was asked
// for, but only "ExamApply" checks the operator's authority, passes on the requested restrictions
// and confirms the application after OK.
void TApplyPopeViewFrm::OpenApplication(const QString& mode)
{
    if (ApplyViewDataSet.IsEmpty()) return;
    const int applyNo = ApplyViewDataSet.FieldByName(QStringLiteral("ApplyNo")).AsInteger();
    TvqDM* dm = DataModule();
    TADOConnection* conn = dm ? &dm->DBConn : nullptr;
    ApplyContent content;
    QStringList names, leashObjects;
    {
        WaitCursor wait;
        content = ReadApplyText(GetApplyText(applyNo, conn), knownOperators());
        GetListedObjectNames(content.Objects.join(u','), names, leashObjects, conn);
    }
    m_rights = content.Rights;
    if (mode == u"ExamApply") {
        RightsSet = true;
        if (!isSuperUser(dm)) {
            // Anyone but the super user must manage every object of the application; one unmanaged
            // object refuses the whole of it.
            const QStringList managed = OpenPopeSysObjects(content.Objects.join(u','), conn);
            QStringList refused;
            for (const QString& o : content.Objects)
                if (!managed.contains(o)) {
                    // names and leashObjects are read as parallel lists. With leashObjects 12, 15
                    // and names A, B, object 15 is at position 1 and shows as B; object 20 gives
                    // -1 and shows as its number.
                    const qsizetype at = leashObjects.indexOf(o);
                    refused << (at >= 0 ? names.at(at) : o);
                }
            if (!refused.isEmpty()) {
                ShowMessage(QStringLiteral("申请中的以下对象您没有设置的权限：\n\n") + refused.join(u','));
                return;
            }
        }
    }
    TTAQ001_SetPopeForm& form = setPopeForm();
    form.RequestedLeashes = mode == u"ExamApply" ? content.Leashes : std::vector<ApplyLeash>{};
    form.Init(content.View != 0 ? TTAQ001_SetPopeForm::ByObject : TTAQ001_SetPopeForm::ByOperator, ProductNo,
              content.Operators.join(u','), content.Objects.join(u','), names.join(u','), mode);
    tickRequested(content.View);
    if (form.ShowModal() == mrOk && mode == u"ExamApply") {
        // Only an accepted dialog marks the application as set. After the reload the cursor
        // returns to it if the state filter still lets it through.
        ConfirmApply(applyNo, conn);
        Reload();
        ApplyViewDataSet.Locate(QStringLiteral("ApplyNo"), applyNo);
    }
}

// The operations an application asks for become the ticks of its rows; the
// held ones it does not ask for are cleared, rows it does not name stay.
void TApplyPopeViewFrm::tickRequested(int view)
{
    TDataSet& grid = m_setPope->PopeOperDataSet;
    // A non-zero view means ByObject, where each row is an operator, so LoginID is the key; zero
    // means ByOperator, with a row for each object.
    const char* key = view != 0 ? "LoginID" : "ObjectNo";
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const QString k = FieldText(grid, key);
        const auto it = std::find_if(m_rights.begin(), m_rights.end(), [&](const auto& r) { return r.first == k; });
        if (it == m_rights.end()) continue;
        // Handles is a comma list of operation numbers, and a tick field is named f or F plus such
        // a number. With "1,3", F3 gives "3" and is ticked, while F2 gives "2" and is cleared.
        const QStringList asked = it->second.Handles.split(u',', Qt::SkipEmptyParts);
        bool editing = false;
        for (int i = 0; i < grid.FieldCount(); ++i) {
            TField& f = grid.Fields(i);
            const QString name = f.FieldName();
            if (f.DataType() != ftBoolean || !(name.startsWith(u'f') || name.startsWith(u'F'))) continue;
            const bool want = asked.contains(name.mid(1));
            // A null field stays null unless its operation is asked for, so clearing never turns
            // "not offered" into false.
            if (f.IsNull() && !want) continue; // not offered and not asked
            if (!f.IsNull() && f.AsBoolean() == want) continue;
            // Edit is entered at the first real change and posted once after the last field, so a
            // row that already matches stays untouched.
            if (!editing) {
                grid.Edit();
                editing = true;
            }
            f.SetAsBoolean(want);
        }
        if (editing) grid.Post();
    }
    grid.First();
}

// Returns the ApplyNo of the ticked rows, or of the current row when none is ticked; only an empty
// list gives an empty result. applicants, if given, receives the ApplyManNo of the same rows in
// the same order.
QStringList TApplyPopeViewFrm::chosenApplications(QStringList* applicants)
{
    QStringList out;
    // The position is remembered before the walk moves the cursor, because the fallback to the
    // current row depends on returning to it. A tick still being edited is posted before the walk
    // so that it counts.
    const Variant current = ApplyViewDataSet.FieldByName(QStringLiteral("ApplyNo")).Value();
    if (ApplyViewDataSet.State() != dsBrowse) ApplyViewDataSet.Post();
    for (ApplyViewDataSet.First(); !ApplyViewDataSet.Eof(); ApplyViewDataSet.Next())
        if (ApplyViewDataSet.FieldByName(QStringLiteral("mark")).AsBoolean()) {
            out << FieldText(ApplyViewDataSet, "ApplyNo");
            if (applicants) *applicants << FieldText(ApplyViewDataSet, "ApplyManNo");
        }
    ApplyViewDataSet.Locate(QStringLiteral("ApplyNo"), current);
    if (out.isEmpty() && !ApplyViewDataSet.IsEmpty()) {
        out << FieldText(ApplyViewDataSet, "ApplyNo");
        if (applicants) *applicants << FieldText(ApplyViewDataSet, "ApplyManNo");
    }
    return out;
}

void TApplyPopeViewFrm::DeleteApplications()
{
    QStringList applicants;
    const QStringList chosen = chosenApplications(&applicants);
    if (chosen.isEmpty()) return;
    TvqDM* dm = DataModule();
    // Managing rights gives no exemption here: only the super user may delete another's
    // application. One foreign row among those chosen stops the deletion of all. Without a data
    // module the own number is blank.
    if (!isSuperUser(dm)) {
        const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
        for (const QString& a : applicants)
            if (a != me) {
                ShowMessage(chosen.size() == 1 ? QStringLiteral("您不是申请人，不能删除！")
                                               : QStringLiteral("您不是所有勾选记录的申请人，不能删除勾选的记录！"));
                return;
            }
    }
    if (MessageBox(this, QStringLiteral("您确实想删除数据吗？"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDCANCEL)
        return;
    DeleteApplies(chosen, dm ? &dm->DBConn : nullptr);
    Reload();
}

bool TApplyPopeViewFrm::ApplyPope()
{
    TvqDM* dm = DataModule();
    TTAQ001_SetPopeForm& form = setPopeForm();
    form.EditApplyName1->setText((dm ? dm->LoginInfo.HandlerNm.trimmed() : QString()) +
                                 BusinessClock::today().toString(QStringLiteral("yyyyMMdd")));
    // An application without operators is the applicant's own.
    const QString operators =
        ApplyOperators.trimmed().isEmpty() && dm ? QString::number(dm->LoginInfo.LoginID) : ApplyOperators;
    if (form.Execute(TTAQ001_SetPopeForm::ByOperator, ProductNo, operators, ApplyObjects, QString(), QStringLiteral("Apply")) !=
        mrOk)
        return false;
    ApplyFiled = true;
    ApplyOperators = form.GetOperators();
    Reload();
    return true;
}

TApplePopeSelectFrm::TApplePopeSelectFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("ApplePopeSelectFrm"));
    setCaption(QStringLiteral("权限申请"));
    setFixedSize(430, 140);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("MainPanel"));
    main->setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(main);
    auto* row = new QHBoxLayout(main);
    // Builds one choice button. Its click stores the choice and closes the dialog, with mrOk for a
    // real choice and mrCancel for the empty one of 退出.
    auto button = [this, main, row](const char* name, const QString& caption, const QString& choice) {
        auto* b = new QPushButton(caption, main);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, choice] {
            m_choice = choice;
            setModalResult(choice.isEmpty() ? mrCancel : mrOk);
        });
        return b;
    };
    BtViewApply = button("BtViewApply", QStringLiteral("查看申请"), QStringLiteral("ViewApple"));
    BtApplePope = button("BtApplePope", QStringLiteral("权限申请"), QStringLiteral("ApplePope"));
    CancelApple = button("CancelApple", QStringLiteral("退出"), QString());
    Initialize();
}

// The choice is cleared at each showing, so closing the window without a button leaves it empty.
// The focus goes to the panel, not to a button.
void TApplePopeSelectFrm::FormShow()
{
    TvqRootForm::FormShow();
    m_choice.clear();
    if (QWidget* main = findChild<QWidget*>(QStringLiteral("MainPanel"))) main->setFocus();
}

bool OpenRightsApplicationList(QWidget* owner, TvqDM* dm, const QString& objectNo, const QString& asked)
{
    QString choice = asked;
    if (choice.isEmpty()) {
        TApplePopeSelectFrm select(owner);
        select.setWindowFlags(Qt::Dialog);
        select.setDataModule(dm);
        select.ShowModal();
        choice = select.Choice();
    }
    if (choice != u"ViewApple" && choice != u"ApplePope") return false;
    TApplyPopeViewFrm list(owner);
    list.setWindowFlags(Qt::Dialog);
    list.setDataModule(dm);
    // Any operator other than the super user manages only if his TAQ005 row has a non-empty
    // PopeSysAggre; no row counts as not managing.
    bool manage = isSuperUser(dm);
    if (dm && !manage) {
        TADODataSet row;
        row.SetConnection(&dm->DBConn);
        row.SetCommandText(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = :LoginID"));
        row.Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(dm->LoginInfo.LoginID);
        row.Open();
        manage = !row.IsEmpty() && !FieldText(row, "PopeSysAggre").isEmpty();
    }
    // Must be set before the calls below, because ApplyPope ends in a Reload that already filters
    // by it.
    list.SetManageMode(manage);
    list.ProductNo = dm ? PlainProductNo(dm->ProductNoList) : QString();
    if (choice == u"ViewApple") {
        list.ShowModal();
        return list.RightsSet;
    }
    list.ApplyOperators = dm ? QString::number(dm->LoginInfo.LoginID) : QString();
    list.ApplyObjects = objectNo;
    // The application is filed before the list is shown, and a cancelled one shows no list;
    // RightsSet is then still false.
    if (list.ApplyPope()) list.ShowModal();
    return list.RightsSet;
}

} // namespace orvia::modules::system
