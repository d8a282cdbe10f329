#include "modules/system/config/TObjectFunFrm.h"

#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/TControlTypeDlg.h"
#include "platform/db/Field.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

TObjectFunFrm::TObjectFunFrm(QWidget* parent) : TvqDialog(parent)
{
    OnReLogin = [this] { RunMainWindowReLogin(*this); };
    setObjectName(QStringLiteral("ObjectFunFrm"));
    setCaption(QStringLiteral("功能启用"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    cbShowOption = new QComboBox(ClientArea());
    cbShowOption->setObjectName(QStringLiteral("cbShowOption"));
    cbShowOption->addItems({QStringLiteral("显示全部功能"), QStringLiteral("只显示启用功能"), QStringLiteral("只显示停用功能")});
    auto* top = new QHBoxLayout;
    top->addWidget(cbShowOption);
    top->addStretch(1);
    layout->addLayout(top);
    gridFunction = new TDBGrid(ClientArea());
    gridFunction->setObjectName(QStringLiteral("gridFunction"));
    gridFunction->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(gridFunction, 1);
    memDescr = new QTextEdit(ClientArea());
    memDescr->setObjectName(QStringLiteral("memDescr"));
    memDescr->setReadOnly(true);
    memDescr->setFixedHeight(80);
    layout->addWidget(memDescr);
    btnCancel()->hide();
    btnExit = AddButton(QStringLiteral("btnExit"), QStringLiteral("退出"));
    btnControlType = AddButton(QStringLiteral("btnControlType"), QStringLiteral("控制方式"));
    btnStop = AddButton(QStringLiteral("btnStop"), QStringLiteral("停用"));
    btnStart = AddButton(QStringLiteral("btnStart"), QStringLiteral("启用"));
    connect(btnStart, &QPushButton::clicked, this, [this] { StartStop(true); });
    connect(btnStop, &QPushButton::clicked, this, [this] { StartStop(false); });
    connect(btnControlType, &QPushButton::clicked, this, [this] { SetControlType(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    connect(cbShowOption, &QComboBox::currentIndexChanged, this, [this] {
        m_functions.SetFiltered(false);
        m_functions.SetFiltered(true);
        UpdateButtons();
    });
    m_filter = m_functions.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        const int option = cbShowOption->currentIndex();
        const int state = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger();
        accept = option == 0 || (option == 1 && state == 1) || (option == 2 && state != 1);
    });
    m_scroll = m_functions.AfterScroll.connect([this](TDataSet& ds) {
        UpdateButtons();
        if (ds.IsEmpty())
            memDescr->clear();
        else
            memDescr->setPlainText(text(ds, "FunctionName") + QStringLiteral("配置说明:\n    ") + text(ds, "FunctionDescr"));
    });
    Initialize();
}

bool TObjectFunFrm::admin() const { return DataModule() && DataModule()->LoginInfo.LoginID == 1; }

void TObjectFunFrm::LoadFunctions(int objectNo)
{
    m_object = objectNo;
    reopen();
}

void TObjectFunFrm::reopen()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString key = m_functions.Active() && !m_functions.IsEmpty() ? text(m_functions, "FunctionNo") : QString();
    m_functions.Close();
    m_functions.SetConnection(&dm->DBConn);
    // Configurable functions other than system functions; of one object: its
    // own ones and those offered on it.
    QString objectCondition;
    if (m_object != 0)
        objectCondition = QStringLiteral(" AND ((F.FunctionType = '1' AND F.ObjectNo = %1) OR F.FunctionNo IN "
                                         "(SELECT L.FunctionNo FROM TAS149 L WHERE L.ObjectNo = %1))")
                              .arg(m_object);
    m_functions.SetCommandText(
        QStringLiteral("SELECT F.FunctionNo, F.FunctionName, F.FunctionDescr, ISNULL(F.UserIfStart, 0) AS StopUseState, "
                       "CASE WHEN ISNULL(F.UserIfStart, 0) = 1 THEN '启用' ELSE '停用' END AS StopState, "
                       "F.ContlTypeProjList, ISNULL(F.StartType, 0) AS StartType, "
                       "(SELECT MIN(V.ObjectName) FROM VAS030_01 V WHERE V.ObjectNo = F.ObjectNo) AS objectName "
                       "FROM TAS115 F WHERE F.OutStartState = 1 AND ISNULL(F.IfUserCfg, 0) = 1 "
                       "AND ISNULL(F.AdmissCfgFunctionMark, 1) > 0 AND ISNULL(F.FunctionType, '0') <> '0'%1 "
                       "ORDER BY F.ListSn, F.FunctionNo")
            .arg(objectCondition));
    m_functions.Open();
    gridFunction->SetDataSet(&m_functions);
    const struct {
        const char* field;
        const char* title;
        int width;
    } shown[] = {{"objectName", "对象名称", 140}, {"FunctionName", "功能", 260}, {"StopState", "启用状态", 80}};
    for (int i = 0; i < gridFunction->Columns().Count(); ++i) {
        TColumn& c = gridFunction->Columns()[i];
        c.SetVisible(false);
        for (const auto& s : shown)
            if (c.FieldName() == QString::fromLatin1(s.field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(s.title));
                c.SetWidth(s.width);
            }
    }
    m_functions.SetFiltered(true);
    if (!key.isEmpty()) m_functions.Locate(QStringLiteral("FunctionNo"), Variant(key));
    UpdateButtons();
}

void TObjectFunFrm::UpdateButtons()
{
    for (QPushButton* b : {btnStart, btnStop, btnControlType}) b->hide();
    if (!admin() || !m_functions.Active() || m_functions.IsEmpty()) return;
    const bool started = m_functions.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 1;
    (started ? btnStop : btnStart)->show();
    btnControlType->setVisible(started && !text(m_functions, "ContlTypeProjList").isEmpty());
}

void TObjectFunFrm::StartStop(bool start)
{
    TvqDM* dm = DataModule();
    if (!dm || !admin() || m_functions.IsEmpty()) return;
    const QString question = start ? QStringLiteral("您确定要启用已选功能吗？") : QStringLiteral("您确定要停用已选功能吗？");
    if (MessageBox(this, question, captionHint(), MB_YESNO) != IDYES) return;
    try {
        const QString refusal = SetFunctionUserStart(dm->DBConn, text(m_functions, "FunctionNo"), start);
        if (!refusal.isEmpty()) {
            MessageBox(this, refusal, GetPhrase(7008), MB_OK);
            return;
        }
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    m_changed = true;
    SaveControlData(QStringLiteral("1"), dm->ProductNoList);
    reopen();
}

void TObjectFunFrm::SetControlType()
{
    TvqDM* dm = DataModule();
    if (!dm || !admin() || m_functions.IsEmpty()) return;
    TControlTypeDlg dlg(this);
    dlg.setDataModule(dm);
    if (!dlg.ShowForFunction(text(m_functions, "FunctionNo"))) return;
    m_changed = true;
    reopen();
}

void TObjectFunFrm::FormCloseQuery(bool& canClose)
{
    if (!m_changed) return;
    if (MessageBox(this, QStringLiteral("退出将重新登录系统。\n\r是否退出？"), captionHint(), MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        canClose = false;
        return;
    }
    if (OnReLogin) OnReLogin();
}

} // namespace orvia::modules::system
