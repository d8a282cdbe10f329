/*
 * Holds the single registered content provider and joins it with the state of the help host.
 * ShowOnlineContent goes on only when both are there, then creates or refreshes the caller's
 * component and shows it if it reports items. The caller keeps the component pointer between
 * calls, and that pointer decides between the two.
 */
#include "modules/help/online/OnlineContent.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/transport/HelpHost.h"

#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace orvia::help {

namespace {
std::unique_ptr<IOnlineContent>& provider()
{
    static std::unique_ptr<IOnlineContent> p;
    return p;
}
} // namespace

void RegisterOnlineContentProvider(std::unique_ptr<IOnlineContent> p) { provider() = std::move(p); }

IOnlineContent* OnlineContentProvider() { return provider().get(); }

bool HelpServiceReachable()
{
    if (HelpHostOnlineState() == HelpHostState::Unknown) TestHelpHostOnline();
    return HelpHostOnlineState() == HelpHostState::Online;
}

bool OnlineContentAvailable() { return provider() && HelpServiceReachable(); }

bool ShowOnlineContent(QWidget* host, QWidget*& component, const QString& parameters)
{
    if (!host || !OnlineContentAvailable()) return false;
    if (component) provider()->RefreshData(component, parameters);
    else component = provider()->Create(host, parameters);
    if (!component) return false;
    // Added only when the layout lacks it, so repeated calls do not insert it twice.
    if (host->layout() && host->layout()->indexOf(component) < 0) host->layout()->addWidget(component);
    const bool any = provider()->GetDataResult(component) > 0;
    component->setVisible(any);
    return any;
}

QString ObjectContentParameters(int objectNo, int objectType, int fontSize, const QString& tail)
{
    // The tail is appended without a separator, so it must bring its own comma: object 12, type 3
    // and size 9 end in ",12,3,0,9" before it.
    return QStringList{GetSysCfgText(QStringLiteral("A.B.C.E菜单")), QString::number(objectNo), QString::number(objectType), QStringLiteral("0"),
                       QString::number(fontSize)}
               .join(u',') +
           tail;
}

} // namespace orvia::help
