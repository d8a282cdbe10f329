#pragma once
// The bank's area-code file: provinces under the document element and
// cities under them, read by the position of their attributes (a
// province's first attribute is its name; a city's first its name and its
// second its code), whatever the elements and attributes are called. The
// import replaces the whole table in one transaction on the server, so a
// file refused keeps the codes there were.

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

struct AreaCode {
    QString areaNo;
    QString province;
    QString city;
};

// Raises EFormatError naming the line of the first fault; a malformed file
// gives no rows at all.
std::vector<AreaCode> ReadAreaCodeFile(const QByteArray& xml);

class TAreaCodeImport {
public:
    explicit TAreaCodeImport(TADOConnection& connection) : m_connection(connection) {}
    // The codes stored (a code given twice is kept once, as first given).
    int Import(const QByteArray& xml);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::bank
