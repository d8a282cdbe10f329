/*
 * Asks for a company and a starting point, and after a confirmation passes both to one stored
 * procedure through RunLoggedRebuild. The buttons are locked while it runs, and the result or the
 * error text is shown in a message box.
 */
#include "modules/inventory-reports/rebuilds/TDialogadjustTime.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/inventory-reports/rebuilds/StockRebuildRuns.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::inventory_reports {

TDialogadjustTime::TDialogadjustTime(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DialogadjustTime"));
    setWindowTitle(QStringLiteral("实时存货调整"));
    resize(380, 200);
    auto* form = new QFormLayout(ClientArea());
    m_company = new TvqLookUpComboBox2(ClientArea());
    m_company->setObjectName(QStringLiteral("ComNo"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    form->addRow(QStringLiteral("公       司"), m_company);
    m_start = new TRadioGroup(QStringLiteral("开 始 时 间"), ClientArea());
    m_start->setObjectName(QStringLiteral("rgStart"));
    // The item order matters: the index goes to the procedure as @Start, 0 for the opening and 1
    // for the closed month.
    m_start->setItems({QStringLiteral("从期初起算"), QStringLiteral("从结账月起算")});
    m_start->setItemIndex(0);
    form->addRow(m_start);
    m_run = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("执行"));
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(m_run, &QPushButton::clicked, this, [this] { Execute(); });
}

// Errors are caught here and shown, so they do not reach the caller. The dialog stays open
// afterwards for another run.
void TDialogadjustTime::Execute()
{
    // No company: every company, said so explicitly.
    const QString company = m_company->Value().trimmed().isEmpty() ? QStringLiteral("%") : m_company->Value().trimmed();
    // Asked before anything is locked or started, so any answer but yes leaves the dialog as it
    // was.
    if (messageBox(this, QStringLiteral("执行计算时，应保证没有任何人在操作单据！！！，是否继续？"), captionHint(), MB_YESNO) != IDYES) return;
    // Both buttons stay off during the run, so it cannot be started twice or closed with the
    // button midway.
    m_run->setEnabled(false);
    btnCancel()->setEnabled(false);
    try {
        TADOConnection& connection = DataModule()->DBConn;
        RunLoggedRebuild(connection, QStringLiteral("实时存货调整"), QStringLiteral("实时存货调整"), [&] {
            bills::callProcedure(connection, QStringLiteral("Exectimecalculate;1"),
                                 {{QStringLiteral("@Comno"), Variant(company)}, {QStringLiteral("@Start"), Variant(m_start->ItemIndex())}});
        });
        messageBox(this, QStringLiteral("操作成功！！！"), captionHint());
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("操作失败！！！\r\n") + QString::fromUtf8(e.what()), captionHint());
    }
    // Reached after success and failure alike, because the catch above does not rethrow.
    m_run->setEnabled(true);
    btnCancel()->setEnabled(true);
}

} // namespace orvia::modules::inventory_reports
