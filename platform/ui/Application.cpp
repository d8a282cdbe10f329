#include "platform/ui/Application.h"

#include <QEvent>
#include <QWidget>

#include <vector>

namespace orvia {

namespace {

std::vector<TApplicationEvents*>& liveComponents()
{
    static std::vector<TApplicationEvents*> components;
    return components;
}

// A widget made while its parent's updates were off takes them off too, and
// keeps them off when it is, or later becomes, a window of its own: Qt turns
// them back on only for the parent's children inside the same window. A
// stacked layout turns its panel's updates off while it brings a page forward,
// so a dialog or box that the page makes as it shows (a query window run a
// moment later from its timer, a notice) would be mapped by the window
// manager and never painted. A window shows with its updates on unless it
// turned them off itself.
void paintableWindow(QWidget& w)
{
    if (w.isWindow() && !w.updatesEnabled() && !w.testAttribute(Qt::WA_ForceUpdatesDisabled)) w.setUpdatesEnabled(true);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && receiver->isWidgetType())
        paintableWindow(*static_cast<QWidget*>(receiver));
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (!TApplicationEvents::handle(error))
            throw;
    }
    return false;
}

TApplicationEvents::TApplicationEvents(QObject* parent) : QObject(parent)
{
    liveComponents().push_back(this);
}

TApplicationEvents::~TApplicationEvents()
{
    std::erase(liveComponents(), this);
}

TApplicationEvents* TApplicationEvents::current()
{
    auto& components = liveComponents();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if ((*it)->OnException)
            return *it;
    }
    return nullptr;
}

bool TApplicationEvents::handle(const std::exception& error)
{
    TApplicationEvents* component = current();
    if (component == nullptr)
        return false;
    // A handler copy: the handler may close the window that owns the component.
    const auto handler = component->OnException;
    handler(error);
    return true;
}

} // namespace orvia
