/*
 * Keeps a bar with one button per listed module and shows a button only while its module is
 * minimised. AddModule ties the two together through handlers: a mode change hides the button,
 * minimising shows it again, and a click on it restores the module and restacks the visible ones.
 * A button's width and visibility change together, with width 0 meaning out of the bar. The
 * controller owns the buttons but not the modules, so Clear cuts the handlers before it deletes
 * the buttons.
 */
#include "framework/controls/TPanelModuleContrl.h"

#include "framework/controls/TPanelButton.h"
#include "framework/controls/TPanelModule.h"

#include <QHBoxLayout>

#include <algorithm>

namespace orvia {

TPanelModuleContrl::TPanelModuleContrl(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelModuleContrl"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedHeight(BarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_left = new QWidget(this);
    m_right = new QWidget(this);
    // The buttons are children of this middle widget but are in no layout, so layoutButtons alone
    // decides where they stand; the two side widgets serve as margins.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientPanel"));
    m_left->setFixedWidth(0);
    m_right->setFixedWidth(0);
    layout->addWidget(m_left);
    layout->addWidget(m_client, 1);
    layout->addWidget(m_right);
}

TPanelModuleContrl::~TPanelModuleContrl() { Clear(); }

void TPanelModuleContrl::AddModule(TPanelModule* module)
{
    if (!module || m_modules.contains(module)) return;
    m_modules << module;
    module->OnMinimize = [this](TPanelModule* m) { ModuleMinimized(m); };
    module->OnViewModeChange = [this](TPanelModule* m) { ModuleViewModeChanged(m); };
    auto* button = new TPanelButton(m_client);
    button->OnClick = [this](TPanelButton* b) { ButtonClick(b); };
    button->move(10000, 0);
    // BindModule sets its own OnTitleChange, so it has to run before the handler below, which
    // replaces it and also keeps the bar in order.
    button->BindModule(module);
    module->OnTitleChange = [this, button](TPanelModule* m) {
        // SetCaption widens the button to its text even when it is hidden, so the state is read
        // first and a hidden button goes back to width 0.
        const bool shown = !button->isHidden();
        button->SetCaption(m->Title());
        setButtonWidth(button, shown ? button->NaturalWidth() : 0);
        layoutButtons();
    };
    // A module already in view counts as shown whole, without the write's effects.
    if (module->ViewMode() == TViewMode::ViNone && !module->isHidden()) module->m_viewMode = TViewMode::ViMax;
    m_buttons << button;
    // A module that is already minimised when it is added gets its button in the bar at once.
    setButtonWidth(button, module->ViewMode() == TViewMode::ViMin ? button->NaturalWidth() : 0);
    layoutButtons();
}

// The handlers capture the controller and the button, so a module that outlives them must not keep
// them.
void TPanelModuleContrl::unbind(TPanelModule* module)
{
    module->OnMinimize = nullptr;
    module->OnViewModeChange = nullptr;
    module->OnTitleChange = nullptr;
}

void TPanelModuleContrl::Clear()
{
    // The modules may be gone already: the page frees them before it clears.
    for (TPanelButton* b : std::as_const(m_buttons)) {
        // Module() is null once the module has been freed, and then there is nothing to unbind.
        if (TPanelModule* m = b->Module()) unbind(m);
        delete b;
    }
    m_buttons.clear();
    m_modules.clear();
}

QList<TPanelModule*> TPanelModuleContrl::ModuleList() const
{
    QList<TPanelModule*> out;
    for (const QPointer<TPanelModule>& m : m_modules)
        if (m) out << m.data();
    return out;
}

TPanelButton* TPanelModuleContrl::ButtonOf(const TPanelModule* module) const
{
    for (TPanelButton* b : m_buttons)
        if (b->Module() == module) return b;
    return nullptr;
}

QList<TPanelButton*> TPanelModuleContrl::ShownButtons() const
{
    QList<TPanelButton*> out;
    // isVisibleTo asks only up to m_client, so the answer is the same while the page itself is not
    // on screen.
    for (TPanelButton* b : m_buttons)
        if (b->isVisibleTo(m_client) && b->width() > 0) out << b;
    std::sort(out.begin(), out.end(), [](const TPanelButton* a, const TPanelButton* b) { return a->x() < b->x(); });
    return out;
}

int TPanelModuleContrl::LeftMargin() const { return m_left->width(); }
void TPanelModuleContrl::SetLeftMargin(int width) { m_left->setFixedWidth(width); }
int TPanelModuleContrl::RightMargin() const { return m_right->width(); }
void TPanelModuleContrl::SetRightMargin(int width) { m_right->setFixedWidth(width); }

void TPanelModuleContrl::ModuleMinimized(TPanelModule* module)
{
    if (TPanelButton* b = ButtonOf(module)) setButtonWidth(b, b->NaturalWidth());
    layoutButtons();
    if (OnVisChange) OnVisChange(module);
}

// Runs for every mode write. When the mode is ViMin, ModuleMinimized follows and gives the button
// its width back.
void TPanelModuleContrl::ModuleViewModeChanged(TPanelModule* module)
{
    if (TPanelButton* b = ButtonOf(module)) setButtonWidth(b, 0);
    layoutButtons();
    if (OnVisChange) OnVisChange(module);
}

void TPanelModuleContrl::ButtonClick(TPanelButton* button)
{
    setButtonWidth(button, 0);
    TPanelModule* module = button->Module();
    if (!module) return;
    // The module has to be shown before the stacking below, which skips hidden modules.
    module->SetViewMode(TViewMode::ViMax);
    // The visible modules stand one under the other from the highest listed one.
    const QList<TPanelModule*> modules = ModuleList();
    int top = 10000;
    // Hidden modules count here too. With modules at y 10, 220 and 430, the first one hidden and
    // the second 200 high, the second moves to 10 and the third to 210.
    for (TPanelModule* m : modules) top = std::min(top, m->y());
    for (TPanelModule* m : modules)
        if (!m->isHidden()) {
            m->move(m->x(), top);
            top += m->height();
        }
    layoutButtons();
    if (OnVisChange) OnVisChange(module);
}

void TPanelModuleContrl::setButtonWidth(TPanelButton* button, int width)
{
    button->resize(width, TPanelButton::ButtonHeight);
    button->setVisible(width > 0);
}

// Packs the shown buttons in the order their modules were added, not the order of minimising:
// widths of 98 and 80 give x = 0 and 98.
void TPanelModuleContrl::layoutButtons()
{
    int left = 0;
    for (TPanelButton* b : std::as_const(m_buttons))
        if (b->width() > 0 && !b->isHidden()) {
            b->move(left, 0);
            left += b->width();
        }
}

} // namespace orvia
