#include "modules/system/config/TObjectFun_TotalDlg.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/BillKindSettingsCall.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

const struct {
    const char* field;
    const char* title;
} LevelColumns[] = {{"IfNeedCheck", "复核"}, {"IfNeedAudit", "审核1"}, {"IfNeedAudit2", "审核2"}, {"IfNeedAudit3", "审核3"}};

// The pseudo functions and the kind's column each writes.
const struct {
    const char* functionNo;
    const char* parameter;
} SpecialSwitches[] = {{"-1000", "@IfNeedClose"}, {"-1001", "@AttachIfStart"}, {"-1002", "@ExamineFlowIfStart"},
                       {"-1004", "@PrintPermit"}};

void setUpLevelGrid(TDBGrid& grid)
{
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        c.SetVisible(false);
        for (const auto& l : LevelColumns)
            if (c.FieldName() == QString::fromLatin1(l.field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(l.title));
                c.SetWidth(48);
            }
        if (c.FieldName() == u"UnDealCount") {
            c.SetVisible(true);
            c.SetTitle(QStringLiteral("未完成单据数量"));
            c.SetWidth(112);
            c.SetAlignment(Qt::AlignCenter);
        }
    }
}

} // namespace

TAuditLevelsDlg::TAuditLevelsDlg(TObjectFun_TotalDlg& owner, QWidget* parent) : TvqDialog(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("AuditLevelsDlg"));
    setCaption(QStringLiteral("审核设置"));
    resize(460, 150);
    setDataModule(owner.DataModule());
    auto* box = new QVBoxLayout(ClientArea());
    auto* choice = new QHBoxLayout;
    rbStart = new QRadioButton(QStringLiteral("启用"), ClientArea());
    rbStart->setObjectName(QStringLiteral("rbStart"));
    rbStop = new QRadioButton(QStringLiteral("停用"), ClientArea());
    rbStop->setObjectName(QStringLiteral("rbStop"));
    choice->addWidget(rbStart);
    choice->addWidget(rbStop);
    choice->addStretch(1);
    box->addLayout(choice);
    gridLevels = new TDBGrid(ClientArea());
    gridLevels->setObjectName(QStringLiteral("gridLevels"));
    gridLevels->SetReadOnly(true);
    gridLevels->SetDataSet(&owner.AuditLevels());
    setUpLevelGrid(*gridLevels);
    box->addWidget(gridLevels, 1);
    btnSave = AddButton(QStringLiteral("btnSave"), QStringLiteral("保存"));
    btnCancel()->setText(QStringLiteral("取消"));
    const bool on = !owner.AuditLevels().IsEmpty() && owner.AuditLevels().FieldByName(QStringLiteral("IfNeedCheck")).AsBoolean();
    (on ? rbStart : rbStop)->setChecked(true);
    gridLevels->setVisible(on);
    connect(rbStart, &QRadioButton::clicked, this, [this] { SetAuditOn(true); });
    connect(rbStop, &QRadioButton::clicked, this, [this] { SetAuditOn(false); });
    gridLevels->OnCellClick = [this](TColumn& column) { ClickLevel(column.FieldName()); };
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (m_owner.SaveAuditLevels()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

void TAuditLevelsDlg::SetAuditOn(bool on)
{
    TClientDataSet& levels = m_owner.AuditLevels();
    if (levels.IsEmpty()) return;
    (on ? rbStart : rbStop)->setChecked(true);
    levels.Edit();
    if (on) {
        levels.FieldByName(QStringLiteral("IfNeedCheck")).SetValue(Variant(true));
    } else {
        for (const auto& l : LevelColumns) levels.FieldByName(QString::fromLatin1(l.field)).SetValue(Variant(false));
    }
    levels.Post();
    gridLevels->setVisible(on);
}

void TAuditLevelsDlg::ClickLevel(const QString& field) { FlipStepLadder(m_owner.AuditLevels(), field, 1); }

TObjectFun_TotalDlg::TObjectFun_TotalDlg(QWidget* parent) : TObjectFunFrm(parent)
{
    setObjectName(QStringLiteral("ObjectFun_TotalDlg"));
    if (TColumn* c = gridFunction->Columns().FindColumnByField(QStringLiteral("ControlType"))) c->SetTitle(QStringLiteral("备注"));
    for (const auto& l : LevelColumns) m_levels.FieldDefs().Add(QString::fromLatin1(l.field), ftBoolean, 0);
    m_levels.FieldDefs().Add(QStringLiteral("UnDealCount"), ftInteger, 0);
    m_levels.CreateDataSet();
    panAudit = new QWidget(ClientArea());
    panAudit->setObjectName(QStringLiteral("panAudit"));
    auto* row = new QHBoxLayout(panAudit);
    row->setContentsMargins(0, 0, 0, 0);
    gridAudit = new TDBGrid(panAudit);
    gridAudit->setObjectName(QStringLiteral("gridAudit"));
    gridAudit->SetReadOnly(true);
    gridAudit->SetDataSet(&m_levels);
    setUpLevelGrid(*gridAudit);
    // As wide as its five columns.
    gridAudit->setFixedSize(4 * 48 + 112 + 24, 56);
    row->addWidget(gridAudit);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(ClientArea()->layout())->insertWidget(0, panAudit);
    panAudit->hide();
}

void TObjectFun_TotalDlg::FormShow()
{
    TObjectFunFrm::FormShow();
    panTree->hide();
    btnTree->hide();
    memDescr->hide();
}

void TObjectFun_TotalDlg::LoadForBillKind(const QString& billKind, int objectNo)
{
    m_kind = billKind.trimmed();
    loadLevels();
    LoadFunctions(objectNo);
    // One kind's list is set row by row: no ticks.
    if (TColumn* c = gridFunction->Columns().FindColumnByField(QStringLiteral("SysMark"))) c->SetVisible(false);
    cbCheckAll->hide();
    Ticks().Checkable = false;
}

void TObjectFun_TotalDlg::loadLevels()
{
    m_levels.EmptyDataSet();
    panAudit->hide();
    TvqDM* dm = DataModule();
    if (!dm || m_kind.isEmpty()) return;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT ISNULL(K.IfNeedCustomProc, 0) AS IfNeedCustomProc, ISNULL(A.IfNeedCheck, 0) AS IfNeedCheck, "
                                     "ISNULL(A.IfNeedAudit, 0) AS IfNeedAudit, ISNULL(A.IfNeedAudit2, 0) AS IfNeedAudit2, "
                                     "ISNULL(A.IfNeedAudit3, 0) AS IfNeedAudit3 FROM TAS030 K LEFT OUTER JOIN TAS033 A ON "
                                     "A.BlKindNo = K.BlKindNo WHERE K.BlKindNo = %1")
                          .arg(sql::quotedLiteral(m_kind)));
    ds.Open();
    if (ds.IsEmpty() || ds.FieldByName(QStringLiteral("IfNeedCustomProc")).AsInteger() == 0) return;
    const QHash<QString, int64_t> unfinished = UnfinishedBillCounts(dm->DBConn, PlainProductNo(dm->ProductNoList), {m_kind});
    std::vector<Variant> values;
    for (const auto& l : LevelColumns) values.emplace_back(ds.FieldByName(QString::fromLatin1(l.field)).AsInteger() != 0);
    values.emplace_back(unfinished.value(m_kind));
    m_levels.AppendRecord(values);
    panAudit->show();
}

void TObjectFun_TotalDlg::SaveSpecialSwitch(const QString& functionNo, bool start)
{
    TvqDM* dm = DataModule();
    for (const auto& s : SpecialSwitches)
        if (functionNo == QString::fromLatin1(s.functionNo))
            SaveBillKindSettings(dm->DBConn, m_kind, {{QString::fromLatin1(s.parameter), Variant(start ? 1 : 0)}});
}

bool TObjectFun_TotalDlg::SaveAuditLevels()
{
    TvqDM* dm = DataModule();
    if (!dm || m_levels.IsEmpty()) return false;
    const char* const parameters[] = {"@IFNeedCheck", "@IfNeedAudit", "@IfNeedAudit2", "@IfNeedAudit3"};
    QHash<QString, Variant> values;
    for (int i = 0; i < 4; ++i)
        values.insert(QString::fromLatin1(parameters[i]),
                      Variant(m_levels.FieldByName(QString::fromLatin1(LevelColumns[i].field)).AsBoolean() ? 1 : 0));
    try {
        SaveBillKindSettings(dm->DBConn, m_kind, values, PlainProductNo(dm->ProductNoList));
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_levelsChanged = true;
    MarkChanged();
    return true;
}

void TObjectFun_TotalDlg::EditAuditLevels()
{
    if (m_levels.IsEmpty()) return;
    TAuditLevelsDlg dialog(*this, this);
    if (BeforeAuditDialog) BeforeAuditDialog(dialog);
    const bool saved = dialog.ShowModal() == mrOk;
    // Saved or not, the levels and the list show what is stored.
    loadLevels();
    if (saved) Reopen();
}

} // namespace orvia::modules::system
