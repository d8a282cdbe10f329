#pragma once
// The two XML documents the service keeps for the console: the backup plans
// (root "Root", list "PlanList", one element per account set named after it)
// and the backup log (list "LogList", one element per backup). Both are read
// and written here, as GBK text declaring GB2312, with indented nodes; the
// elements keep their order and each element its attributes' order.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orvia::service {

struct ListItem {
    QString name;
    QList<QPair<QString, QString>> attributes;

    QString value(const QString& attribute) const;
    bool has(const QString& attribute) const;
    // Sets a value; a new attribute goes to the end, an existing one keeps its place.
    void set(const QString& attribute, const QString& value);
};

class ListDocument {
public:
    explicit ListDocument(QString listName) : m_listName(std::move(listName)) {}

    // Empty bytes give an empty document; anything but a document of this
    // shape raises EFormatError with the reason.
    static ListDocument parse(const QByteArray& bytes, const QString& listName);
    QByteArray toBytes() const;

    const QString& listName() const { return m_listName; }
    // The element of that name (exact comparison), or null.
    ListItem* find(const QString& name);
    const ListItem* find(const QString& name) const;
    // Removes the elements of that name; whether one was there.
    bool remove(const QString& name);

    QList<ListItem> items;

private:
    QString m_listName;
};

} // namespace orvia::service
