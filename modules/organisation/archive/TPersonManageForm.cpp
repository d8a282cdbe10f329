/*
 * Shows and edits one kind of an employee's records in a page without a frame, driven by a table
 * that gives each kind's columns, checks and defaults. SetPageEmployee loads the rows into a grid;
 * "设置" opens them for editing, and changes gather in a batch until PostPage drops blank rows,
 * checks the rest and writes them together. m_browsing and m_editMode carry the page's state, and
 * UpdatePageActions must follow a change to them for the buttons to agree. The small classes at
 * the end bind one kind each, and MakeRecordPage picks among them.
 */
#include "modules/organisation/archive/TPersonManageForm.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridCellEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {

// The record pages' rights live on this kind: 289 edits and saves, 204 deletes.
const QString RecordKind = QStringLiteral("EmpRecord");
constexpr int EditHandle = 289;
constexpr int DeleteHandle = 204;
constexpr int BarColour = 16314087; // BGR, as the window's other strips

// The lowest byte is red: 16314087 is 0xF8EEE7, which gives red E7, green EE, blue F8 and so the
// colour #e7eef8.
QString barStyle()
{
    const QColor c(BarColour & 0xFF, (BarColour >> 8) & 0xFF, (BarColour >> 16) & 0xFF);
    return QStringLiteral("background-color: %1;").arg(c.name());
}

const char* const StopBeforeStart = "结束日期不能小于起始日期，请您重选(输)日期。";

// A drop-down list of fixed choices over an integer column ("男\t1|女\t0").
class TChoiceCellEditor : public TGridCellEditor {
public:
    explicit TChoiceCellEditor(QString items) : m_items(std::move(items)) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        auto* combo = new TDBComboBox(parent);
        // Each item is a caption, a tab and the stored value. Mapping shows 男 and writes 1;
        // without it the caption itself would go to the integer column.
        combo->setMapList(true);
        combo->setItems(m_items.split(u'|'));
        combo->setDataSource(source);
        combo->setDataField(fieldName);
        return combo;
    }
    void Commit(QWidget* editor) override
    {
        // Pushes the combo's choice into the field; an editor of another type is ignored.
        if (auto* combo = qobject_cast<TDBComboBox*>(editor)) combo->dataLink().UpdateRecord();
    }

private:
    QString m_items;
};

} // namespace

// The one place where the record kinds differ. The vector is static and constant, so pointers into
// it stay good for the life of the program.
const std::vector<TRecordPageKind>& RecordPageKinds()
{
    using E = TPageEditor;
    // Each select list must hold ID and the employee column, which rowInserted fills, and the
    // fields used for checks, blank rows and defaults, which are fetched by name. A column of 0
    // characters is selected but not shown in the grid, as StopUseState in TAX001. The order of
    // the checks is the order in which their messages appear.
    static const std::vector<TRecordPageKind> kinds = {
        {"TAX001", "VAX001_1", "EmpNo", "ID,EmpNo,Start1Dt,StopUseDt,LeveledNo,StopUseState", "Start1Dt,StopUseDt",
         {{"Start1Dt", 18}, {"StopUseDt", 18}, {"LeveledNo", 20, E::Lookup, "TAX015"}, {"StopUseState", 0}},
         {{"EmpNo", "员工编码不能为空"}, {"LeveledNo", "级别编码不能为空"}, {"Start1Dt", "开始日期不能为空"}},
         "Start1Dt", "StopUseDt", true, "Start1Dt,StopUseDt,LeveledNo,StopUseState", nullptr, "StopUseDt", "Start1Dt"},
        {"TAX002", "VAX002_1", "ManNo", "StartDt,StopUseDt,WorkUnitName,ServiceDept,MajorDuty,MajorWork,ID,ManNo,Memo",
         "StartDt,StopUseDt",
         {{"StartDt", 18}, {"StopUseDt", 18}, {"WorkUnitName", 50}, {"ServiceDept", 50}, {"MajorDuty", 50}, {"MajorWork", 50},
          {"Memo", 500}},
         {{"ManNo", "员工编码不能为空"}, {"WorkUnitName", "工作单位不能为空"}, {"StartDt", "开始日期不能为空"}},
         "StartDt", "StopUseDt", false, "WorkUnitName,MajorDuty,MajorWork,StartDt,StopUseDt,Memo,ServiceDept", nullptr, "StopUseDt",
         "StartDt"},
        {"TAX003", "VAX003_1", "ManNo",
         "ID,ManNo,EducateOrganName,EducateText,EducateTypeNo,StartDt,StopUseDt,IfKnowledgeCertificate,CertificateName,Memo",
         "StartDt,StopUseDt",
         {{"StartDt", 18}, {"StopUseDt", 18}, {"EducateOrganName", 50}, {"EducateText", 50}, {"EducateTypeNo", 20, E::Lookup, "TAX016"},
          {"IfKnowledgeCertificate", 0, E::Check}, {"CertificateName", 50}, {"Memo", 500}},
         {{"EducateText", "教育内容不能为空"}, {"EducateOrganName", "教育机构不能为空"}, {"EducateTypeNo", "教育类型编码不能为空"},
          {"StartDt", "开始日期不能为空"}},
         "StartDt", "StopUseDt", false,
         "EducateOrganName,EducateText,EducateTypeNo,StartDt,IfKnowledgeCertificate,StopUseDt,CertificateName,Memo", nullptr, "StopUseDt",
         "StartDt"},
        {"TAX004", "VAX004_1", "ManNo", "ID,ManNo,PostKindNo,StartDt,StopUseState,Memo", "StartDt",
         {{"StartDt", 18}, {"PostKindNo", 20, E::Lookup, "TAX008"}, {"StopUseState", 0, E::Check}, {"Memo", 500}},
         {{"PostKindNo", "职称种类编码不能为空"}, {"StartDt", "开始日期不能为空"}}, nullptr, nullptr, true, "PostKindNo,StartDt,Memo",
         "StopUseState", "StartDt", "StartDt"},
        {"TAX005", "VAX005_1", "EmpNo", "ID,EmpNo,EmpDutyNo,StartDt,StopUseDt,StopUseState", "StartDt,StopUseDt",
         {{"StartDt", 18}, {"StopUseDt", 18}, {"EmpDutyNo", 20, E::Lookup, "TAX009"}, {"StopUseState", 5, E::Check}},
         {{"EmpDutyNo", "员工职务编码不能为空"}, {"StartDt", "开始日期不能为空"}}, "StartDt", "StopUseDt", true,
         "EmpDutyNo,StopUseDt,StopUseState,StartDt", nullptr, "StopUseDt", "StartDt"},
        {"TAX018", "VAX018_1", "ManNo", "ID,ManNo,ZoneNo,FamilyAddress,FamilyTEL,PostalCode", "",
         {{"ZoneNo", 20, E::Lookup, "TAD004"}, {"FamilyAddress", 500}, {"FamilyTEL", 50}, {"PostalCode", 50}},
         {{"ZoneNo", "家庭地址地域编码不能为空"}, {"FamilyAddress", "家庭地址街道门牌不能为空"}}, nullptr, nullptr, false,
         "ZoneNo,FamilyAddress,FamilyTEL,PostalCode"},
        {"TDB003", "VDB003_1", "ManNo", "ID,ManNo,ConnectsNo,ConnectsManName,ConnectsManSex,Memo", "",
         {{"ConnectsNo", 20, E::Lookup, "TAX032"}, {"ConnectsManName", 50}, {"ConnectsManSex", 10, E::Choice, "男\t1|女\t0"}, {"Memo", 500}},
         {{"ConnectsNo", "社会关系编码不能为空"}, {"ConnectsManName", "关系人姓名不能为空"}, {"ConnectsManSex", "关系人性别不能为空"}},
         nullptr, nullptr, false, "ConnectsNo,ConnectsManName,ConnectsManSex,Memo"},
        {"TDB005", "VDB005_1", "ManNo", "ID,ManNo,StartDt,AwardPunishText,AwardPunishCause,AwardPunishClsNo,IfAward", "StartDt",
         {{"StartDt", 18}, {"AwardPunishText", 500}, {"AwardPunishCause", 500}, {"AwardPunishClsNo", 20, E::Lookup, "TAX033"},
          {"IfAward", 10, E::Choice, "奖励\t1|处罚\t0"}},
         {{"AwardPunishText", "奖惩内容不能为空"}, {"AwardPunishCause", "奖惩原因不能为空"}, {"AwardPunishClsNo", "奖惩类别编码不能为空"},
          {"StartDt", "开始日期不能为空"}},
         nullptr, nullptr, false, "AwardPunishText,AwardPunishCause,AwardPunishClsNo,IfAward,StartDt", nullptr, "StartDt", "StartDt"},
    };
    return kinds;
}

// Ignores case, so "tax001" finds TAX001; an unknown code gives null, which the caller must test.
const TRecordPageKind* FindRecordPageKind(QStringView code)
{
    for (const TRecordPageKind& k : RecordPageKinds())
        if (code.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// The layout comes first, then the dataset's events. The label handler reads m_viewName when it
// fires, so a caller can still change the keys with SetPageKeys before loading.
TPersonManageForm::TPersonManageForm(const TRecordPageKind& kind, QWidget* parent) : TvqStandardForm(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("TTAF074_%1Form").arg(QLatin1String(kind.code)));
    SetBorderStyle(TFormBorderStyle::bsNone);
    // Batch locking keeps posted and deleted rows on the client until UpdateBatchAll; cancelPage
    // relies on this to discard them.
    datasetMaster.SetLockType(ltBatchOptimistic);
    datasourceMaster.setDataSet(&datasetMaster);
    buildLayout();
    m_events.push_back(datasetMaster.AfterOpen.connect([this](TDataSet&) {
        // Keeps the grid from redrawing for each label that is set.
        datasetMaster.DisableControls();
        if (DataModule()) SetTableFieldLabels(datasetMaster, m_viewName, &DataModule()->DBConn);
        datasetMaster.EnableControls();
    }));
    // Two steps on purpose: the default date is read from the last row before the insert, and the
    // new row is filled once it exists.
    m_events.push_back(datasetMaster.BeforeInsert.connect([this](TDataSet&) { PrepareNewRecordRow(); }));
    m_events.push_back(datasetMaster.AfterInsert.connect([this](TDataSet&) { rowInserted(); }));
    SetPageKeys(QString::fromLatin1(kind.code), QString::fromLatin1(kind.view));
}

// The handlers capture this page, so their connections are dropped before the dataset is
// destroyed.
TPersonManageForm::~TPersonManageForm() { m_events.clear(); }

void TPersonManageForm::buildLayout()
{
    CoolBar()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget(ClientArea());
    top->setObjectName(QStringLiteral("Panel3"));
    top->setFixedHeight(10);
    top->setAutoFillBackground(true);
    top->setStyleSheet(barStyle());
    layout->addWidget(top);

    auto* middle = new QWidget(ClientArea());
    middle->setObjectName(QStringLiteral("Panel2"));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    MasterGrid = new TDBGrid(middle);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    MasterGrid->SetDataSource(&datasourceMaster);
    MasterGrid->SetReadOnly(true);
    MasterGrid->SetRowSelect(true);
    // The page sorts by itself in MasterGridTitleButtonClick, reached through the title handler
    // below.
    MasterGrid->AutoSortMarking = false;
    MasterGrid->OnTitleClick = [this](TColumn& column) { MasterGridTitleButtonClick(column.FieldName()); };
    middleLayout->addWidget(MasterGrid);
    auto* back = new QLabel(QStringLiteral("没有记录"), middle);
    back->setObjectName(QStringLiteral("PanelBack"));
    back->setAlignment(Qt::AlignCenter);
    back->hide();
    PanelBack = back;
    middleLayout->addWidget(back);
    layout->addWidget(middle, 1);

    auto* bottom = new QWidget(ClientArea());
    bottom->setObjectName(QStringLiteral("Panel1"));
    bottom->setFixedHeight(23);
    bottom->setStyleSheet(barStyle());
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 2, 0);
    bar->setSpacing(2);
    bar->addStretch(1);
    // The buttons and the context menu share these actions, so enabling or hiding an action
    // changes both places at once. "退出" is only on the bar.
    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    actEdit = Actions->addAction(QStringLiteral("actEdit"), QStringLiteral("设置"));
    actDelete = Actions->addAction(QStringLiteral("actDelete"), QStringLiteral("删除"));
    actPost = Actions->addAction(QStringLiteral("actPost"), QStringLiteral("保存"));
    actCancel = Actions->addAction(QStringLiteral("actCancel"), QStringLiteral("取消"));
    ActExit = Actions->addAction(QStringLiteral("ActExit"), QStringLiteral("退出"));
    for (TAction* a : {actEdit, actDelete, actPost, actCancel, ActExit}) {
        auto* button = new TToolButton(bottom);
        button->setAutoRaise(true);
        button->setAction(a);
        bar->addWidget(button);
    }
    layout->addWidget(bottom);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (TAction* a : {actEdit, actDelete, actPost, actCancel}) PopupMenu1->addAction(a);
    MasterGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MasterGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(MasterGrid->viewport()->mapToGlobal(p)); });

    actEdit->OnExecute = [this](TAction*) { startEditing(); };
    actDelete->OnExecute = [this](TAction*) { deleteRow(); };
    // The master decides "删除" in every mode: open and holding a row.
    actDelete->OnUpdate = [this](TAction* a) { a->setEnabled(datasetMaster.Active() && !datasetMaster.IsEmpty()); };
    actPost->OnExecute = [this](TAction*) { PostPage(); };
    actCancel->OnExecute = [this](TAction*) { cancelPage(); };
    // The page sits inside another form: the nearest TForm among its parents is closed, and the
    // page itself only when there is none.
    ActExit->OnExecute = [this](TAction*) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* form = qobject_cast<TForm*>(w)) {
                form->close();
                return;
            }
        close();
    };
    UpdatePageActions();
}

// The first key draws new record numbers, the second names the view that titles the columns. The
// constructor sets both from the kind.
void TPersonManageForm::SetPageKeys(const QString& numberKey, const QString& viewName)
{
    m_numberKey = numberKey;
    m_viewName = viewName;
}

// Reloads at once, which drops changes not yet written for the employee shown before.
void TPersonManageForm::SetPageEmployee(const QString& empNo)
{
    m_empNo = empNo;
    LoadEmployeeRecords();
}

int TPersonManageForm::GetNextRecordID() { return GetNextKeyNumber(m_numberKey, 1).toInt(); }

// Saving and cancelling follow m_browsing, editing follows m_editMode. After a deletion, for
// instance, "设置" stays off while "保存" and "取消" are on.
void TPersonManageForm::UpdatePageActions()
{
    actDelete->setEnabled(m_editMode != Editing);
    actEdit->setEnabled(m_editMode == Browse);
    actPost->setEnabled(!m_browsing);
    actCancel->setEnabled(!m_browsing);
    // Runs last, so for "删除" the handler's answer replaces the value set above.
    if (actDelete->OnUpdate) actDelete->OnUpdate(actDelete);
}

// Builds, for TAX005 and a given employee, a query on EmpNo = :Emp ordered by StartDt,StopUseDt.
// Without an employee number the WHERE is left out and the rows of all employees are read. Without
// a data module nothing happens.
void TPersonManageForm::LoadEmployeeRecords()
{
    if (!DataModule()) return;
    datasetMaster.Close();
    datasetMaster.SetConnection(&DataModule()->DBConn);
    QString text = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(m_kind.select), QLatin1String(m_kind.code));
    if (!m_empNo.isEmpty()) text += QStringLiteral(" WHERE %1 = :Emp").arg(QLatin1String(m_kind.empField));
    if (*m_kind.order) text += QStringLiteral(" ORDER BY ") + QLatin1String(m_kind.order);
    datasetMaster.SetCommandText(text);
    // The parameter exists only when the WHERE was added, so both stand under the same test.
    if (!m_empNo.isEmpty()) datasetMaster.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(m_empNo);
    datasetMaster.Open();
    layOutColumns();
    UpdatePageActions();
}

// Rebuilds the grid's columns after each load, in the order of the kind's list and not of the
// select list. Fields missing from the dataset are passed over.
void TPersonManageForm::layOutColumns()
{
    TDBGridColumns& cols = MasterGrid->Columns();
    cols.BeginUpdate();
    cols.Clear();
    const int charWidth = std::max(fontMetrics().averageCharWidth(), 1);
    for (const TPageColumn& c : m_kind.columns) {
        const QString name = QString::fromLatin1(c.field);
        TField* field = datasetMaster.FindField(name);
        if (!field || c.chars == 0) continue;
        TColumn& column = cols.Add(name);
        // The title is the field's label, which the AfterOpen handler has set by now; the columns
        // must therefore be laid out after the open.
        column.SetTitle(field->DisplayLabel());
        // Long texts are edited in a column of a readable width; the text itself may be longer.
        column.SetWidth(std::min(c.chars, 40) * charWidth + 8);
        // Lookup and choice columns get an editor of their own. Check columns are given none here.
        if (c.editor == TPageEditor::Lookup)
            column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QString::fromLatin1(c.code)));
        else if (c.editor == TPageEditor::Choice)
            column.SetEditor(std::make_shared<TChoiceCellEditor>(QString::fromUtf8(c.code)));
    }
    cols.EndUpdate();
    // Made on the first load and kept, so the lookup fields are registered once, each as field and
    // code ("LeveledNo,TAX015"). The fitting itself runs after each load.
    if (!m_fitter) {
        m_fitter = new TGridColumnAutoFit(MasterGrid);
        for (const TPageColumn& c : m_kind.columns)
            if (c.editor == TPageEditor::Lookup) m_fitter->AddLookupField(QString::fromLatin1(c.field) + u',' + QString::fromLatin1(c.code));
    }
    m_fitter->AutoFit();
}

// Gives -1 without a data module; callers take only numbers above 0 as an object that can hold
// rights.
int TPersonManageForm::recordObject() const { return DataModule() ? DataModule()->GetObjectNoOfBillKind(RecordKind) : -1; }

void TPersonManageForm::FormShow()
{
    TvqStandardForm::FormShow();
    // Covers a page loaded before it was shown; the labels are set again from the current view.
    if (datasetMaster.Active()) SetTableFieldLabels(datasetMaster, m_viewName, &DataModule()->DBConn);
    PanelBack->hide();
    applyPageRights();
}

// Login 1 keeps both rights without a query. For others both start as refused and are granted only
// by an object number above 0 and a rights entry that holds the handle. Refused actions are
// hidden, while UpdatePageActions decides only whether they are enabled.
void TPersonManageForm::applyPageRights()
{
    if (!DataModule()) return;
    bool edit = true, remove = true;
    if (DataModule()->LoginInfo.LoginID != 1) {
        const int object = recordObject();
        edit = remove = false;
        if (object > 0 && DataModule()->Permission) {
            const auto rights = DataModule()->Permission->RightsOn(object);
            edit = rights && rights->hasRight(EditHandle);
            remove = rights && rights->hasRight(DeleteHandle);
        }
    }
    actEdit->setVisible(edit);
    actPost->setVisible(edit);
    actCancel->setVisible(edit);
    actDelete->setVisible(remove);
    ActExit->setVisible(true);
}

// The two settings move together: whole rows are selected while browsing, single cells can be
// entered while editing.
void TPersonManageForm::setGridEditing(bool on)
{
    MasterGrid->SetReadOnly(!on);
    MasterGrid->SetRowSelect(!on);
}

// The mode is set before the dataset is touched, so the buttons already match when the insert
// handlers run.
void TPersonManageForm::startEditing()
{
    setGridEditing(true);
    MasterGrid->setFocus();
    m_browsing = false;
    m_editMode = Editing;
    UpdatePageActions();
    if (!datasetMaster.Active()) return;
    // An empty page starts with a new row, which passes through PrepareNewRecordRow and
    // rowInserted; otherwise the current row is opened.
    if (datasetMaster.IsEmpty())
        datasetMaster.Append();
    else
        datasetMaster.Edit();
}

void TPersonManageForm::deleteRow()
{
    // "No" is the default button, so a stray Enter deletes nothing.
    if (MessageBox(this, QStringLiteral("是否删除该记录？"), GetPhrase(7008), MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDYES)
        return;
    m_browsing = false;
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    // The row leaves only the client's batch; "保存" makes the deletion final and "取消" brings the
    // row back by reloading.
    m_editMode = Deleted;
    UpdatePageActions();
    datasetMaster.Delete();
}

void TPersonManageForm::PrepareNewRecordRow()
{
    // Cleared first, so that a date from an earlier insert cannot reach a row that has no
    // predecessor or whose predecessor has no date.
    m_defaultStart.clear();
    if (!m_kind.defaultFrom || !datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    // Last in the order now shown, which a click on a title may have changed.
    datasetMaster.Last();
    TField& from = datasetMaster.FieldByName(QString::fromLatin1(m_kind.defaultFrom));
    if (from.IsNull() || from.AsString().trimmed().isEmpty()) return;
    // An end on 31 January gives a start on 28 or 29 February, at the same time of day.
    const QDateTime last = from.AsDateTime().toQDateTime();
    // One calendar month on, the day clamped to the month's length, the time kept.
    m_defaultStart = GetDateTimeText(DateTime::fromQDateTime(QDateTime(last.date().addMonths(1), last.time())));
}

// Fills the number, the employee and the default date of a row just added. Each new row draws a
// record number, even if it is later dropped as blank.
void TPersonManageForm::rowInserted()
{
    datasetMaster.FieldByName(QStringLiteral("ID")).SetValue(GetNextRecordID());
    TField& emp = datasetMaster.FieldByName(QString::fromLatin1(m_kind.empField));
    // The employee column is unlocked only for this assignment, so the user cannot move a record
    // to someone else.
    emp.SetReadOnly(false);
    emp.SetValue(m_empNo.isEmpty() ? Variant() : Variant(m_empNo));
    emp.SetReadOnly(true);
    if (!m_defaultStart.isEmpty() && m_kind.defaultTo) {
        DateTime day;
        // The date was kept as text; if it cannot be read back, the field simply stays empty.
        if (DateTime::tryParse(m_defaultStart, day)) datasetMaster.FieldByName(QString::fromLatin1(m_kind.defaultTo)).SetValue(day);
    }
}

// Null, empty and spaces alone all count as blank.
bool TPersonManageForm::blank(const char* field) const
{
    const TField& f = datasetMaster.FieldByName(QString::fromLatin1(field));
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

// Walks the whole set and deletes rows in which all of the kind's blankFields are blank. A column
// outside that list, such as ID or the employee number, does not save a row, since rowInserted
// fills those itself.
void TPersonManageForm::RemoveBlankRows()
{
    const QStringList fields = QString::fromLatin1(m_kind.blankFields).split(u',');
    datasetMaster.First();
    while (!datasetMaster.Eof()) {
        bool empty = true;
        for (const QString& f : fields) empty = empty && blank(f.toLatin1().constData());
        // For TAX004 a set StopUseState keeps a row whose other fields are blank; null or false
        // does not.
        if (empty && m_kind.falseField) {
            const TField& flag = datasetMaster.FieldByName(QString::fromLatin1(m_kind.falseField));
            empty = flag.IsNull() || !flag.AsBoolean();
        }
        // The next row moves into the place of a deleted one, so stepping on as well would skip
        // it.
        if (empty)
            datasetMaster.Delete();
        else
            datasetMaster.Next();
    }
}

// Checks the current row and stops at the first failure with its message. It may also change the
// row, as the state default below is written before the checks.
bool TPersonManageForm::CheckRecordRow()
{
    const auto refuse = [this](const QString& message) {
        MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    // The three kinds with this flag (TAX001, TAX004 and TAX005) select StopUseState. A null is
    // posted as false, so the batch carries a definite value.
    if (m_kind.stateDefaultsFalse) {
        TField& state = datasetMaster.FieldByName(QStringLiteral("StopUseState"));
        if (state.IsNull()) {
            datasetMaster.Edit();
            state.SetValue(false);
            datasetMaster.Post();
        }
    }
    for (const TPageCheck& c : m_kind.checks)
        if (blank(c.field)) return refuse(QString::fromUtf8(c.message));
    // An open end is allowed, and an end equal to the start passes. The start is known to be
    // filled here, because each kind with a startField also lists it among its checks.
    if (m_kind.startField && !blank(m_kind.stopField)) {
        const DateTime start = datasetMaster.FieldByName(QString::fromLatin1(m_kind.startField)).AsDateTime();
        const DateTime stop = datasetMaster.FieldByName(QString::fromLatin1(m_kind.stopField)).AsDateTime();
        if (stop.toQDateTime() < start.toQDateTime()) return refuse(QString::fromUtf8(StopBeforeStart));
    }
    return true;
}

// Returns true only when the batch was written. On a refused row or a failed write the page stays
// in its editing mode with the remaining rows, so the user can correct them and save again.
bool TPersonManageForm::PostPage()
{
    if (!datasetMaster.Active() || !DataModule()) return false;
    // The row being edited must be posted first, since the walk below moves the cursor.
    if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.Post();
    const bool hadRow = !datasetMaster.IsEmpty();
    // Taken before the walk, which leaves the cursor elsewhere.
    const TBookmark mark = datasetMaster.GetBookmark();
    const int recNo = datasetMaster.RecNo();
    datasetMaster.DisableControls();
    bool written = false;
    // A lambda, so that a refused row can return early and still pass through the restoring of
    // position and controls below.
    [&] {
        // Blank rows go before the checks: an untouched new row would otherwise fail one of them
        // and block the save.
        RemoveBlankRows();
        for (datasetMaster.First(); !datasetMaster.Eof(); datasetMaster.Next())
            if (!CheckRecordRow()) return;
        // The commit is reached only if UpdateBatchAll did not throw; written stays false
        // otherwise, and the error is shown after phrase 7543.
        try {
            // The rows are the employee's archive: written under its "设置".
            TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(std::max(recordObject(), 0), EditHandle));
            UpdateBatchAll(datasetMaster);
            tx.commit();
            written = true;
        } catch (const std::exception& e) {
            ShowMessage(GetPhrase(7543) + QStringLiteral("：") + QString::fromUtf8(e.what()));
        }
    }();
    // The bookmark may belong to a row just removed as blank, hence the validity test.
    if (hadRow && recNo < datasetMaster.RecordCount() && datasetMaster.BookmarkValid(mark))
        datasetMaster.GotoBookmark(mark);
    else if (!hadRow && !datasetMaster.IsEmpty())
        datasetMaster.Last();
    datasetMaster.EnableControls();
    if (!written) return false;
    m_browsing = true;
    m_editMode = Browse;
    UpdatePageActions();
    setGridEditing(false);
    return true;
}

// Cancels the open row, then reads the employee's records anew, which discards posted edits and
// deletions still waiting in the batch.
void TPersonManageForm::cancelPage()
{
    m_browsing = true;
    m_editMode = Browse;
    UpdatePageActions();
    if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.Cancel();
    LoadEmployeeRecords();
    setGridEditing(false);
}

// Sorts only by fields stored in the dataset (fkData), and only when there are at least two rows.
void TPersonManageForm::MasterGridTitleButtonClick(const QString& fieldName)
{
    if (!datasetMaster.Active() || datasetMaster.RecordCount() < 2) return;
    if (TField* field = datasetMaster.FindField(fieldName); field && field->FieldKind() == fkData) {
        // One direction serves all columns: after a descending sort on one, a click on another
        // sorts ascending.
        if (m_sortDirection != u"DOWN") {
            datasetMaster.SetSort(field->FieldName() + QStringLiteral(" DESC"));
            m_sortDirection = QStringLiteral("DOWN");
        } else {
            datasetMaster.SetSort(field->FieldName());
            m_sortDirection = QStringLiteral("UP");
        }
    }
    // A column narrower than its caption and two characters gets two more.
    const int charWidth = std::max(fontMetrics().averageCharWidth(), 1);
    // With characters 7 pixels wide, a title of four needs (4 + 2) * 7 = 42 pixels. A column of 30
    // grows to 44 at once; one of 20 grows to 34 and needs a second click. All columns are looked
    // at, not only the one clicked.
    TDBGridColumns& cols = MasterGrid->Columns();
    for (int i = 0; i < cols.Count(); ++i)
        if (cols[i].Width() < (cols[i].Title().size() + 2) * charWidth) cols[i].SetWidth(cols[i].Width() + 2 * charWidth);
}

// Turns TAX001 into the class name TTAF074_TAX001Form and the search text u"TAX001". The result is
// dereferenced untested, so a code used here must have an entry in RecordPageKinds.
#define ORVIA_PAGE_BODY(Code) \
    TTAF074_##Code##Form::TTAF074_##Code##Form(QWidget* parent) : TPersonManageForm(*FindRecordPageKind(u"" #Code), parent) {}
ORVIA_PAGE_BODY(TAX001)
ORVIA_PAGE_BODY(TAX002)
ORVIA_PAGE_BODY(TAX003)
ORVIA_PAGE_BODY(TAX004)
ORVIA_PAGE_BODY(TAX005)
ORVIA_PAGE_BODY(TAX018)
ORVIA_PAGE_BODY(TDB003)
ORVIA_PAGE_BODY(TDB005)
#undef ORVIA_PAGE_BODY

TPersonManageForm* MakeRecordPage(QStringView code, QWidget* parent)
{
    // Compared with case, unlike FindRecordPageKind. A new kind needs an entry in the table, a
    // body above and a line here; a code without one gives null. The parent owns the page.
    if (code == u"TAX001") return new TTAF074_TAX001Form(parent);
    if (code == u"TAX002") return new TTAF074_TAX002Form(parent);
    if (code == u"TAX003") return new TTAF074_TAX003Form(parent);
    if (code == u"TAX004") return new TTAF074_TAX004Form(parent);
    if (code == u"TAX005") return new TTAF074_TAX005Form(parent);
    if (code == u"TAX018") return new TTAF074_TAX018Form(parent);
    if (code == u"TDB003") return new TTAF074_TDB003Form(parent);
    if (code == u"TDB005") return new TTAF074_TDB005Form(parent);
    return nullptr;
}

} // namespace orvia::modules::organisation
