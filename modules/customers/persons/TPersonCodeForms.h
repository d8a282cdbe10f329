#pragma once
// The code tables of the persons of external units: "职务编码设置" (duties),
// "客户人员角色编码设置" (one shared tree of roles) and "外部人员分类编码表"
// (each operator's own tree of the persons he looks after, whose root, his
// own name, is made once when he first opens it, also from two windows).

#include "modules/customers/common/TCustomerTreeForm.h"

namespace orvia::modules::customers {

class TTAD009Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD009Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("DutyNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAD009")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
};

class TTAD008Form : public TCustomerTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD008Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    // Roles are never stopped: the tree reads them all as in use.
    QString GetTreeSQL() const override { return QStringLiteral("SELECT TAD008.*, 1 AS StopUseState FROM TAD008"); }
};

class TTAD001Form : public TCustomerTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The operator's root: made when he has none (one statement under the unique index).
    static void EnsureOperatorRoot(TADOConnection& connection, const QString& empNo);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetTreeSQL() const override;
    QString GetDefaultCondition() const override;
    void FormCreate() override;
    void InitNewRecord() override;
};

} // namespace orvia::modules::customers
