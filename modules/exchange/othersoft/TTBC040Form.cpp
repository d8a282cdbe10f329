#include "modules/exchange/othersoft/TTBC040Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/exchange/othersoft/ImportFromSoftKinds.h"
#include "modules/exchange/othersoft/TVQImportFromOtherSoftFrm.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::exchange {

namespace {

// The actions each window is opened by, named after their codes.
QString actionName(const ImportFromSoftKind& k)
{
    // "TBC028_1" is opened by ActImportTBC028_2 (its window is the second requisition window).
    const QString code = QString::fromLatin1(k.code);
    return QStringLiteral("ActImport") + (code == u"TBC028_1" ? QStringLiteral("TBC028_2") : code);
}

} // namespace

TTBC040Form::TTBC040Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TBC040Form"));
    setDataModule(TvqDM::Instance());
    setCaption(QStringLiteral("进销存接口"));
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(tools);

    Actions = new TActionList(this, QStringLiteral("ActionList"));
    ActionImport = Actions->addAction(QStringLiteral("ActionImport"), QStringLiteral("接口"));
    ActionQuery = Actions->addAction(QStringLiteral("ActionQuery"), QStringLiteral("查询"));
    ActionOK = Actions->addAction(QStringLiteral("ActionOK"), QStringLiteral("确定"));
    ActionCancel = Actions->addAction(QStringLiteral("ActionCancel"), QStringLiteral("取消"));
    ActImportBase = Actions->addAction(QStringLiteral("ActImportBase"), QStringLiteral("同步基础数据"));
    ActionColVisible = Actions->addAction(QStringLiteral("ActionColVisible"), QStringLiteral("列表字段"));
    Actcon = Actions->addAction(QStringLiteral("Actcon"), QStringLiteral("连接"));
    ActHideQueryPan = Actions->addAction(QStringLiteral("ActHideQueryPan"), QStringLiteral("隐藏条件"));
    ActDBConnType = Actions->addAction(QStringLiteral("ActDBConnType"), QStringLiteral("数据库类型"));
    // "接口" opens the purchase window; its drop-down every window.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const ImportFromSoftKind& k : ImportFromSoftKinds()) {
        TAction* a = Actions->addAction(actionName(k), QString::fromUtf8(k.actionCaption));
        const QString code = QString::fromLatin1(k.code);
        a->OnExecute = [this, code](TAction*) { ShowImportWindow(code); };
        ActImportList << a;
        menu->addAction(QString::fromUtf8(k.menuCaption), a, [a] { a->Execute(); });
    }
    ActionImport->OnExecute = [this](TAction*) { ShowImportWindow(QStringLiteral("TBC001")); };
    ActionImport->setMenu(menu);
    tools->addAction(ActionImport);
    if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(ActionImport))) button->setPopupMode(QToolButton::MenuButtonPopup);
    for (TAction* a : {ActionQuery, ActionOK, ActionCancel}) tools->addAction(a);
    // OK and cancel while the embedded window lists bills.
    const auto listed = [this](TAction* a) {
        a->setEnabled(m_window && m_window->ImportMDataSet.Active() && !m_window->ImportMDataSet.IsEmpty());
    };
    ActionOK->OnUpdate = listed;
    ActionCancel->OnUpdate = listed;
    Actcon->OnExecute = [this](TAction*) {
        if (m_window) m_window->ActConnectExecute();
    };

    ImportPanel = new QWidget(this);
    ImportPanel->setObjectName(QStringLiteral("ImportPanel"));
    auto* panel = new QVBoxLayout(ImportPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImportPanel, 1);
}

TTBC040Form::~TTBC040Form() { delete m_window.data(); }

TVQImportFromOtherSoftFrm* TTBC040Form::ImportWindow() const { return m_window.data(); }

void TTBC040Form::FormShow()
{
    TvqRootForm::FormShow();
    if (!m_firstShow) return;
    m_firstShow = false;
    ShowImportWindow(QStringLiteral("TBC001"));
}

void TTBC040Form::ShowImportWindow(const QString& code)
{
    const ImportFromSoftKind* kind = FindImportFromSoftKind(code);
    if (!kind) return;
    delete m_window.data();
    auto* window = new TVQImportFromOtherSoftFrm(*kind, ImportPanel);
    window->setWindowFlags(Qt::Widget);
    ImportPanel->layout()->addWidget(window);
    window->show();
    m_window = window;
    BindImportActions();
}

void TTBC040Form::BindImportActions()
{
    const std::pair<TAction*, TAction* TVQImportFromOtherSoftFrm::*> bound[] = {
        {ActionQuery, &TVQImportFromOtherSoftFrm::ActionQuery},         {ActionOK, &TVQImportFromOtherSoftFrm::ActionOK},
        {ActionCancel, &TVQImportFromOtherSoftFrm::ActionCancel},       {ActionColVisible, &TVQImportFromOtherSoftFrm::ActionColVisible},
        {ActImportBase, &TVQImportFromOtherSoftFrm::ActImportBase},     {ActHideQueryPan, &TVQImportFromOtherSoftFrm::ActHideQueryPan}};
    for (const auto& [own, member] : bound) {
        QPointer<TVQImportFromOtherSoftFrm> window = m_window;
        TAction* TVQImportFromOtherSoftFrm::*theirs = member;
        own->OnExecute = [window, theirs](TAction*) {
            if (window) (window->*theirs)->Execute();
        };
    }
}

} // namespace orvia::modules::exchange
