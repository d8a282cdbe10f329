/*
 * Wraps the drawn picture menu as a page for another window. The constructor derives the
 * condition, product number and title from the data module and loads the menu with them; the other
 * methods steer that one widget. The data module is held by reference and must outlive the page.
 */
#include "app/desktop/TPictureMenuPage.h"

#include "app/desktop/TPictrueMenu.h"
#include "app/desktop/TPictrueMenuSetDialog.h"
#include "framework/data/datamodules/TMenuData.h"
#include "framework/data/datamodules/TvqDM.h"

namespace orvia {

TPictureMenuPage::TPictureMenuPage(QWidget* parent, TvqDM& dm) : m_dm(dm), m_menu(new TPictrueMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("PictrueMenu"));
    m_menu->LineVisible = true;
    m_systems = TMenuData::SystemCondition(dm, QStringLiteral("SysNo"));
    // Takes the first number without its quotes: "'12','15'" gives 12, and an empty list gives an
    // empty product number.
    m_product = QString(dm.ProductNoList).remove(u'\'').section(u',', 0, 0).trimmed();
    m_title = dm.MenuProductName.isEmpty() ? QStringLiteral("系统菜单") : dm.MenuProductName;
    // The page's own OnNodeChange is tested at each call, so the owner may set it after
    // construction.
    m_menu->OnNodeChange = [this](const QString& nodeNo, const QString&) {
        if (OnNodeChange) OnNodeChange(nodeNo);
    };
    m_menu->SetSource(&dm.DBConn, m_systems, m_product, m_title);
}

QWidget* TPictureMenuPage::Widget() { return m_menu; }

void TPictureMenuPage::Reload() { m_menu->Reload(); }

bool TPictureMenuPage::HasNodes() const { return m_menu->HasNodes(); }

void TPictureMenuPage::ShowNode(const QString& nodeNo)
{
    // A number that has no page, such as one gone after a reload, leads to the top page.
    m_menu->ShowNode(m_menu->Data().Page(nodeNo) ? nodeNo : TPictureMenuData::RootPage);
}

QString TPictureMenuPage::CurrentNode() const { return m_menu->GetCurrentNodeNo(); }

bool TPictureMenuPage::Adjust(QWidget* owner)
{
    TPictrueMenuSetDialog dialog(*m_menu, &m_dm.DBConn, m_systems, m_product, m_title, 1, owner);
    dialog.setDataModule(&m_dm);
    if (dialog.ShowModal() != mrOk) return false;
    // Read before the reload, so that the page last shown in the dialog can be shown again
    // afterwards.
    const QString shown = dialog.Menu ? dialog.Menu->GetCurrentNodeNo() : CurrentNode();
    m_menu->Reload();
    ShowNode(shown);
    return true;
}

void TPictureMenuPage::Register()
{
    modules::system::SetPictureMenuPageFactory(
        [](QWidget* parent, TvqDM& dm) -> std::unique_ptr<modules::system::IPictureMenuPage> {
            return std::make_unique<TPictureMenuPage>(parent, dm);
        });
}

} // namespace orvia
