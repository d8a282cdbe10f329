#pragma once
// The links of units to customer or supplier classes, one row per unit and
// class. A unit sits in one class of each dimension: appending or changing a
// link has the server drop the unit's link to another class under the same
// root, in the same save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::customers {

class TClassLinkRule : public TDescribedRule {
public:
    TClassLinkRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                   QString memberField, QString classField);
    QString GetBillNoField() override { return m_key; }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    void replace();
    QString m_member, m_class, m_key;
};

class TTAD010Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD010Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    std::unique_ptr<TRule> CreateRule() override;
};

class TTAF041Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF041Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    std::unique_ptr<TRule> CreateRule() override;
};

// The classes of external persons in their operators' trees.
class TTAD002Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD002Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VAD002"); }
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::customers
