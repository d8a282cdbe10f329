#pragma once
// The choice of several rows of a code list in the framework's two-list
// picker: the rows of `source` (columns ID, Code, Name), those of `chosen`
// ticked at first. Nothing when cancelled.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

std::optional<QStringList> ChooseSeveral(QWidget* parent, TADOConnection& connection, const QString& pickerName, const QString& source,
                                         const QStringList& chosen = {});

} // namespace orvia::modules::payroll
