#pragma once
// The filter of mobile numbers by a number group (TDA014): its text lists
// items "139%" (numbers beginning with 139) and "%888%" (numbers containing
// 888), comma separated.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::messages {

class TFiltrNumGroup {
public:
    // An empty text switches the filter off.
    void SetFilter(const QString& text);
    // True while the filter is off; false for a blank number.
    bool Matches(const QString& number) const;
    bool Active() const { return m_active; }
    const QStringList& Prefixes() const { return m_prefixes; }
    const QStringList& Contained() const { return m_contained; }

    // Lines "name(items)\titems" of every group after "全部号码组\t-1", only into an empty list.
    static void FillGroupList(TADOConnection& connection, QStringList& lines);

private:
    QStringList m_prefixes, m_contained;
    bool m_active = false;
};

} // namespace orvia::modules::messages
