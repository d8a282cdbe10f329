/*
 * Narrows the inherited picker to one object: the current candidate replaces the whole choice,
 * whether by OK or by a double click.
 */
#include "modules/system/rights/TTAQ001_SelectHandlerObjectSingleForm.h"

#include <QListWidget>

namespace orvia::modules::system {

TTAQ001_SelectHandlerObjectSingleForm::TTAQ001_SelectHandlerObjectSingleForm(QWidget* parent)
    : TTAQ001_SelectHandlerObjectForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_SelectHandlerObjectSingleForm"));
    m_single = true;
    resize(600, height());
    connect(Candidates_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!item) return;
        // Confirm reads the current item, so the clicked one must be made current first.
        Candidates_->setCurrentItem(item);
        if (Confirm()) setModalResult(mrOk);
    });
}

bool TTAQ001_SelectHandlerObjectSingleForm::Confirm()
{
    QListWidgetItem* current = Candidates_->currentItem();
    // The earlier choice stays in m_chosen.
    if (!current) return false;
    m_chosen = {current->data(Qt::UserRole).toString()};
    return true;
}

} // namespace orvia::modules::system
