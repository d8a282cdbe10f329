#pragma once
// The links of units to customer or supplier classes, one row per unit and
// class. A unit sits in one class of each dimension: appending or changing a
// link has the server drop the unit's link to another class under the same
// root, in the same save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TvqLookUpComboBox2;
}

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

// The form of one link table: the member and its class on the edit panel,
// the same two as the query's condition, the class name alone in the list.
class TClassLinkForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    struct Columns {
        const char *member, *cls, *memberCaption, *classCaption, *memberChoices, *className;
    };
    TClassLinkForm(const TBillFormDescriptor& descriptor, const Columns& columns, QWidget* parent = nullptr);

    // The condition panel's member and class (empty: all).
    TvqLookUpComboBox2 *MemberCombox = nullptr, *ClassCombox = nullptr;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    QString GetViewName() override { return Descriptor().Result.TableName; }
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    Columns m_columns;
};

class TTAD010Form : public TClassLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD010Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

class TTAF041Form : public TClassLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF041Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

// The classes of external persons in their operators' trees.
class TTAD002Form : public TClassLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD002Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::customers
