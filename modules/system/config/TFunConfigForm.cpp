#include "modules/system/config/TFunConfigForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "modules/system/config/TObjectFunFrm.h"
#include "modules/system/config/TSetObjUseDlgEx.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// A dialog shown as a page of this window: no frame, no buttons of its own.
void embed(TvqDialog& page, QStackedWidget& stack)
{
    page.setParent(&stack);
    page.setWindowFlags(Qt::Widget);
    page.PanelTitle()->hide();
    stack.addWidget(&page);
}

void markTitle(QCheckBox& box, bool selected)
{
    box.setChecked(selected);
    QPalette p = box.palette();
    p.setColor(QPalette::WindowText, selected ? QColor(Qt::red) : box.parentWidget()->palette().color(QPalette::WindowText));
    box.setPalette(p);
}

} // namespace

TFunConfigForm::TFunConfigForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("FunConfigForm"));
    setCaption(QStringLiteral("系统与功能配置"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    cbSystem = new QCheckBox(QStringLiteral("系统与系统功能配置"), ClientArea());
    cbSystem->setObjectName(QStringLiteral("cbSystem"));
    cbFunction = new QCheckBox(QStringLiteral("对象功能配置"), ClientArea());
    cbFunction->setObjectName(QStringLiteral("cbFunction"));
    btnExit = new QPushButton(QStringLiteral("退出"), ClientArea());
    btnExit->setObjectName(QStringLiteral("btnExit"));
    top->addWidget(cbSystem);
    top->addWidget(cbFunction);
    top->addStretch(1);
    top->addWidget(btnExit);
    layout->addLayout(top);
    m_stack = new QStackedWidget(ClientArea());
    m_stack->setObjectName(QStringLiteral("PageStack"));
    layout->addWidget(m_stack, 1);
    // The ticks are page tabs: a click selects the page and never unticks it.
    connect(cbSystem, &QCheckBox::clicked, this, [this] { SelectPage(SystemPage); });
    connect(cbFunction, &QCheckBox::clicked, this, [this] { SelectPage(FunctionPage); });
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
}

TFunConfigForm::~TFunConfigForm() = default;

void TFunConfigForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    m_system = new TSetObjUseDlgEx(m_stack);
    m_system->setDataModule(DataModule());
    m_system->Permission = Permission;
    embed(*m_system, *m_stack);
    m_system->BtnClose->hide();
    m_system->PrepareView();
    m_system->ShowSystemPageOnly();

    m_functions = new TObjectFunFrm(m_stack);
    m_functions->setDataModule(DataModule());
    m_functions->Permission = Permission;
    embed(*m_functions, *m_stack);
    m_functions->btnExit->hide();
    m_functions->LoadFunctions(0);

    cbSystem->setText(systemCaption());
    cbSystem->setVisible(systemTitleShown());
    cbFunction->setVisible(functionTitleShown());
}

bool TFunConfigForm::systemTitleShown() const { return m_system && !m_system->List().IsEmpty(); }

bool TFunConfigForm::functionTitleShown() const
{
    return m_functions && m_functions->Functions().Active() && !m_functions->Functions().IsEmpty();
}

QString TFunConfigForm::systemCaption() const
{
    switch (m_system ? m_system->GetContentKind() : 0) {
    case 1: return QStringLiteral("系统配置");
    case 2: return QStringLiteral("功能配置");
    default: return QStringLiteral("系统与系统功能配置");
    }
}

void TFunConfigForm::ShowPage(int page)
{
    Initialize();
    if (page == SystemPage && !systemTitleShown())
        page = functionTitleShown() ? FunctionPage : NoPage;
    else if (page == FunctionPage && !functionTitleShown())
        page = systemTitleShown() ? SystemPage : NoPage;
    else if (page != SystemPage && page != FunctionPage)
        page = NoPage;
    m_wanted = page;
    cbSystem->hide();
    cbFunction->hide();
    SelectPage(page);
}

void TFunConfigForm::SetCustomObjectNo(const QString& text)
{
    TvqStandardForm::SetCustomObjectNo(text);
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (ok) ShowPage(page);
}

void TFunConfigForm::SelectPage(int page)
{
    m_page = page;
    markTitle(*cbSystem, page == SystemPage);
    markTitle(*cbFunction, page == FunctionPage);
    m_stack->setVisible(page != NoPage);
    if (page == SystemPage) m_stack->setCurrentWidget(m_system);
    if (page == FunctionPage) m_stack->setCurrentWidget(m_functions);
}

void TFunConfigForm::FormShow()
{
    TvqStandardForm::FormShow();
    OperateBar()->hide();
    if (!FirstShow()) return;
    if (m_wanted >= 0)
        SelectPage(m_wanted);
    else
        SelectPage(systemTitleShown() ? SystemPage : functionTitleShown() ? FunctionPage : NoPage);
}

bool TFunConfigForm::NeedsNewLogin() const
{
    return (m_system && m_system->SysChanged) || (m_functions && m_functions->NeedsNewLogin());
}

bool TFunConfigForm::Leave()
{
    if (m_reLoginRun || !NeedsNewLogin()) return true;
    return ConfirmLeavingForNewLogin(*this, [this] {
        m_reLoginRun = true;
        RunMainWindowReLogin(*this);
    });
}

void TFunConfigForm::FormCloseQuery(bool& canClose)
{
    TvqStandardForm::FormCloseQuery(canClose);
    if (canClose) canClose = Leave();
}

} // namespace orvia::modules::system
