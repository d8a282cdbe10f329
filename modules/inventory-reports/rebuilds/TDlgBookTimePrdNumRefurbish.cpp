/*
 * Refreshes quantities by calling a stored procedure once per company, for the chosen companies or
 * for all those with StopUseState = 1. Each company runs through RunLoggedRebuild with its own
 * transaction and log entry, the first error ends the loop, and the dialog closes after reporting
 * the outcome.
 */
#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/inventory-reports/rebuilds/StockRebuildRuns.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::inventory_reports {

TDlgBookTimePrdNumRefurbish::TDlgBookTimePrdNumRefurbish(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DlgBookTimePrdNumRefurbish"));
    setWindowTitle(QStringLiteral("账面实时结存数量刷新"));
    resize(420, 200);
    auto* form = new QFormLayout(ClientArea());
    m_company = new TvqLookUpComboBox2(ClientArea());
    m_company->setObjectName(QStringLiteral("ComNo"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    // The same condition as in the query Execute uses for all companies, so the box and the full
    // run cover the same set. Change both together.
    m_company->setFilter(QStringLiteral("StopUseState = 1"));
    form->addRow(QStringLiteral("公司:"), m_company);
    m_note = new QLabel(QStringLiteral("注意：刷新的时候应保证其他用户未在使用\r\n      本系统，否则有可能计算不正确！"), ClientArea());
    m_note->setObjectName(QStringLiteral("lblNote"));
    form->addRow(m_note);
    m_run = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("执行"));
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(m_run, &QPushButton::clicked, this, [this] { Execute(); });
}

void TDlgBookTimePrdNumRefurbish::Execute()
{
    TADOConnection& connection = DataModule()->DBConn;
    m_run->setEnabled(false);
    btnCancel()->setEnabled(false);
    m_note->setText(QStringLiteral("正在进行数量刷新，请稍候！"));
    // The calls below block the window, so pending events are handled now to let the new note and
    // the disabled buttons appear first.
    QCoreApplication::processEvents();
    // The companies come from the ticked keys, else from the single value, else from the table.
    // With two keys ticked, the procedure runs twice.
    QStringList companies = m_company->ChosenKeys();
    if (companies.isEmpty() && !m_company->Value().trimmed().isEmpty()) companies << m_company->Value().trimmed();
    if (companies.isEmpty()) {
        auto all = bills::openRows(connection, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
        for (all->First(); !all->Eof(); all->Next()) companies << all->FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    }
    QString failure;
    // Each company is committed on its own. If the third of five fails, the first two stay
    // refreshed, the third is rolled back and the last two are not tried.
    for (const QString& company : companies) {
        try {
            RunLoggedRebuild(connection, QStringLiteral("账面实时结存数量刷新"), QStringLiteral("实时结存数量刷新"), [&] {
                bills::callProcedure(connection, QStringLiteral("CalculateTimePrdNum;1"), {{QStringLiteral("@ComNo"), Variant(company)}});
            });
        } catch (const std::exception& e) {
            // Kept until after the loop, so that one message reports the whole run.
            failure = QString::fromUtf8(e.what());
            break;
        }
    }
    if (failure.isEmpty()) messageBox(this, QStringLiteral("计算成功！"), captionHint());
    else messageBox(this, QStringLiteral("操作失败！！！\r\n") + failure, captionHint());
    m_run->setEnabled(true);
    btnCancel()->setEnabled(true);
    // The dialog closes after success and failure alike, and its modal result is mrCancel in both
    // cases, so a caller cannot tell them apart by it.
    setModalResult(mrCancel);
    close();
}

} // namespace orvia::modules::inventory_reports
