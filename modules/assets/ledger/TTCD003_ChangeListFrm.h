#pragma once
// "资产变动记录": the change bills that touched the units given, a tab per
// kind of change (原值调整, 累计折旧调整, 资产处置, 折旧参数调整), each row
// with its bill, unit, what it changed and its change day, in day order.

#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <memory>
#include <vector>

class QTabWidget;

namespace orvia {
class TADODataSet;
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_ChangeListFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_ChangeListFrm(QWidget* parent = nullptr);
    ~TTCD003_ChangeListFrm() override;

    // Reads the records of the units; true when any kind has rows.
    bool LoadRecords(const QStringList& sysNos);
    QTabWidget* tbcNavigation = nullptr;
    // The rows of a tab, in the tabs' order.
    TADODataSet& Records(int tab) const;

private:
    struct Tab;
    std::vector<std::unique_ptr<Tab>> m_tabs;
};

} // namespace orvia::modules::assets
