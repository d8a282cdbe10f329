#pragma once
// The aggregate columns of a standard report: an object per numeric or
// status column that knows how a group's value is formed from the rows and
// groups below it. A report form declares them by column name; the report
// data binds them at every build and stores their values in the group tree.
// The class names are those saved reports carry ("ClassType").
//
// Money adds up exactly: sums go through the currency type (four decimals),
// integers stay integers, and a ratio divides the exact sums.

#include "framework/reports/RecordNode.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace orvia {

class TAggregateList;
class TDataSet;
class TField;

class TVariant {
public:
    explicit TVariant(QString columnName) : EffectField(std::move(columnName)) {}
    virtual ~TVariant() = default;
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;

    virtual QString ClassType() const { return QStringLiteral("TVariant"); }

    bool CheckIfsum = false;
    int ValueIndex = -1;
    QString EffectField;
    QString CollectField;
    TField* Field = nullptr;
    const TAggregateList* Aggregates = nullptr;

    virtual void SetGroupFields(const QString& groupFieldList) { CollectField = groupFieldList; }
    virtual void Bind(const TAggregateList* aggregates);
    virtual void SetField(TField* field) { Field = field; }
    // The value of a node for the row the dataset stands on.
    virtual Variant GetNodeValue(TRecordNode& node);
    virtual void FinishNode(TRecordNode&) {}

    // The current row's value of the bound column.
    Variant RowValue() const;
    // Small integer, integer, word, float, currency or BCD.
    bool IsNumericColumn() const;
    static bool IsNumericType(TFieldType type);
};

class TSumVariant : public TVariant {
public:
    using TVariant::TVariant;
    QString ClassType() const override { return QStringLiteral("TSumVariant"); }
    Variant GetNodeValue(TRecordNode& node) override;
};

// Overdue status: a group is "逾期" once a row below it is.
class TAccountDtOverVariant : public TVariant {
public:
    using TVariant::TVariant;
    QString ClassType() const override { return QStringLiteral("TAccountDtOverVariant"); }
    Variant GetNodeValue(TRecordNode& node) override;
};

// Closing balance: a lowest group takes the balance of its first row; the
// groups above add up the balances of their children, except across date
// periods, where a group keeps the period that reached it first.
class TDownVariant : public TVariant {
public:
    TDownVariant(QString columnName, QString dateFields, bool checkIfsum);
    QString ClassType() const override { return QStringLiteral("TDownVariant"); }
    QStringList DateLevels;
    QString DateFields;
    void SetGroupFields(const QString& groupFieldList) override;
    Variant GetNodeValue(TRecordNode& node) override;
    void PropagateBalanceUp(TRecordNode* group, int index, const Variant& value);
};

// Opening balance: a group takes the value of its first row or first period.
class TDownBeginVariant : public TVariant {
public:
    TDownBeginVariant(QString columnName, bool checkIfsum);
    QString ClassType() const override { return QStringLiteral("TDownBeginVariant"); }
    int YearMonthLevel = -1;
    int YearMonthDayLevel = -1;
    void SetGroupFields(const QString& groupFieldList) override;
    void FinishNode(TRecordNode& node) override;
};

// A ratio of two sums of the same group: dividend / divisor, 0 when the
// divisor is missing, null or below 0.000001.
class TDivisionVariant : public TVariant {
public:
    TDivisionVariant(QString columnName, QString numField, QString sumField);
    QString ClassType() const override { return QStringLiteral("TDivisionVariant"); }
    QString SumField;
    QString NumField;
    int SumIndex = -1;
    int NumIndex = -1;
    void Bind(const TAggregateList* aggregates) override;
    Variant GetNodeValue(TRecordNode& node) override;
    // The ratio of two stored values.
    static Variant Ratio(const Variant& dividend, const Variant& divisor);
};

// A report form's aggregates by column name, in declaration order; it owns them.
class TAggregateList {
public:
    TVariant& Add(std::unique_ptr<TVariant> aggregate);
    template <class T, class... Args> T& Add(Args&&... args)
    {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    int Count() const { return int(m_items.size()); }
    TVariant& At(int i) const { return *m_items[size_t(i)]; }
    const QString& Name(int i) const { return m_items[size_t(i)]->EffectField; }
    // Position of the column name (letters in any case), or -1.
    int IndexOf(const QString& name) const;
    // The column names in declaration order.
    QStringList Names() const
    {
        QStringList out;
        for (const auto& item : m_items)
            out << item->EffectField;
        return out;
    }
    TVariant* Find(const QString& name) const;
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TVariant>> m_items;
};

// Adds two values exactly; a null or unassigned value counts as 0.
Variant AddExact(const Variant& a, const Variant& b);

// After a group filter: sums and ratios of every visible group above the
// lowest level again from its visible child groups.
void CalcNodeTotals(TRecordNode* node, const TAggregateList& aggregates);
// After a row filter: sums and ratios of every visible group again from the
// visible rows of the result.
void CalcNodeTotalsFromProc(TDataSet& rows, TRecordNode* node, const TAggregateList& aggregates);

} // namespace orvia
