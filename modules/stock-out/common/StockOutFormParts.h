#pragma once
// Pieces the stock-out forms and dialogs build the same way.

#include <QString>
#include <QStringList>

class QComboBox;
class QFormLayout;

namespace orvia::modules::stock_out {

// "<caption> [choices]": a row of fixed choices, the first chosen.
QComboBox* AddChoiceRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items);

} // namespace orvia::modules::stock_out
