/*
 * Edits the rights of operators as a chain of lists: operator, objects, operations on the object,
 * and the restriction of one operation. Scrolling one data set reloads the next through
 * operatorChanged, objectChanged and handleChanged; the object and operation handlers are detached
 * while their data sets are reopened. m_popeNo carries the current right down to the restriction
 * code, 0 meaning none, and m_editing freezes the lower part of the chain while a restriction is
 * typed. The data module has to be set and Prepare called before the lists hold anything. Marked
 * objects can also be copied to another operator.
 */
#include "modules/system/rights/TAssignPermitForm.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/FormQueries.h"
#include "modules/system/rights/ObjectTypeChoice.h"
#include "modules/system/rights/TAddHandleForm.h"
#include "modules/system/rights/TAddObjectForm.h"
#include "modules/system/rights/TCopyPermitForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvia::modules::system {

// The inner join leaves out an operator without a row in TAF074, and the last condition leaves out
// the super user, so LoginID 1 never appears in the operator combos filled from these rows.
void OpenAssignableOperators(TADODataSet& rows, TvqDM* dataModule)
{
    rows.Close();
    OpenCondition(rows, dataModule,
                  TSqlCondition(QStringLiteral("O"))
                      .sql(QStringLiteral("SELECT TAQ005.LoginID, TAQ005.HandlerNo, TAF074.EmpNm FROM TAF074, TAQ005 WHERE "
                                          "TAQ005.HandlerNo = TAF074.EmpNo AND TAF074.StopUseState = 1 AND TAQ005.LoginID <> 1 "
                                          "ORDER BY TAQ005.LoginID")));
}

namespace {

TDBGrid* makeGrid(QWidget* parent, const char* name, TDataSet& rows)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    grid->SetDataSet(&rows);
    return grid;
}

struct Shown {
    const char* field;
    const char* title;
    int width; // characters
};

// Hides every field first and then shows the listed ones, so a column the code needs but the user
// does not, such as HandlerNo, stays readable but unseen. An unknown name is skipped. Call it
// before RebuildFromFields, which builds the grid columns from these settings.
void titles(TDataSet& rows, std::initializer_list<Shown> shown)
{
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    for (const Shown& s : shown)
        if (TField* f = rows.FindField(QString::fromLatin1(s.field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(s.title));
            f->SetDisplayWidth(s.width);
        }
}

QPushButton* button(QWidget* parent, QBoxLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

} // namespace

TAssignPermitForm::TAssignPermitForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("AssignPermitForm"));
    setCaption(QStringLiteral("设置操作员权限"));
    resize(812, 522);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("当前权限分配人："), this));
    CmbCurrent = new TvqDBLookUpComboBox2(this);
    CmbCurrent->setObjectName(QStringLiteral("CmbCurrent"));
    top->addWidget(CmbCurrent);
    top->addWidget(new QLabel(QStringLiteral("目标权限分配人："), this));
    CmbTarget = new TvqDBLookUpComboBox2(this);
    CmbTarget->setObjectName(QStringLiteral("CmbTarget"));
    top->addWidget(CmbTarget);
    ChkCopy = new QCheckBox(QStringLiteral("复制权限"), this);
    ChkCopy->setObjectName(QStringLiteral("ChkCopy"));
    top->addWidget(ChkCopy);
    top->addStretch(1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    // The operator list lies on a panel that is not shown; the combo moves it.
    auto* operators = new QGroupBox(QStringLiteral("操作员列表"), this);
    operators->setObjectName(QStringLiteral("PanOperator"));
    auto* operatorsLayout = new QVBoxLayout(operators);
    auto* dept = new QComboBox(operators);
    dept->setObjectName(QStringLiteral("CmbDept"));
    dept->addItem(QStringLiteral("部门选择"));
    dept->setEnabled(false);
    operatorsLayout->addWidget(dept);
    GridOperator = makeGrid(operators, "GridOperator", DataSetOperator);
    operatorsLayout->addWidget(GridOperator);
    auto* copyPermit = new QAction(QStringLiteral("复制权限"), GridOperator);
    copyPermit->setObjectName(QStringLiteral("actCopyPermit"));
    GridOperator->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridOperator->addAction(copyPermit);
    connect(copyPermit, &QAction::triggered, this, [this] { CopyPermit(); });
    operators->hide();
    body->addWidget(operators);

    auto* objects = new QGroupBox(QStringLiteral("对象列表"), this);
    auto* objectsLayout = new QVBoxLayout(objects);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("类型选择"), objects));
    CmbObjectType = new QComboBox(objects);
    CmbObjectType->setObjectName(QStringLiteral("CmbObjectType"));
    typeRow->addWidget(CmbObjectType, 1);
    objectsLayout->addLayout(typeRow);
    GridObject = makeGrid(objects, "GridObject", DataSetObject);
    objectsLayout->addWidget(GridObject);
    auto* editObjects = new QAction(QStringLiteral("新增/删除对象"), GridObject);
    editObjects->setObjectName(QStringLiteral("actEditObjects"));
    GridObject->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridObject->addAction(editObjects);
    connect(editObjects, &QAction::triggered, this, [this] { EditObjects(); });
    body->addWidget(objects, 1);

    auto* handles = new QGroupBox(QStringLiteral("操作列表"), this);
    auto* handlesLayout = new QVBoxLayout(handles);
    GridHandle = makeGrid(handles, "GridHandle", DataSetHandle);
    handlesLayout->addWidget(GridHandle);
    auto* editHandles = new QAction(QStringLiteral("新增/删除操作"), GridHandle);
    editHandles->setObjectName(QStringLiteral("actEditHandles"));
    GridHandle->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridHandle->addAction(editHandles);
    connect(editHandles, &QAction::triggered, this, [this] { EditHandles(); });
    body->addWidget(handles, 1);
    layout->addLayout(body, 1);

    auto* leash = new QGroupBox(QStringLiteral("约束列表"), this);
    auto* leashLayout = new QVBoxLayout(leash);
    ChkLeash = new QCheckBox(QStringLiteral("添加约束"), leash);
    ChkLeash->setObjectName(QStringLiteral("ChkLeash"));
    leashLayout->addWidget(ChkLeash);
    struct LeashField {
        const char* name;
        TFieldType type;
        const char* title;
        const char* format;
        int width;
    };
    // The names equal the TAQ004 columns because openLeash copies values by field name. The table
    // is walked twice: the definitions must exist before CreateDataSet, while the fields that take
    // titles and formats are there only after it.
    const LeashField leashFields[] = {{"PopeNo", ftInteger, "权限编码", "", 8},
                                      {"Company", ftBoolean, "公司", "", 4},
                                      {"Dept", ftBoolean, "部门", "", 4},
                                      {"Employee", ftBoolean, "员工", "", 4},
                                      {"StartTime", ftDateTime, "起始时间", "yyyy-MM-dd", 10},
                                      {"EndTime", ftDateTime, "终止时间", "yyyy-MM-dd", 10},
                                      {"Money", ftCurrency, "金额", "###,###,###,###.00", 12},
                                      {"Customer", ftBoolean, "客户", "", 4}};
    for (const LeashField& f : leashFields) DataSetLeash.FieldDefs().Add(QString::fromLatin1(f.name), f.type);
    DataSetLeash.CreateDataSet();
    for (const LeashField& f : leashFields) {
        TField& field = DataSetLeash.FieldByName(QString::fromLatin1(f.name));
        field.SetDisplayLabel(QString::fromUtf8(f.title));
        field.SetDisplayFormat(QString::fromLatin1(f.format));
        field.SetDisplayWidth(f.width);
    }
    GridLeash = makeGrid(leash, "GridLeash", DataSetLeash);
    // The right a restriction hangs on is the current operation's, never typed.
    if (TColumn* popeNo = GridLeash->Columns().FindColumnByField(QStringLiteral("PopeNo"))) popeNo->SetReadOnly(true);
    GridLeash->setMaximumHeight(80);
    leashLayout->addWidget(GridLeash);
    layout->addWidget(leash);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    BtnExit = button(this, bottom, "BtnExit", "退出(X)");
    BtnSave = button(this, bottom, "BtnSave", "保存(&S)");
    BtnSave->setDefault(true);
    BtnCancel = button(this, bottom, "BtnCancel", "取消(&C)");
    BtnCopy = button(this, bottom, "BtnCopy", "复制");
    BtnSelectAll = button(this, bottom, "BtnSelectAll", "全选");
    BtnDelete = button(this, bottom, "BtnDelete", "删除(&D)");
    BtnUnselectAll = button(this, bottom, "BtnUnselectAll", "取消全选");
    layout->addLayout(bottom);

    // Feeds both operator combos. Prepare stores HandlerNo as id, LoginID as code and EmpNm as
    // name, and the rest of the form reads the value of a combo as a HandlerNo.
    OperatorCodes.FieldDefs().Add(QStringLiteral("id"), ftString, 20);
    OperatorCodes.FieldDefs().Add(QStringLiteral("code"), ftString, 20);
    OperatorCodes.FieldDefs().Add(QStringLiteral("name"), ftString, 100);
    OperatorCodes.FieldDefs().Add(QStringLiteral("StopUseState"), ftInteger);
    OperatorCodes.CreateDataSet();

    connect(BtnExit, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveLeash(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelLeash(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteLeash(); });
    connect(BtnCopy, &QPushButton::clicked, this, [this] { CopyMarked(); });
    connect(BtnSelectAll, &QPushButton::clicked, this, [this] { SelectAllObjects(); });
    connect(BtnUnselectAll, &QPushButton::clicked, this, [this] { UnselectAllObjects(); });
    // toggled also fires for setChecked from code, so SetCopyMode blocks it when it sets the box
    // itself. The restriction box uses clicked, which setChecked does not raise, because
    // StartLeashEdit and endLeashEdit set that box in code.
    connect(ChkCopy, &QCheckBox::toggled, this, [this](bool on) { SetCopyMode(on); });
    connect(ChkLeash, &QCheckBox::clicked, this, [this](bool on) {
        if (on) StartLeashEdit();
    });
    // When the chosen key names no listed operator, the combo goes back to the one whose rights
    // are on screen.
    connect(CmbCurrent, &TvqDBLookUpComboBox2::keyChanged, this, [this] {
        if (!SetOperator(CmbCurrent->CurrentValue()) && DataSetOperator.Active() && !DataSetOperator.IsEmpty())
            CmbCurrent->SetValueToField(FieldText(DataSetOperator, "HandlerNo"));
    });
    // Does nothing until Prepare has opened the operators. openObjects does not load the
    // operations of its first row, so objectChanged is called for it.
    connect(CmbObjectType, &QComboBox::currentIndexChanged, this, [this] {
        if (!DataSetOperator.Active()) return;
        openObjects();
        objectChanged();
    });

    for (QWidget* w : std::initializer_list<QWidget*>{ChkLeash, GridObject, GridHandle, BtnSave, BtnCancel, CmbTarget, BtnCopy,
                                                      BtnSelectAll, BtnUnselectAll, BtnDelete})
        w->setEnabled(false);
    Initialize();
}

TAssignPermitForm::~TAssignPermitForm() = default;

// The order avoids needless queries. The walk that fills the rows of the combos comes before the
// scroll handler is attached, since otherwise each operator passed would open his objects. With
// the handler attached last, the first operator is loaded by the direct call.
void TAssignPermitForm::Prepare()
{
    OpenAssignableOperators(DataSetOperator, DataModule());
    titles(DataSetOperator, {{"LoginID", "登录ID", 8}, {"EmpNm", "操作员名称", 12}});
    GridOperator->Columns().RebuildFromFields(DataSetOperator);
    OperatorCodes.EmptyDataSet();
    for (DataSetOperator.First(); !DataSetOperator.Eof(); DataSetOperator.Next())
        OperatorCodes.AppendRecord({FieldText(DataSetOperator, "HandlerNo"), FieldText(DataSetOperator, "LoginID"),
                                    FieldText(DataSetOperator, "EmpNm"), 1});
    CmbCurrent->SetDataSet(&OperatorCodes);
    CmbTarget->SetDataSet(&OperatorCodes);
    {
        // DataSetOperator is already active here, so a change of index while filling would reopen
        // the objects.
        const QSignalBlocker quiet(CmbObjectType);
        FillObjectTypes(*CmbObjectType, DataModule());
    }
    DataSetOperator.First();
    m_operatorScroll = DataSetOperator.AfterScroll.connect([this](TDataSet&) { operatorChanged(); });
    operatorChanged();
}

void TAssignPermitForm::FormShow()
{
    TvqRootForm::FormShow();
    if (DataSetObject.Active()) DataSetObject.First();
    if (m_marks) m_marks->UnselectAll();
    if (DataSetOperator.Active() && !DataSetOperator.IsEmpty()) CmbCurrent->SetValueToField(FieldText(DataSetOperator, "HandlerNo"));
}

// Moves to the operator and lets the scroll handler load his rights. If he is current already it
// returns true without moving, which also ends a round trip from operatorChanged through the
// combo's keyChanged back to here. False means a blank or unlisted number, or no open list.
bool TAssignPermitForm::SetOperator(const QString& handlerNo)
{
    if (!DataSetOperator.Active() || handlerNo.trimmed().isEmpty()) return false;
    if (FieldText(DataSetOperator, "HandlerNo") == handlerNo.trimmed()) return true;
    return DataSetOperator.Locate(QStringLiteral("HandlerNo"), handlerNo.trimmed());
}

// Looks in all of TAQ005, not only among the operators listed here; 0 means no such number.
int TAssignPermitForm::GetLoginIDOfHandler(const QString& handlerNo)
{
    TADODataSet rows;
    OpenCondition(rows, DataModule(),
                  TSqlCondition(QStringLiteral("L"))
                      .sql(QStringLiteral("SELECT LoginID, HandlerNo FROM TAQ005 WHERE HandlerNo = "))
                      .value(handlerNo.trimmed()));
    return rows.IsEmpty() ? 0 : rows.FieldByName(QStringLiteral("LoginID")).AsInteger();
}

int TAssignPermitForm::CurrentLoginID() const
{
    auto& rows = const_cast<TADODataSet&>(DataSetOperator);
    return rows.Active() && !rows.IsEmpty() ? rows.FieldByName(QStringLiteral("LoginID")).AsInteger() : 0;
}

int TAssignPermitForm::currentObjectNo() const
{
    auto& rows = const_cast<TADODataSet&>(DataSetObject);
    return rows.Active() && !rows.IsEmpty() ? rows.FieldByName(QStringLiteral("ObjectNo")).AsInteger() : 0;
}

// An unknown type gives -1 from findData, which max turns into 0, the first entry. A change of
// index reloads the objects.
void TAssignPermitForm::SetObjectType(int type) { CmbObjectType->setCurrentIndex(std::max(0, CmbObjectType->findData(type))); }

// Opens the objects of the new operator and empties both levels below. No operation is loaded
// until an object row is scrolled to, which is why GridHandle is disabled here and enabled in
// objectChanged.
void TAssignPermitForm::operatorChanged()
{
    if (DataSetOperator.IsEmpty()) return;
    GridObject->setEnabled(true);
    CmbCurrent->SetValueToField(FieldText(DataSetOperator, "HandlerNo"));
    openObjects();
    GridHandle->setEnabled(false);
    emptyHandles();
    emptyLeash();
}

void TAssignPermitForm::openObjects()
{
    // Both hang on the rows about to be closed: the scroll handler could run objectChanged in the
    // middle of reopening, and the marks belong to the old list. Marks therefore never survive a
    // reload of the objects.
    m_objectScroll = {};
    m_marks.reset();
    TSqlCondition q(QStringLiteral("Ob"));
    // TAQ001 holds a row for each operation granted on an object, so DISTINCT keeps an object with
    // three operations from appearing three times.
    q.sql(QStringLiteral("SELECT DISTINCT TAQ001.ObjectNo, VAS030_01.ObjectName FROM TAQ001, VAS030_01 WHERE TAQ001.ObjectNo = "
                         "VAS030_01.ObjectNo AND TAQ001.LoginID = "))
        .value(CurrentLoginID());
    if (const int type = CmbObjectType->currentData().toInt(); type != 0)
        q.sql(QStringLiteral(" AND VAS030_01.ObjectTypeNo = ")).value(type);
    q.sql(QStringLiteral(" ORDER BY TAQ001.ObjectNo"));
    DataSetObject.Close();
    // The calculated field is made once, while the data set is closed, and found again on later
    // calls. titles hides it along with the rest, so its visibility is set again after each
    // opening.
    if (!DataSetObject.FindField(QStringLiteral("Mark")))
        DataSetObject.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    OpenCondition(DataSetObject, DataModule(), q);
    titles(DataSetObject, {{"ObjectNo", "对象编码", 8}, {"ObjectName", "对象名称", 16}});
    DataSetObject.FieldByName(QStringLiteral("Mark")).SetVisible(ChkCopy->isChecked());
    DataSetObject.FieldByName(QStringLiteral("Mark")).SetDisplayWidth(2);
    GridObject->Columns().RebuildFromFields(DataSetObject);
    m_marks = std::make_unique<TGridSelect>(GridObject, QStringLiteral("Mark"), QStringLiteral("ObjectNo"));
    m_marks->Checkable = true;
    m_marks->OnChange = [this](const QStringList&) { updateCopyButtons(); };
    m_objectScroll = DataSetObject.AfterScroll.connect([this](TDataSet&) { objectChanged(); });
    updateCopyButtons();
}

// Loads the operations of the current object. During a restriction edit it returns at once, since
// a reload would replace the row being typed. Without objects the operation list is closed as
// well.
void TAssignPermitForm::objectChanged()
{
    if (m_editing) return;
    GridLeash->SetReadOnly(true);
    ChkLeash->setEnabled(false);
    emptyLeash();
    if (DataSetObject.IsEmpty()) {
        emptyHandles();
        return;
    }
    GridHandle->setEnabled(true);
    m_handleScroll = {};
    DataSetHandle.Close();
    // PopeNo is the ID of the TAQ001 row, and openLeash looks up the restriction in TAQ004 by it.
    // The join drops rights whose HandleNo has no match in TAQ003, so those do not appear as
    // operations.
    OpenCondition(DataSetHandle, DataModule(),
                  TSqlCondition(QStringLiteral("H"))
                      .sql(QStringLiteral("SELECT TAQ001.ID AS PopeNo, TAQ001.HandleNo, TAQ003.HandleName FROM TAQ001, TAQ003 "
                                          "WHERE TAQ001.HandleNo = TAQ003.HandleNo AND TAQ001.LoginID = "))
                      .value(CurrentLoginID())
                      .sql(QStringLiteral(" AND TAQ001.ObjectNo = "))
                      .value(currentObjectNo())
                      .sql(QStringLiteral(" ORDER BY TAQ001.HandleNo")));
    titles(DataSetHandle, {{"HandleNo", "操作编码", 12}, {"HandleName", "操作名称", 12}});
    GridHandle->Columns().RebuildFromFields(DataSetHandle);
    m_handleScroll = DataSetHandle.AfterScroll.connect([this](TDataSet&) { handleChanged(); });
    updateCopyButtons();
    handleChanged();
}

// m_popeNo must be set before openLeash, which queries by it. With no operation to show,
// emptyLeash resets it to 0 and the box is disabled.
void TAssignPermitForm::handleChanged()
{
    if (m_editing) return;
    if (!DataSetHandle.Active() || DataSetHandle.IsEmpty()) {
        ChkLeash->setEnabled(false);
        emptyLeash();
        return;
    }
    m_popeNo = DataSetHandle.FieldByName(QStringLiteral("PopeNo")).AsInteger();
    openLeash();
    ChkLeash->setEnabled(true);
}

// The handler goes first so that closing cannot reach handleChanged.
void TAssignPermitForm::emptyHandles()
{
    m_handleScroll = {};
    DataSetHandle.Close();
}

void TAssignPermitForm::emptyLeash()
{
    DataSetLeash.EmptyDataSet();
    m_popeNo = 0;
    m_leashRow = false;
    ChkLeash->setText(QStringLiteral("添加约束"));
    BtnDelete->setEnabled(false);
}

// Rereads the restriction of m_popeNo from TAQ004 and brings the caption, the read-only state and
// the delete button in line with it. Only the first row found is used. m_leashRow records whether
// one exists in the database, not whether a row is being edited.
void TAssignPermitForm::openLeash()
{
    DataSetLeash.EmptyDataSet();
    m_leashRow = false;
    if (m_popeNo != 0) {
        TADODataSet row;
        OpenCondition(row, DataModule(),
                      TSqlCondition(QStringLiteral("R"))
                          .sql(QStringLiteral("SELECT PopeNo, Company, Dept, Employee, StartTime, EndTime, Money, Customer FROM "
                                              "TAQ004 WHERE PopeNo = "))
                          .value(m_popeNo));
        if (!row.IsEmpty()) {
            std::vector<Variant> values;
            // Values are gathered in the field order of DataSetLeash, as AppendRecord assigns by
            // position, but fetched by name, so the order of the SELECT does not matter.
            for (int i = 0; i < DataSetLeash.FieldCount(); ++i)
                values.push_back(row.FieldByName(DataSetLeash.Fields(i).FieldName()).Value());
            DataSetLeash.AppendRecord(values);
            DataSetLeash.First();
            m_leashRow = true;
        }
    }
    GridLeash->SetReadOnly(true);
    ChkLeash->setText(m_leashRow ? QStringLiteral("修改约束") : QStringLiteral("添加约束"));
    BtnDelete->setEnabled(m_leashRow);
}

void TAssignPermitForm::StartLeashEdit()
{
    // The right is the current operation's, read anew.
    if (DataSetHandle.Active() && !DataSetHandle.IsEmpty()) {
        // emptyLeash sets m_popeNo to 0 while the operation list can stay open, as after
        // EditHandles. With an operation of PopeNo 57 current, 57 differs from 0, so its
        // restriction is loaded before editing; otherwise an existing one would be taken for new.
        const int popeNo = DataSetHandle.FieldByName(QStringLiteral("PopeNo")).AsInteger();
        if (popeNo != m_popeNo) {
            m_popeNo = popeNo;
            openLeash();
        }
    }
    if (m_popeNo == 0) {
        ChkLeash->setChecked(false);
        return;
    }
    // From here objectChanged and handleChanged do nothing, and the grids and combos that select
    // the right are disabled, so what is typed is saved for the right it was opened for.
    m_editing = true;
    ChkLeash->setChecked(true);
    GridLeash->SetReadOnly(false);
    // An existing restriction is edited in place; otherwise an empty row is appended. PopeNo is
    // filled in from code because its column takes no typing.
    if (DataSetLeash.IsEmpty())
        DataSetLeash.Append();
    else
        DataSetLeash.Edit();
    DataSetLeash.FieldByName(QStringLiteral("PopeNo")).SetValue(m_popeNo);
    BtnSave->setEnabled(true);
    BtnCancel->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkCopy, GridObject, GridHandle, BtnDelete, CmbObjectType, ChkLeash, CmbCurrent})
        w->setEnabled(false);
}

// Unlocks what StartLeashEdit locked, except that in copy mode the type and operator combos stay
// disabled. The caption and the delete button depend on whether a restriction exists, so callers
// follow with openLeash.
void TAssignPermitForm::endLeashEdit()
{
    m_editing = false;
    ChkLeash->setChecked(false);
    ChkLeash->setText(QStringLiteral("添加约束"));
    BtnSave->setEnabled(false);
    BtnCancel->setEnabled(false);
    GridLeash->SetReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkCopy, GridObject, GridHandle, CmbObjectType, ChkLeash, CmbCurrent})
        w->setEnabled(true);
    if (ChkCopy->isChecked()) {
        CmbObjectType->setEnabled(false);
        CmbCurrent->setEnabled(false);
    }
}

// Writes the edited row and, on success, unlocks the lists and rereads the restriction from the
// database. On failure m_editing stays true and the lists stay locked; if Post had already
// succeeded, the row is put back into edit.
void TAssignPermitForm::SaveLeash()
{
    if (!m_editing) return;
    try {
        if (DataSetLeash.State() == dsEdit || DataSetLeash.State() == dsInsert) DataSetLeash.Post();
        RightLeash leash;
        leash.popeNo = m_popeNo;
        auto flag = [this](const char* name) { return DataSetLeash.FieldByName(QString::fromLatin1(name)).AsBoolean(); };
        // A missing date or amount goes on as an empty string, which keeps it apart from a real
        // zero: null money gives "", 0 gives "0.0000" and 1234.5 gives "1234.5000". Dates lose
        // their time of day.
        auto date = [this](const char* name) {
            const TField& f = DataSetLeash.FieldByName(QString::fromLatin1(name));
            return f.IsNull() ? QString() : f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        };
        leash.company = flag("Company");
        leash.dept = flag("Dept");
        leash.employee = flag("Employee");
        leash.customer = flag("Customer");
        leash.startTime = date("StartTime");
        leash.endTime = date("EndTime");
        const TField& money = DataSetLeash.FieldByName(QStringLiteral("Money"));
        leash.money = money.IsNull() ? QString() : QString::number(money.AsFloat(), 'f', 4);
        SetRightLeash(leash, DataModule() ? &DataModule()->DBConn : nullptr);
    } catch (const std::exception& e) {
        // Nothing was written: the row stays in edit for a correction or "取消".
        if (DataSetLeash.State() == dsBrowse && !DataSetLeash.IsEmpty()) DataSetLeash.Edit();
        showError(e);
        return;
    }
    endLeashEdit();
    openLeash();
}

void TAssignPermitForm::CancelLeash()
{
    if (!m_editing) return;
    DataSetLeash.Cancel();
    endLeashEdit();
    openLeash();
}

// Rereads even after a failure, so the grid and the delete button show what the database holds.
void TAssignPermitForm::DeleteLeash()
{
    if (!m_leashRow || m_editing) return;
    try {
        DeleteRightLeash(m_popeNo, DataModule() ? &DataModule()->DBConn : nullptr);
    } catch (const std::exception& e) {
        showError(e);
    }
    openLeash();
}

// Switches marking on or off, from the check box or from code. The operator and type combos are
// locked meanwhile because changing either reopens the objects and loses the marks. Leaving the
// mode clears the marks.
void TAssignPermitForm::SetCopyMode(bool on)
{
    if (ChkCopy->isChecked() != on) {
        const QSignalBlocker quiet(ChkCopy);
        ChkCopy->setChecked(on);
    }
    CmbObjectType->setEnabled(!on);
    CmbCurrent->setEnabled(!on);
    CmbTarget->setEnabled(on);
    if (!on && m_marks) m_marks->UnselectAll();
    if (DataSetObject.Active()) {
        DataSetObject.FieldByName(QStringLiteral("Mark")).SetVisible(on);
        GridObject->Columns().RebuildFromFields(DataSetObject);
    }
    updateCopyButtons();
}

// With three objects in copy mode, three marks enable only 取消全选 of the two selection buttons, and
// two marks only 全选. An empty list enables neither, since "all" requires at least one row.
void TAssignPermitForm::updateCopyButtons()
{
    const bool copy = ChkCopy->isChecked();
    const int marked = m_marks ? m_marks->SelectedCount() : 0;
    const int rows = DataSetObject.Active() ? DataSetObject.RecordCount() : 0;
    BtnCopy->setEnabled(copy && marked > 0);
    const bool all = rows > 0 && marked == rows;
    BtnSelectAll->setEnabled(copy && rows > 0 && !all);
    BtnUnselectAll->setEnabled(copy && all);
}

void TAssignPermitForm::SelectAllObjects()
{
    if (m_marks) m_marks->SelectAll();
    updateCopyButtons();
}

void TAssignPermitForm::UnselectAllObjects()
{
    if (m_marks) m_marks->UnselectAll();
    updateCopyButtons();
}

void TAssignPermitForm::MarkObject(int objectNo, bool marked)
{
    if (!m_marks) return;
    marked ? m_marks->Select(objectNo) : m_marks->Unselect(objectNo);
    updateCopyButtons();
}

void TAssignPermitForm::SetTarget(const QString& handlerNo) { CmbTarget->SetValueToField(handlerNo.trimmed()); }

void TAssignPermitForm::CopyMarked()
{
    const QString target = CmbTarget->CurrentValue().trimmed();
    if (target.isEmpty()) return info(QStringLiteral("请选择目标人！"));
    if (target == FieldText(DataSetOperator, "HandlerNo")) return info(QStringLiteral("目标人与当前人相同了！"));
    if (!m_marks || m_marks->SelectedCount() == 0) return info(QStringLiteral("没有选择对象！"));
    // The marked numbers are collected first, so the copying does not depend on the moving cursor.
    // Objects are copied one by one and the first exception stops the rest; the marks and copy
    // mode then stay, while after success SetCopyMode clears both.
    QList<int> marked;
    for (DataSetObject.First(); !DataSetObject.Eof(); DataSetObject.Next())
        if (m_marks->IsSelected(DataSetObject.FieldByName(QStringLiteral("ObjectNo")).Value()))
            marked << DataSetObject.FieldByName(QStringLiteral("ObjectNo")).AsInteger();
    DataSetObject.First();
    try {
        const int targetLogin = GetLoginIDOfHandler(target);
        for (int objectNo : marked)
            CopyObjectPermition(CurrentLoginID(), targetLogin, objectNo, DataModule() ? &DataModule()->DBConn : nullptr);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    info(QStringLiteral("复制成功！"));
    SetCopyMode(false);
}

// After OK the objects are reopened; after a cancel they stay. The operations and the restriction
// are emptied in both cases and return when an object row is scrolled to.
void TAssignPermitForm::EditObjects()
{
    if (DataSetOperator.IsEmpty() || m_editing) return;
    TAddObjectForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Init(CmbObjectType->currentData().toInt(), CurrentLoginID());
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() == mrOk) {
        openObjects();
        GridHandle->setEnabled(false);
        ChkLeash->setEnabled(false);
    }
    emptyHandles();
    emptyLeash();
}

void TAssignPermitForm::EditHandles()
{
    if (DataSetObject.IsEmpty() || m_editing) return;
    TAddHandleForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Init(CurrentLoginID(), currentObjectNo());
    if (BeforeDialog) BeforeDialog(&dialog);
    // Accepted changes reload the operations. The restriction is emptied in either case, leaving
    // m_popeNo at 0 although an operation may be current; StartLeashEdit then reads it again.
    if (dialog.ShowModal() == mrOk) objectChanged();
    GridLeash->SetReadOnly(true);
    emptyLeash();
}

void TAssignPermitForm::CopyPermit()
{
    TCopyPermitForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Prepare();
    if (BeforeDialog) BeforeDialog(&dialog);
    dialog.ShowModal();
    // Runs whatever the dialog returned, since copying may have changed the rights of the operator
    // on screen.
    operatorChanged();
}

void TAssignPermitForm::info(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

// An Exception is shown by its own message(); any other std::exception offers only the bytes of
// what(), which are read as UTF-8.
void TAssignPermitForm::showError(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
}

} // namespace orvia::modules::system
