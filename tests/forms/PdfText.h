#pragma once
// The text of a printed PDF as pdftotext lays it out, for the print tests.

#include <QProcess>
#include <QString>

namespace orvia::testing {

inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace orvia::testing
