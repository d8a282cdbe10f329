#pragma once
// The small code tables of the contracts: contract forms (TBC045), flat
// clause items (TAF083), receipt and payment conditions (TBF003), instalment
// kinds (TAF093) and the standard clauses of the classes (TBF007). Each is a
// list with its record dialog, searched by substrings of its texts, saved
// through a TContractCodeRule.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

namespace orvia {
class TGridResultSortForm;
}

namespace orvia::modules::contracts {

// A list with edits on its record and substring terms on its query panel.
class TContractCodeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    struct Field {
        const char *field, *caption, *lookup = nullptr;
        bool readOnly = false;
    };
    TContractCodeForm(const TBillFormDescriptor& descriptor, const char* caption, std::initializer_list<Field> edits,
                      std::initializer_list<Field> queries, QWidget* parent);

protected:
    void InitNewRecord() override;
    void FormShow() override;
    // The text of the current row's key, empty without one.
    QString currentKey() const;
};

class TTBC045Form : public TContractCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC045Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

class TTAF083Form : public TContractCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF083Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

// System conditions are shown but neither edited nor deleted.
class TTBF003Form : public TContractCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBF003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    bool systemRow() const;
};

class TTAF093Form : public TContractCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF093Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

// The standard clauses of the classes; shown for one major kind, only the
// clauses of that kind's classes, and a class of the kind to choose.
class TTBF007Form : public TContractCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBF007Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    void SetMajorKind(const QString& kind);
    const QString& MajorKind() const { return m_majorKind; }
    // 排序: the clauses in use of the current row's class in the order dialog (tests answer it).
    void SortClauses();
    std::function<bool(TGridResultSortForm&)> runSortDialog;

protected:
    TSqlCondition GetQueryCondition() const override;
    QString GetOrderFieldName() const override { return QStringLiteral("ListSn"); }

private:
    QString m_majorKind;
};

} // namespace orvia::modules::contracts
