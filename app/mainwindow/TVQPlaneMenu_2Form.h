#pragma once
// The page "系统菜单" beside the menu tree: the objects of the system chosen
// in the tree, one block per sub-system, each object a button that runs its
// menu action. It stands in for the full module page of the desktop views
// until those exist.

#include "app/menus/TMenuData.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace orvia {

class TVQPlaneMenu_2Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQPlaneMenu_2Form(QWidget* parent = nullptr);

    // The visible menu action of an object, or none.
    std::function<QAction*(int objectNo)> ActionOf;
    // Shows the system's objects ("0": every top system) from the arranged tree.
    void ShowSystem(const QString& sysNo, const std::vector<TMenuNode>& tree);
    QString CurrNavSysNo() const { return m_sysNo; }
    int EntryCount() const { return m_entries; }

protected:
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }

private:
    QWidget* m_page;
    QVBoxLayout* m_blocks;
    QString m_sysNo = QStringLiteral("0");
    int m_entries = 0;
};

} // namespace orvia
