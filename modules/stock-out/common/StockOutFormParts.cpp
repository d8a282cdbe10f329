/*
 * Appends a captioned combo box to a form layout and hands it back; the layout's parent widget
 * owns it, not the caller.
 */
#include "modules/stock-out/common/StockOutFormParts.h"

#include <QComboBox>
#include <QFormLayout>

namespace orvia::modules::stock_out {

QComboBox* AddChoiceRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(rows.parentWidget());
    box->setObjectName(name);
    box->addItems(items);
    rows.addRow(caption, box);
    return box;
}

} // namespace orvia::modules::stock_out
