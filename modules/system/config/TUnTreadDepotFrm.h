#pragma once
// "退回类单据仓库约束设置窗": for each return-bill kind, whether a bill made
// from its source bill keeps the source's depot (控制) or may change it.

#include "framework/forms/TvqDialog.h"

#include <vector>

class QButtonGroup;

namespace orvia::modules::system {

class TUnTreadDepotFrm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TUnTreadDepotFrm(QWidget* parent = nullptr);

    // The row of each kind, in the order of ReturnBillKinds: 0 控制, 1 不控制.
    std::vector<QButtonGroup*> Groups;
    // "确定": writes the constrained kinds; true when written.
    bool Save();
    // The text "确定" writes.
    QString Text() const;

protected:
    void FormCreate() override;
};

} // namespace orvia::modules::system
