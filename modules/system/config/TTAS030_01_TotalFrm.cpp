/*
 * Builds the settings window for one bill kind, fills it from a single query and hands the changed
 * values back in one save. The constructor creates the sections and a one-row data set for the
 * steps grid, and load then decides which sections the kind shows. Prepare has to succeed before
 * anything else is useful, since it sets the kind and the right to edit that load, SetEditMode and
 * Save depend on. Section visibility is shared state: load sets it and Save reads it to choose the
 * values it sends.
 */
#include "modules/system/config/TTAS030_01_TotalFrm.h"

#include "modules/system/config/BillKindSettingsCall.h"
#include "modules/system/config/CloseDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// The names stand in the order of SectionNo, because the enum value indexes both this array and
// m_sections. A new section needs an entry in both lists, plus a larger m_sections and a larger
// loop bound in Section.
const char* const SectionNames[] = {"panBillNo", "panExamine", "panClose", "panAttach", "panPrint", "panAudit"};
enum SectionNo { BillNo, Examine, Close, Attach, Print, Audit };

// The start/stop code list: "1" 启用, "2" 未启用.
QComboBox* switchCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItem(QStringLiteral("启用"), QStringLiteral("1"));
    c->addItem(QStringLiteral("未启用"), QStringLiteral("2"));
    return c;
}

// Index 0 is the item with code "1" and index 1 the one with code "2", so this depends on the
// order in which switchCombo adds them.
void showSwitch(QComboBox* c, bool on) { c->setCurrentIndex(on ? 0 : 1); }
// Reads the item's code, not its position. Code "2" becomes 0 for the database, and so does a
// combo with no current item.
int chosen(QComboBox* c) { return c->currentData().toString() == u"1" ? 1 : 0; }

} // namespace

TTAS030_01_TotalFrm::TTAS030_01_TotalFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAS030_01_TotalFrm"));
    setCaption(QStringLiteral("单据设置窗"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    // Puts one row of labelled controls into a named frame and records the frame under its section
    // number. The controls arrive without a parent; setParent gives them to the frame, which
    // deletes them with the window. A null label adds the control alone.
    auto section = [&](SectionNo s, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
        auto* frame = new QFrame(ClientArea());
        frame->setObjectName(QString::fromLatin1(SectionNames[s]));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(8, 2, 8, 2);
        for (const auto& [label, control] : rows) {
            if (label) row->addWidget(new QLabel(QString::fromUtf8(label), frame));
            control->setParent(frame);
            row->addWidget(control, 1);
        }
        layout->addWidget(frame);
        m_sections[s] = frame;
    };
    edtUserIdntNo = new QLineEdit;
    edtUserIdntNo->setObjectName(QStringLiteral("edtUserIdntNo"));
    edtUserIdntNo->setMaxLength(20);
    cmbNowBNPType = new QComboBox;
    cmbNowBNPType->setObjectName(QStringLiteral("cmbNowBNPType"));
    cmbNowBNPType->addItem(QStringLiteral("连续序号"), 1);
    cmbNowBNPType->addItem(QStringLiteral("前缀+连续序号"), 2);
    cmbNowBNPType->addItem(QStringLiteral("前缀+日期+日连续序号"), 3);
    section(BillNo, {{"单据识别码:", edtUserIdntNo}, {"单号生产方式:", cmbNowBNPType}});
    section(Examine, {{"审批:", cmbExamine = switchCombo(nullptr, "cmbExamine")}});
    section(Close, {{"关闭:", cmbClose = switchCombo(nullptr, "cmbClose")}});
    section(Attach, {{"附件:", cmbAttach = switchCombo(nullptr, "cmbAttach")}});
    section(Print, {{"打印许可:", cmbPrint = switchCombo(nullptr, "cmbPrint")}});
    labCheckState = new QLabel;
    labCheckState->setObjectName(QStringLiteral("labCheckState"));
    section(Audit, {{"复核、审核:", labCheckState}});
    static_cast<QHBoxLayout*>(m_sections[Audit]->layout())->addStretch(1);
    auto* gridPanel = new QFrame(ClientArea());
    gridPanel->setObjectName(QStringLiteral("panAuditGrid"));
    auto* gridRow = new QHBoxLayout(gridPanel);
    gridRow->setContentsMargins(8, 0, 8, 2);
    gridAudit = new TDBGrid(gridPanel);
    gridAudit->setObjectName(QStringLiteral("gridAudit"));
    gridAudit->setFixedSize(392, 60);
    gridAudit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridAudit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridRow->addWidget(gridAudit);
    gridRow->addStretch(1);
    layout->addWidget(gridPanel);
    m_auditGrid = gridPanel;
    layout->addStretch(1);

    // Field order matters here: load appends the row by position (check, audit 1 to 3, unfinished
    // count), the titles below are matched by column index, and Save pairs the first four
    // StepFields with its parameters by index. The definitions must be complete before
    // CreateDataSet, and the grid gets its columns from the finished set.
    for (const char* f : StepFields) m_steps.FieldDefs().Add(QString::fromLatin1(f), ftBoolean);
    m_steps.FieldDefs().Add(QStringLiteral("UnDealCount"), ftInteger);
    m_steps.CreateDataSet();
    gridAudit->SetDataSet(&m_steps);
    const char* titles[] = {"复核", "审核1", "审核2", "审核3", "未完成单据数量"};
    for (int i = 0; i < gridAudit->Columns().Count() && i < 5; ++i) {
        gridAudit->Columns()[i].SetTitle(QString::fromUtf8(titles[i]));
        gridAudit->Columns()[i].SetWidth(i < 4 ? 56 : 112);
        // A step flips by a click on its cell, with its ladder; not by the check box alone.
        gridAudit->Columns()[i].SetReadOnly(true);
    }
    gridAudit->OnCellClick = [this](TColumn& column) { FlipStep(column.FieldName()); };

    btnCancel()->hide();
    btnCancelEdit = AddButton(QStringLiteral("btnCancelEdit"), QStringLiteral("取消"));
    btnSave = AddButton(QStringLiteral("btnSave"), QStringLiteral("保存"));
    btnExit = AddButton(QStringLiteral("btnExit"), QStringLiteral("退出"));
    btnSet = AddButton(QStringLiteral("btnSet"), QStringLiteral("设置"));
    connect(btnSet, &QPushButton::clicked, this, [this] { SetEditMode(true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancelEdit, &QPushButton::clicked, this, [this] { cancelEdit(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    Initialize();
}

// Finds a frame by its object name; an unknown name gives nullptr, so callers must check the
// result.
QFrame* TTAS030_01_TotalFrm::Section(const char* name) const
{
    for (int i = 0; i < 6; ++i)
        if (qstrcmp(SectionNames[i], name) == 0) return m_sections[i];
    return nullptr;
}

// The kind and the edit right are stored before load, which queries by m_kind. When load fails,
// the edit mode is left as it was and the caller gets false.
bool TTAS030_01_TotalFrm::Prepare(const QString& billKind, bool editable)
{
    m_kind = billKind.trimmed();
    m_editable = editable;
    if (!load()) return false;
    SetEditMode(false);
    return true;
}

bool TTAS030_01_TotalFrm::ShowFor(const QString& billKind, bool editable)
{
    if (Prepare(billKind, editable)) ShowModal();
    return false;
}

// Reads the settings of m_kind and refreshes every control. The inner joins drop a kind whose
// object or system is absent, which ends in false with the controls untouched. TAS033 is joined as
// an outer table, so a kind without a row there still loads, with its check, audit and close flags
// at 0. Print permission is inverted: a TAS085 row with HandleNo '207' for the object means off,
// and no such row means on.
bool TTAS030_01_TotalFrm::load()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(
        QStringLiteral(
            "SELECT K.BlKindNo, K.TableName, K.ObjectNo, K.BlKindName, F.PrdNo, ISNULL(K.IfNeedIdntNo, 0) AS IfNeedIdntNo, "
            "ISNULL(K.IfNeedCustomProc, 0) AS IfNeedCustomProc, ISNULL(T.IFNeedCheck, 0) AS IfNeedCheck, "
            "ISNULL(T.IfNeedAudit, 0) AS IfNeedAudit, ISNULL(T.IfNeedAudit2, 0) AS IfNeedAudit2, "
            "ISNULL(T.IfNeedAudit3, 0) AS IfNeedAudit3, ISNULL(T.IfNeedClose, 0) AS IfNeedClose, "
            "ISNULL(K.ExamineFlowIfStart, 0) AS ExamineFlowIfStart, ISNULL(K.AttachIfStart, 0) AS AttachIfStart, "
            "CASE WHEN EXISTS (SELECT 1 FROM TAS085 P WHERE P.ObjectNo = K.ObjectNo AND P.HandleNo = '207') THEN 0 ELSE 1 END "
            "AS IfStartPrintAdmiss, ISNULL(K.NowBNPType, 3) AS NowBNPType, K.UserIdntNo, "
            "CASE WHEN EXISTS (SELECT 1 FROM TAS089 A WHERE A.BlKindNo = K.BlKindNo AND A.ApplicationType = 3) THEN 1 ELSE 0 END "
            "AS HasExamine FROM TAS030 K JOIN TAS067 O ON O.ObjectNo = K.ObjectNo JOIN TAF201 F ON F.SysNo = O.SysNo "
            "LEFT OUTER JOIN TAS033 T ON T.BlKindNo = K.BlKindNo WHERE K.IfDisplayInMenu = 1 AND K.StopUseState = 1 "
            "AND F.NoPath IS NOT NULL AND K.BlKindNo = %1")
            .arg(sql::quotedLiteral(m_kind)));
    ds.Open();
    if (ds.IsEmpty()) return false;
    auto flag = [&](const char* f) { return ds.FieldByName(QString::fromLatin1(f)).AsInteger() != 0; };
    setCaption(ds.FieldByName(QStringLiteral("BlKindName")).AsString() + QStringLiteral("单据设置窗"));
    const bool custom = flag("IfNeedCustomProc");
    m_sections[BillNo]->setVisible(flag("IfNeedIdntNo"));
    // Approval needs two things at once: the system switch must differ from "0", and the kind must
    // have a TAS089 row with ApplicationType 3.
    m_sections[Examine]->setVisible(GetSysSwitchValue(QStringLiteral("IFSTARTExamine"), &dm->DBConn) != u"0" && flag("HasExamine"));
    m_sections[Close]->setVisible(custom);
    m_sections[Audit]->setVisible(custom);
    m_auditGrid->setVisible(custom);
    edtUserIdntNo->setText(ds.FieldByName(QStringLiteral("UserIdntNo")).AsString().trimmed());
    // The stored modes 1 to 3 map to combo indexes 0 to 2. Clamping keeps an odd value inside the
    // list: 0 selects index 0 and 7 selects index 2, while a null was already turned into 3 by the
    // query.
    cmbNowBNPType->setCurrentIndex(std::clamp(ds.FieldByName(QStringLiteral("NowBNPType")).AsInteger(), 1, 3) - 1);
    showSwitch(cmbExamine, flag("ExamineFlowIfStart"));
    showSwitch(cmbClose, flag("IfNeedClose"));
    showSwitch(cmbAttach, flag("AttachIfStart"));
    showSwitch(cmbPrint, flag("IfStartPrintAdmiss"));
    labCheckState->setText(flag("IfNeedCheck") ? QStringLiteral("启用") : QStringLiteral("未启用"));

    // Unfinished bills are counted only when the kind has the custom steps and belongs to the
    // product now running. In other cases, or when the result has no entry for the kind, the grid
    // shows 0.
    int64_t unfinished = 0;
    if (custom && PlainProductNo(dm->ProductNoList) == ds.FieldByName(QStringLiteral("PrdNo")).AsString().trimmed())
        unfinished = UnfinishedBillCounts(dm->DBConn, PlainProductNo(dm->ProductNoList), {m_kind}).value(m_kind, 0);
    // Emptying first keeps the set at exactly one row after each load; FlipStep and Save work on
    // that current row.
    m_steps.EmptyDataSet();
    m_steps.AppendRecord({Variant(flag("IfNeedCheck")), Variant(flag("IfNeedAudit")), Variant(flag("IfNeedAudit2")),
                          Variant(flag("IfNeedAudit3")), Variant(unfinished)});
    return true;
}

// Switches between viewing and editing without touching the values. Set and Save additionally need
// m_editable, so a window opened for viewing offers neither; exit and cancel take each other's
// place.
void TTAS030_01_TotalFrm::SetEditMode(bool on)
{
    m_editing = on;
    for (QWidget* w : std::initializer_list<QWidget*>{edtUserIdntNo, cmbNowBNPType, cmbExamine, cmbClose, cmbAttach, cmbPrint,
                                                      gridAudit})
        w->setEnabled(on);
    btnCancelEdit->setVisible(on);
    btnSave->setVisible(on && m_editable);
    btnSet->setVisible(!on && m_editable);
    btnExit->setVisible(!on);
}

// Clicks are ignored outside edit mode and before load has supplied the row. FlipStepLadder gets
// the whole set, not just the clicked field, because one step can affect others.
void TTAS030_01_TotalFrm::FlipStep(const QString& field)
{
    if (!m_editing || m_steps.IsEmpty()) return;
    FlipStepLadder(m_steps, field);
}

// Collects the entries as procedure parameters and stores them under m_kind. If an exception comes
// out, its text is shown and the window stays in edit mode with the entries kept, so the user can
// correct them and save again.
bool TTAS030_01_TotalFrm::Save()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_editable) return false;
    try {
        QHash<QString, Variant> values{{QStringLiteral("@NowBNPType"), Variant(cmbNowBNPType->currentData().toInt())},
                                       {QStringLiteral("@UserIdntNo"), Variant(edtUserIdntNo->text().trimmed())},
                                       {QStringLiteral("@AttachIfStart"), Variant(chosen(cmbAttach))},
                                       {QStringLiteral("@PrintPermit"), Variant(chosen(cmbPrint))}};
        // Values of hidden sections are left out of the call, so settings the user could not see
        // are not sent. isVisibleTo asks whether the section would show once the window does;
        // plain isVisible would be false for all of them while the window itself is not on screen.
        if (m_sections[Examine]->isVisibleTo(this)) values.insert(QStringLiteral("@ExamineFlowIfStart"), Variant(chosen(cmbExamine)));
        if (m_sections[Close]->isVisibleTo(this)) values.insert(QStringLiteral("@IfNeedClose"), Variant(chosen(cmbClose)));
        if (m_sections[Audit]->isVisibleTo(this)) {
            // Entry i here belongs to StepFields[i]; reordering one list alone would store a step
            // under another step's parameter.
            const char* params[] = {"@IFNeedCheck", "@IfNeedAudit", "@IfNeedAudit2", "@IfNeedAudit3"};
            for (int i = 0; i < 4; ++i)
                values.insert(QString::fromLatin1(params[i]),
                              Variant(m_steps.FieldByName(QString::fromLatin1(StepFields[i])).AsBoolean() ? 1 : 0));
        }
        SaveBillKindSettings(dm->DBConn, m_kind, values, PlainProductNo(dm->ProductNoList));
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Reading back replaces the entries with what the database now holds, including the unfinished
    // count and the check state label, before the window returns to viewing.
    load();
    SetEditMode(false);
    return true;
}

void TTAS030_01_TotalFrm::cancelEdit()
{
    if (m_editable && MessageBox(this, GetPhrase(1003), captionHint(), MB_YESNO) != IDYES) return;
    SetEditMode(false);
}

} // namespace orvia::modules::system
