#pragma once
// The list of stored reports a browser shows: a "ReportList" document whose
// elements are reports (NodeType "1", with their ID and Caption) or folders
// (a Caption and their own elements, to any depth), and the provider that
// gives the list and a report's container.

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvia {

struct TReportListEntry {
    int ID = 0;
    QString Caption;
    bool Folder = false;
    std::vector<TReportListEntry> Children;
};

// UTF-8, version 1.0, indented; one "ReportNode" element an entry.
QString WriteReportList(const std::vector<TReportListEntry>& entries);
// Element names below the root are not read; raises Exception for a text
// that is no "ReportList" document.
std::vector<TReportListEntry> ReadReportList(const QString& xml);

class IReportDataProvider {
public:
    virtual ~IReportDataProvider() = default;
    // The list for an operator (his employee number, as text: "E01" is one).
    virtual QString GetReportList(const QString& userNo, const QString& accessText) = 0;
    // A stored report's container; empty when it is gone.
    virtual QByteArray GetReportData(int reportNo, const QString& accessText) = 0;
};

} // namespace orvia
