#pragma once
// The picture menu on the start/stop window's page "图形菜单调整": the
// desktop's drawn menu of the product and its layout dialog.

#include "modules/system/config/PictureMenuPage.h"

namespace orvia {

class TPictrueMenu;

class TPictureMenuPage : public modules::system::IPictureMenuPage {
public:
    TPictureMenuPage(QWidget* parent, TvqDM& dm);

    QWidget* Widget() override;
    void Reload() override;
    bool HasNodes() const override;
    void ShowNode(const QString& nodeNo) override;
    QString CurrentNode() const override;
    bool Adjust(QWidget* owner) override;

    // Hands the start/stop window its picture menu pages.
    static void Register();

private:
    TvqDM& m_dm;
    TPictrueMenu* m_menu;
    QString m_systems, m_product, m_title;
};

} // namespace orvia
