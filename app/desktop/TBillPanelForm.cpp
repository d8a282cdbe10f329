/*
 * Limits the report panel to objects of type 1, offered by top system or as one flat list.
 */
#include "app/desktop/TBillPanelForm.h"

namespace orvia {

TBillPanelForm::TBillPanelForm(QWidget* parent) : TReportPanelForm(parent)
{
    setObjectName(QStringLiteral("BillPanelForm"));
    setCaption(QStringLiteral("我的单据"));
}

void TBillPanelForm::PreparePanel(const TMenuData& menu)
{
    if (Loaded) return;
    // The address is kept, so the caller's menu must outlive this panel.
    m_menu = &menu;
    SystemGroups = TopSystems();
    ListGroups = {{QStringLiteral("A1"), QStringLiteral("单据")}};
    Loaded = true;
    BuildPanels();
}

std::vector<TMenuEntry> TBillPanelForm::FilterObjects(const QString& groupNo)
{
    const auto bills = [](int type) { return type == 1; };
    // The list view ignores groupNo.
    return ViewMode() == ListView ? ObjectsOnce(bills) : ObjectsBelow(groupNo, bills);
}

} // namespace orvia
