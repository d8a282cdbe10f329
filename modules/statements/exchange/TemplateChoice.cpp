/*
 * Lets the user tick report templates and has the engine write the ticked ones to a workbook. The
 * choice travels in the Chosen flag of the caller's vector: it is set on every entry, then changed
 * by the list window or by the answer callback standing in for it. The export passes through three
 * gates in turn, the choice, the save dialog and the engine, and stopping at either of the first
 * two writes nothing.
 */
#include "modules/statements/exchange/TemplateChoice.h"

#include "framework/forms/sheet/TSaveForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::statements {

namespace {
QString prompt() { return QStringLiteral("提示"); }
} // namespace

bool ChooseStatementTemplates(QWidget* owner, std::vector<TStatementTemplate>& templates, const QString& title, const TemplateChoice& answer)
{
    if (templates.empty()) {
        messageBox(owner, QStringLiteral("没有可选择的报表模板。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Flags left from an earlier choice are overwritten here, so the answer callback too starts
    // with everything chosen and need only clear what it does not want.
    for (TStatementTemplate& t : templates) t.Chosen = true;
    bool ok = false;
    if (answer) {
        ok = answer(templates);
    } else {
        QDialog dialog(owner);
        dialog.setWindowTitle(title);
        dialog.resize(400, 300);
        auto* box = new QVBoxLayout(&dialog);
        auto* list = new QListWidget(&dialog);
        list->setObjectName(QStringLiteral("TemlateGrid"));
        // Rows are added in the vector's order and the list is not sorted, so row i stands for
        // templates[i] when the ticks are read back.
        for (const TStatementTemplate& t : templates) {
            auto* item = new QListWidgetItem(t.Name, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        box->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        box->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // OK closes the window only when at least one row is ticked; otherwise the message appears
        // and the window stays open with its ticks.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked) return dialog.accept();
            messageBox(&dialog, QStringLiteral("请选择需要导入的报表。"), prompt(), MB_OK | MB_ICONINFORMATION);
        });
        ok = dialog.exec() == QDialog::Accepted;
        // With ok false the loop does not run, so a cancelled window leaves the flags all set.
        for (int i = 0; ok && i < list->count(); ++i) templates[size_t(i)].Chosen = list->item(i)->checkState() == Qt::Checked;
    }
    if (!ok) return false;
    // The window cannot get here with nothing ticked, but an answer callback can return true after
    // clearing every flag.
    for (const TStatementTemplate& t : templates)
        if (t.Chosen) return true;
    messageBox(owner, QStringLiteral("请选择需要导入的报表。"), prompt(), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool ExportStatementWorkbook(QWidget* owner, TReportInputOutRule& engine, std::vector<TStatementTemplate> templates, const QString& defaultName, int mode,
                             const TemplateChoice& answer)
{
    // The vector was taken by value, so the ticks made here do not reach the caller's own list.
    if (!ChooseStatementTemplates(owner, templates, QStringLiteral("报表模板选择"), answer)) return false;
    // The workbook is .xlsx, whatever an older filter said.
    TSaveForm save;
    save.DefaultFileName = defaultName + QStringLiteral(".xlsx");
    save.Filter = QStringLiteral(".xlsx|.xlsx");
    if (save.ShowModal() != 1) return false;
    {
        // The inner block ends the wait cursor before the success message is shown. An exception
        // from the engine passes through to the caller, and no message of success appears.
        WaitCursor wait;
        engine.ExportWorkbook(save.FileName, mode, templates);
    }
    messageBox(owner, QStringLiteral("导出成功。"), prompt(), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::statements
