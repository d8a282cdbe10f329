#include "app/console/forms/TClientBackupSetFrm.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/ConsoleList.h"
#include "app/console/forms/TClientBackUpLog.h"
#include "app/console/forms/TClientBackupSet_EditForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "services/localservice/BackupPlan.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TClientBackupSetFrm::TClientBackupSetFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("ClientBackupSetFrm"));
    setWindowTitle(QStringLiteral("备份计划"));
    resize(700, 420);
    auto* layout = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    pnlTools = new QWidget(this);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(pnlTools);
    tools->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), pnlTools);
        b->setObjectName(QString::fromLatin1(name));
        tools->addWidget(b);
        return b;
    };
    ActNew = button("ActNew", "新增");
    ActEdit = button("ActEdit", "修改");
    ActDelete = button("ActDelete", "删除");
    ActViewLog = button("ActViewLog", "日志查看");
    tools->addStretch();
    layout->addWidget(pnlTools);
    connect(ActNew, &QPushButton::clicked, this, [this] { ActNewExecute(); });
    connect(ActEdit, &QPushButton::clicked, this, [this] { ActEditExecute(); });
    connect(ActDelete, &QPushButton::clicked, this, [this] { ActDeleteExecute(); });
    connect(ActViewLog, &QPushButton::clicked, this, [this] { ActViewLogExecute(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
}

void TClientBackupSetFrm::FormCreate()
{
    TvqRootForm::FormCreate();
    DefineConsoleList(Plans, {{"SuiteName", ftString, 50, "帐套", 16},
                              {"BackupType", ftString, 200, "备份周期", 30},
                              {"BackupDatetime", ftString, 100, "备份时间", 25},
                              {"BackupSum", ftString, 50, "保留备份", 13}});
    LinkConsoleGrid(*Grid, Plans);
    QString app;
    ClientApplicationPath(app);
    PlanFilePath = app + (app.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + QStringLiteral("PlanData");
    LoadPlanFile();
    m_preset.clear();
}

void TClientBackupSetFrm::SetPresetSuite(const QString& name)
{
    m_preset = name;
    m_preset.remove(QStringLiteral("(置疑)"));
}

void TClientBackupSetFrm::LoadPlanFile()
{
    QByteArray bytes;
    GetServerConfig(PlanFilePath, bytes);
    try {
        m_doc = service::ListDocument::parse(bytes, QStringLiteral("PlanList"));
    } catch (const std::exception&) {
        m_doc = service::ListDocument(QStringLiteral("PlanList"));
    }
    FillPlanList(QString());
}

void TClientBackupSetFrm::FillPlanList(const QString& locate)
{
    Plans.DisableControls();
    Plans.EmptyDataSet();
    for (const service::ListItem& item : m_doc.items)
        Plans.AppendRecord({Variant(item.name), Variant(service::planWeekdaysText(item)), Variant(service::planTimesText(item)),
                            Variant(service::planKeepText(item))});
    Plans.EnableControls();
    Plans.First();
    if (!locate.isEmpty()) Plans.Locate(QStringLiteral("SuiteName"), Variant(locate));
    updateActions();
}

void TClientBackupSetFrm::updateActions()
{
    ActEdit->setEnabled(!Plans.IsEmpty());
    ActDelete->setEnabled(!Plans.IsEmpty());
}

void TClientBackupSetFrm::runEditor(int mode, const QString& suite)
{
    TClientBackupSet_EditForm editor(this);
    editor.SetPlanFile(PlanFilePath);
    if (mode == 0) {
        editor.SetSuiteList(m_suites);
        editor.SetSuite(suite);
    } else {
        editor.SetSuite(suite);
        editor.SetSuiteList(m_suites);
        editor.SetSuite(suite);
    }
    editor.SetEditMode(mode);
    if (editor.ShowModal() != mrOk || mode == 2) return;
    m_doc = editor.Document();
    FillPlanList(editor.SuiteText);
}

void TClientBackupSetFrm::ActNewExecute() { runEditor(0, m_preset); }

void TClientBackupSetFrm::ActEditExecute()
{
    if (Plans.IsEmpty()) {
        MessageBox(this, QStringLiteral("请选择备份计划"), QStringLiteral("提示"), MB_ICONINFORMATION);
        return;
    }
    runEditor(1, Plans.FieldByName(QStringLiteral("SuiteName")).AsString());
}

void TClientBackupSetFrm::GridDblClick()
{
    if (!Plans.IsEmpty()) runEditor(2, Plans.FieldByName(QStringLiteral("SuiteName")).AsString());
}

void TClientBackupSetFrm::ActDeleteExecute()
{
    if (Plans.IsEmpty()) return;
    const QString name = Plans.FieldByName(QStringLiteral("SuiteName")).AsString();
    Plans.Delete();
    if (m_doc.remove(name)) {
        QString answer;
        SaveServerConfig(m_doc.toBytes(), answer);
    }
    updateActions();
}

void TClientBackupSetFrm::ActViewLogExecute()
{
    TClientBackUpLog log(this);
    log.SetSuites(m_suites, Plans.IsEmpty() ? QString() : Plans.FieldByName(QStringLiteral("SuiteName")).AsString());
    log.ShowModal();
}

} // namespace orvia
