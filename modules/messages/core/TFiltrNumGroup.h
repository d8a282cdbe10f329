#pragma once
// The filter of mobile numbers by a number group (TDA014): its text lists
// items "139%" (numbers beginning with 139) and "%888%" (numbers containing
// 888), comma separated.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TDataSet;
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

    // The data set field holding the mobile number FilterRecord reads.
    QString FieldName;
    // A data set's filter: the current row passes when its number matches.
    void FilterRecord(TDataSet& rows, bool& accept) const;
    // The rows of the data set, walked without its open, post, delete and
    // scroll handlers or its controls; it stands on its first row after.
    static int CountRecords(TDataSet& rows);

    // Lines "name(items)\titems" of every group after "全部号码组\t-1", only into an empty list.
    static void FillGroupList(TADOConnection& connection, QStringList& lines);

private:
    QStringList m_prefixes, m_contained;
    bool m_active = false;
};

} // namespace orvia::modules::messages
