#pragma once
// The position editor of a template ("调整位置"): the template editor with
// only its two columns, their moves and sorting; the template is saved under
// its unchanged name and description.

#include "framework/forms/query/TCondEditDialog.h"

namespace orvia {

class TCondEditDialogEx : public TCondEditDialog {
    Q_OBJECT
public:
    explicit TCondEditDialogEx(QWidget* parent = nullptr);

protected:
    QString emptyNameMessage() const override { return QStringLiteral("条件组名称不允许为空。"); }
    QString sameNameMessage() const override { return QStringLiteral("已经存在相同名称的条件组，条件组名称不允许重复。"); }
};

} // namespace orvia
