/*
 * Lets the user tick units in a searchable list and hands back the ticked ones. The constructor
 * fills the list from the candidates and ticks those already chosen, ApplySearch only hides rows,
 * and TakeChoice rebuilds the chosen list when OK is clicked.
 */
#include "modules/reports/manual/TReportUnitsDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TReportUnitsDialog::TReportUnitsDialog(TReportUnitsChoice& choice, QWidget* parent) : TvqDialog(parent), m_choice(choice)
{
    setObjectName(QStringLiteral("TReportUnitsDialog"));
    setWindowTitle(choice.Caption);
    auto* layout = new QVBoxLayout(ClientArea());
    EditSearch = new QLineEdit(ClientArea());
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    EditSearch->setPlaceholderText(QStringLiteral("编号、编码或名称"));
    UnitList = new QListWidget(ClientArea());
    UnitList->setObjectName(QStringLiteral("UnitList"));
    layout->addWidget(EditSearch);
    layout->addWidget(UnitList, 1);
    for (const TReportUnitsChoice::TUnit& u : choice.Candidates) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(u.Code, u.Name), UnitList);
        item->setData(Qt::UserRole, u.Id);
        // The line break keeps a search from matching across two fields: with id "1" and code
        // "20", typing "12" finds nothing.
        item->setData(Qt::UserRole + 1, QStringList{u.Id, u.Code, u.Name}.join(u'\n'));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.Chosen.contains(u.Id) ? Qt::Checked : Qt::Unchecked);
    }
    connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) { ApplySearch(text); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Runs before the modal result is set, so the choice is complete when the dialog ends.
        TakeChoice();
        setModalResult(mrOk);
    });
    resize(360, 420);
}

void TReportUnitsDialog::ApplySearch(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < UnitList->count(); ++i) {
        QListWidgetItem* item = UnitList->item(i);
        // Blank search text shows every row again.
        item->setHidden(!wanted.isEmpty() && !item->data(Qt::UserRole + 1).toString().contains(wanted, Qt::CaseInsensitive));
    }
}

// Hidden rows count too, so ticks survive a search. The result follows list order, and an earlier
// id that is not among the candidates is dropped.
void TReportUnitsDialog::TakeChoice()
{
    m_choice.Chosen.clear();
    for (int i = 0; i < UnitList->count(); ++i)
        if (UnitList->item(i)->checkState() == Qt::Checked) m_choice.Chosen << UnitList->item(i)->data(Qt::UserRole).toString();
}

} // namespace orvia
