/*
 * Corrects a saved claim in one reused window that has two faces: an editable grid of shares, or
 * the old day beside a new one. ShowShares and ShowDate switch the panels, reset the modal result
 * and empty the remark, so one of them must run before the window is shown. The OK button goes
 * through Confirm, which leaves the storing to the OnConfirm callback and closes the window only
 * when that returns true.
 */
#include "modules/expenses/claims/TClaimAdjustDialog.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

TClaimAdjustDialog::TClaimAdjustDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TClaimAdjustDialog"));
    auto* column = new QVBoxLayout(ClientArea());
    m_sharesPanel = new QWidget(ClientArea());
    auto* sharesColumn = new QVBoxLayout(m_sharesPanel);
    sharesColumn->setContentsMargins(0, 0, 0, 0);
    m_source = new TDataSource(this);
    m_grid = new TDBGrid(m_sharesPanel);
    m_grid->setObjectName(QStringLiteral("Grid2"));
    m_grid->SetDataSource(m_source);
    sharesColumn->addWidget(m_grid);
    column->addWidget(m_sharesPanel, 1);

    m_datePanel = new QWidget(ClientArea());
    m_datePanel->setObjectName(QStringLiteral("PanelDate"));
    auto* dates = new QFormLayout(m_datePanel);
    m_oldDate = new TDateEdit(m_datePanel);
    m_oldDate->setObjectName(QStringLiteral("OldDate"));
    m_oldDate->setEnabled(false);
    m_newDate = new TDateEdit(m_datePanel);
    m_newDate->setObjectName(QStringLiteral("NewDate"));
    dates->addRow(QStringLiteral("原发生日期:"), m_oldDate);
    dates->addRow(QStringLiteral("发生日期:"), m_newDate);
    column->addWidget(m_datePanel);

    auto* remarkRow = new QFormLayout();
    m_remark = new QLineEdit(ClientArea());
    m_remark->setObjectName(QStringLiteral("PostilEdit"));
    m_remark->setMaxLength(250);
    remarkRow->addRow(QStringLiteral("备注:"), m_remark);
    column->addLayout(remarkRow);

    QPushButton* ok = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
}

void TClaimAdjustDialog::ShowShares(TDataSet& shares)
{
    m_kind = Kind::Shares;
    // The window is used again for later corrections, so the result of the last one must not carry
    // over into this showing.
    setModalResult(0);
    setWindowTitle(QStringLiteral("调整分摊明细"));
    // The grid works directly on the caller's rows, which must stay open until the window is done.
    m_source->setDataSet(&shares);
    m_grid->SetReadOnly(false);
    m_sharesPanel->show();
    m_datePanel->hide();
    m_remark->clear();
    SetModalSize({500, 300});
}

void TClaimAdjustDialog::ShowDate(const Variant& day)
{
    m_kind = Kind::OccurrenceDate;
    setModalResult(0);
    setWindowTitle(QStringLiteral("调整发生日期"));
    // Lets go of the shares of an earlier showing, since their owner may close them while the
    // window lives on.
    m_source->setDataSet(nullptr);
    m_sharesPanel->hide();
    m_datePanel->show();
    m_oldDate->setValue(day);
    // The new day starts equal to the old one, so confirming without a change hands back the same
    // day.
    m_newDate->setValue(day);
    m_remark->clear();
    SetModalSize({360, 200});
}

QString TClaimAdjustDialog::Remark() const { return m_remark->text().trimmed(); }

void TClaimAdjustDialog::Confirm()
{
    // Without a callback nothing can be stored, so the window stays open.
    if (OnConfirm && OnConfirm(*this)) setModalResult(mrOk);
}

} // namespace orvia::modules::expenses
