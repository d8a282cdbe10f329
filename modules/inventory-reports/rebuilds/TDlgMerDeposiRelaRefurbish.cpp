/*
 * Runs a confirmed, logged rebuild through a stored procedure and closes afterwards. FormShow does
 * no work itself but hands over to Run by timer, so the dialog is on screen first. Run does its
 * work on the data module's shared connection.
 */
#include "modules/inventory-reports/rebuilds/TDlgMerDeposiRelaRefurbish.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/inventory-reports/rebuilds/StockRebuildRuns.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::inventory_reports {

TDlgMerDeposiRelaRefurbish::TDlgMerDeposiRelaRefurbish(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DlgMerDeposiRelaRefurbish"));
    setWindowTitle(QStringLiteral("商品库位关联刷新"));
    resize(320, 100);
    auto* box = new QVBoxLayout(ClientArea());
    box->addWidget(new QLabel(QStringLiteral("正在刷新数据，请稍候......"), ClientArea()));
}

void TDlgMerDeposiRelaRefurbish::FormShow()
{
    TvqDialog::FormShow();
    // The delay lets FormShow return and the waiting text paint before Run blocks on its question.
    QTimer::singleShot(300, this, [this] { Run(); });
}

void TDlgMerDeposiRelaRefurbish::Run()
{
    // The second button, No, is the default, so a stray Enter does not start the rebuild.
    if (messageBox(this, QStringLiteral("是否刷新“商品库位关联表”？"), captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
        QCoreApplication::processEvents();
        try {
            TADOConnection& connection = DataModule()->DBConn;
            RunLoggedRebuild(connection, QStringLiteral("商品库位关联刷新"), QStringLiteral("商品库位关联刷新"),
                             [&] { bills::callProcedure(connection, QStringLiteral("MerDeposiRelaRefurbish;1"), {}); });
            messageBox(this, QStringLiteral("操作成功！！！"), captionHint());
        } catch (const std::exception&) {
            messageBox(this, QStringLiteral("数据刷新出错，请重新执行操作！"), captionError());
        }
    }
    // Reached after a refusal, a success and a caught failure alike, so mrCancel does not tell a
    // caller whether the rebuild ran.
    setModalResult(mrCancel);
    close();
}

} // namespace orvia::modules::inventory_reports
