#pragma once
// The picture menu as the start/stop window shows it on its page
// "图形菜单调整": the drawn menu of the product at a system, and its layout
// dialog. The menu itself belongs to the desktop of the program, which hands
// the window a page through the factory set here.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace orvia {
class TvqDM;
}

namespace orvia::modules::system {

class IPictureMenuPage {
public:
    virtual ~IPictureMenuPage() = default;
    virtual QWidget* Widget() = 0;
    virtual void Reload() = 0;
    virtual bool HasNodes() const = 0;
    // The page of the node; a node that is no page shows the top page "0".
    virtual void ShowNode(const QString& nodeNo) = 0;
    virtual QString CurrentNode() const = 0;
    // The layout dialog for the shown page, modally; after OK the menu is read
    // again at the dialog's page. True after OK.
    virtual bool Adjust(QWidget* owner) = 0;
    // The shown page changed (its node number).
    std::function<void(const QString& nodeNo)> OnNodeChange;
};

using PictureMenuPageFactory = std::function<std::unique_ptr<IPictureMenuPage>(QWidget* parent, TvqDM& dm)>;

void SetPictureMenuPageFactory(PictureMenuPageFactory factory);
// nullptr when the program set no factory.
std::unique_ptr<IPictureMenuPage> CreatePictureMenuPage(QWidget* parent, TvqDM& dm);

} // namespace orvia::modules::system
