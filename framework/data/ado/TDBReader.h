#pragma once
// The record reader of the business rules, and the keyed lists in which a rule
// keeps the descriptions of its datasets.

#include "platform/core/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TDataSet;
class TADODataSet;

// Opens a dataset on "SELECT <fields> FROM (<inner SQL>) AS VI WHERE <condition>".
class TDBReader {
public:
    explicit TDBReader(QString innerSql = QString()) : m_sql(std::move(innerSql)) {}
    void SetSQL(const QString& innerSql) { m_sql = innerSql; }
    const QString& SQL() const { return m_sql; }
    const QString& LastCondition() const { return m_lastCondition; }

    // The statement ReadData gives the dataset.
    QString StatementFor(const QString& condition, const QString& fields, const QString& order) const;
    // Closes the dataset, gives it the statement (an ADO dataset as its command
    // text, a client dataset as its own) and opens it; returns its row count.
    // A failed open leaves the last condition as it was.
    int ReadData(TDataSet& dataSet, const QString& condition, const QString& fields = QStringLiteral("*"),
                 const QString& order = QString());

private:
    QString m_sql;
    QString m_lastCondition;
};

// Objects looked up by a key; keys compare as variants (1 and "1" are one key).
// The list does not own the objects.
template <class T>
class TKeyedArray {
public:
    // Replaces the object of an equal key in its place, or appends.
    void Add(const Variant& key, T* object)
    {
        for (auto& item : m_items)
            if (sameKey(item.key, key)) {
                item.object = object;
                return;
            }
        m_items.push_back({key, object});
    }
    T* Find(const Variant& key) const
    {
        for (const auto& item : m_items)
            if (sameKey(item.key, key)) return item.object;
        return nullptr;
    }
    // Throws EListError outside the list.
    T* GetObject(int index) const;
    int GetCount() const { return int(m_items.size()); }

private:
    struct Item {
        Variant key;
        T* object;
    };
    static bool sameKey(const Variant& a, const Variant& b);
    std::vector<Item> m_items;
};

class TObjectArray : public TKeyedArray<void> {};

// What a business rule knows of one of its datasets.
struct TDatasetInfo {
    TADODataSet* DataSet = nullptr;
    // 0 master, 1 detail, 2 further detail, 3 additional, 4 result list,
    // 5 result detail, 6 renumbered, 7 linked to a renumbered dataset.
    uint8_t Kind = 0;
    QString TableName;
    QString KeyField;
    QString NumberField;
    QString FieldList;
    QString SelectSQL;
    QString OrderField;
    QString AggregateText;
    Variant FollowedKey;
    QString BillKindField;
    QString NumberingKind;
    // A master that is not written when its bill is appended or changed (a
    // delete still deletes its row).
    bool NoWrite = false;
    // Kind 6 while a bill is appended: the drawn numbers, then "old=new" pairs.
    QString NumberMap;
};

class TDatasetArray : public TKeyedArray<TDatasetInfo> {
public:
    TDatasetInfo* GetInfo(const Variant& key) const { return Find(key); }
    TADODataSet* GetDataSet(const Variant& key) const
    {
        const TDatasetInfo* info = Find(key);
        return info ? info->DataSet : nullptr;
    }
    TDatasetInfo* GetItem(int index) const { return GetObject(index); }
};

bool keyedArrayKeysEqual(const Variant& a, const Variant& b);
[[noreturn]] void raiseKeyedArrayIndex(int index);

template <class T>
bool TKeyedArray<T>::sameKey(const Variant& a, const Variant& b)
{
    return keyedArrayKeysEqual(a, b);
}

template <class T>
T* TKeyedArray<T>::GetObject(int index) const
{
    if (index < 0 || index >= GetCount()) raiseKeyedArrayIndex(index);
    return m_items[size_t(index)].object;
}

} // namespace orvia
