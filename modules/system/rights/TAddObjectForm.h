#pragma once
// "添加/删除对象": the objects an operator is granted (alone or with
// operations) and those he is not, of one object type or of all.

#include "modules/system/rights/TGrantListsForm.h"

class QComboBox;

namespace orvia::modules::system {

class TAddObjectForm : public TGrantListsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAddObjectForm(QWidget* parent = nullptr);

    int aLoginID = 0;
    int aObjectType = 0; // 0: every type
    QComboBox* CmbObjectType = nullptr;

    void Init(int objectType, int loginId);

protected:
    void OpenLists() override;
    QString KeyField() const override { return QStringLiteral("ObjectNo"); }
    // A granted object is a row of its own; a removed one takes every right
    // of the operator on it, with their restrictions.
    void Grant(const QStringList& keys) override;
    void Revoke(const QStringList& keys) override;
};

} // namespace orvia::modules::system
