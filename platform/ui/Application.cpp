#include "platform/ui/Application.h"

#include <vector>

namespace orvia {

namespace {

std::vector<TApplicationEvents*>& liveComponents()
{
    static std::vector<TApplicationEvents*> components;
    return components;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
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
