#pragma once
// The maker's online help content (teaching videos per system, extra help per
// object) comes through a component of its own, behind this interface. No
// component is part of this program: without a provider registered, or while
// the help host does not answer (probed once, on its own socket), the help
// windows keep their video pages and online panels hidden. The data server's
// connection is never touched by any of it.

#include <QString>

#include <memory>

class QWidget;

namespace orvia::help {

class IOnlineContent {
public:
    virtual ~IOnlineContent() = default;
    // The component in `host` for the parameters (comma text); null when it cannot start.
    virtual QWidget* Create(QWidget* host, const QString& parameters) = 0;
    // The number of content items it has for its parameters.
    virtual int GetDataResult(QWidget* component) = 0;
    virtual void RefreshData(QWidget* component, const QString& parameters) = 0;
    virtual int GetKJHeight(QWidget* component) = 0;
};

void RegisterOnlineContentProvider(std::unique_ptr<IOnlineContent> provider);
IOnlineContent* OnlineContentProvider();
// Whether the help host answers (asked once per run) and a provider is there.
bool OnlineContentAvailable();
// Whether the help host answers; asked once per run.
bool HelpServiceReachable();

// The content for the parameters in `host`: the component made there on
// first use (else refreshed with them); true when it has items to show. The
// component stays null while no content is available.
bool ShowOnlineContent(QWidget* host, QWidget*& component, const QString& parameters);
// The parameters of an object's content: the menu configuration text, the
// object and its type, the host window, the font size, then `tail`.
QString ObjectContentParameters(int objectNo, int objectType, int fontSize, const QString& tail);

} // namespace orvia::help
