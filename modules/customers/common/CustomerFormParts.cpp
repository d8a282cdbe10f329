#include "modules/customers/common/CustomerFormParts.h"

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

QFormLayout* AddConditionEdits(TvqBaseCustomizeTableForm& form, std::initializer_list<std::pair<const char*, const char*>> edits)
{
    QFrame* host = form.panCondition();
    auto* panel = new QWidget(host);
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* layout = new QFormLayout(panel);
    if (QLayout* outer = host->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(host))->addWidget(panel);
    for (const auto& [name, caption] : edits) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QLatin1String(name));
        layout->addRow(QString::fromUtf8(caption), edit);
    }
    return layout;
}

} // namespace orvia::modules::customers
