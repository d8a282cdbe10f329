#pragma once
// "添加/删除操作": the operations of one object an operator is granted and
// those the object offers that he is not.

#include "modules/system/rights/TGrantListsForm.h"

namespace orvia::modules::system {

class TAddHandleForm : public TGrantListsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAddHandleForm(QWidget* parent = nullptr);

    int aLoginID = 0;
    int aObjectNo = 0;

    void Init(int loginId, int objectNo);

protected:
    void OpenLists() override;
    QString KeyField() const override { return QStringLiteral("HandleNo"); }
    // A removed operation takes its restriction with it.
    void Grant(const QStringList& keys) override;
    void Revoke(const QStringList& keys) override;
};

} // namespace orvia::modules::system
