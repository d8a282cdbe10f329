#include "framework/forms/reports/TvqReportStoreDialogs.h"

#include "framework/data/ado/TReportStore.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/reports/TLoadReportDataDlg.h"
#include "platform/db/Field.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TvqReportSaveDlg&)>& saveRunner()
{
    static std::function<int(TvqReportSaveDlg&)> runner;
    return runner;
}

std::function<int(TvqReportOpenDlg&)>& openRunner()
{
    static std::function<int(TvqReportOpenDlg&)> runner;
    return runner;
}

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* namedBox(QDialog* dialog, const char* name)
{
    auto* box = new QLineEdit(dialog);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The boxes below the list, the buttons, and a chosen entry naming the report to take.
template <class Dialog> void finishStoreDialog(Dialog* dialog, QVBoxLayout* layout, QLineEdit* viewers)
{
    auto* form = new QFormLayout;
    dialog->NameBox = namedBox(dialog, "NameBox");
    dialog->FileBox = namedBox(dialog, "FileBox");
    form->addRow(QStringLiteral("报表名称:"), dialog->NameBox);
    if (viewers)
        form->addRow(QStringLiteral("查看人:"), viewers);
    form->addRow(QStringLiteral("文件:"), dialog->FileBox);
    layout->addLayout(form);
    layout->addWidget(okCancel(dialog));
    QObject::connect(dialog->StoredList, &QListWidget::currentItemChanged, dialog, [dialog](QListWidgetItem* item) {
        if (item) {
            dialog->NameBox->setText(item->text());
            dialog->SetMode(1);
        }
    });
}

// The stored reports of the kind: the operator's own, and with `viewers` also those naming him a viewer.
void listStored(QListWidget* list, TADOConnection* connection, const QString& handlerNo, const QString& kindNo, bool viewers)
{
    list->clear();
    if (!connection)
        return;
    // What the operator may see, as the data server decides; of it the save window offers his own.
    TDataSet rows;
    TReportStore::List(*connection, kindNo, rows);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const bool own = rows.FieldByName(QStringLiteral("RecReportManNo")).AsString().trimmed() == handlerNo;
        const QStringList named = ViewerNumbers(rows.FieldByName(QStringLiteral("ExamineManNo")).AsString());
        if (!own && !(viewers && named.contains(handlerNo)))
            continue;
        auto* item = new QListWidgetItem(rows.FieldByName(QStringLiteral("ReportStorageName")).AsString().trimmed(), list);
        item->setData(Qt::UserRole, rows.FieldByName(QStringLiteral("ReportStorageNo")).AsString().trimmed());
    }
}

} // namespace

TvqReportSaveDlg::TvqReportSaveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TvqReportSaveDlg"));
    setWindowTitle(QStringLiteral("保存报表"));
    auto* layout = new QVBoxLayout(this);
    const QString captions[3] = {QStringLiteral("覆盖已保存的报表"), QStringLiteral("保存为新报表"), QStringLiteral("保存到文件")};
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(captions[i], this);
        layout->addWidget(m_modes[i]);
    }
    m_modes[1]->setChecked(true);
    StoredList = new QListWidget(this);
    StoredList->setObjectName(QStringLiteral("StoredList"));
    layout->addWidget(StoredList);
    ViewerBox = namedBox(this, "ViewerBox");
    finishStoreDialog(this, layout, ViewerBox);
}

void TvqReportSaveDlg::Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo)
{
    listStored(StoredList, connection, handlerNo, kindNo, false);
}

int TvqReportSaveDlg::Mode() const
{
    for (int i = 0; i < 3; ++i)
        if (m_modes[i]->isChecked())
            return i + 1;
    return 2;
}

void TvqReportSaveDlg::SetMode(int mode)
{
    if (mode >= 1 && mode <= 3)
        m_modes[mode - 1]->setChecked(true);
}

QString TvqReportSaveDlg::ChosenStorageNo() const
{
    const QListWidgetItem* item = StoredList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString TvqReportSaveDlg::ViewerList() const
{
    // Stored as the quoted comma list the viewer rule reads ("'E1','E2'").
    QStringList out;
    for (const QString& v : ViewerNumbers(ViewerBox->text()))
        out << QLatin1Char('\'') + v + QLatin1Char('\'');
    return out.join(QLatin1Char(','));
}

int TvqReportSaveDlg::Execute() { return saveRunner() ? saveRunner()(*this) : exec(); }

void TvqReportSaveDlg::SetRunner(std::function<int(TvqReportSaveDlg&)> runner) { saveRunner() = std::move(runner); }

TvqReportOpenDlg::TvqReportOpenDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TvqReportOpenDlg"));
    setWindowTitle(QStringLiteral("载入报表"));
    auto* layout = new QVBoxLayout(this);
    m_modes[0] = new QRadioButton(QStringLiteral("已保存的报表"), this);
    m_modes[1] = new QRadioButton(QStringLiteral("报表文件"), this);
    m_modes[0]->setChecked(true);
    layout->addWidget(m_modes[0]);
    StoredList = new QListWidget(this);
    StoredList->setObjectName(QStringLiteral("StoredList"));
    layout->addWidget(StoredList);
    layout->addWidget(m_modes[1]);
    finishStoreDialog(this, layout, nullptr);
}

void TvqReportOpenDlg::Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo)
{
    listStored(StoredList, connection, handlerNo, kindNo, true);
}

int TvqReportOpenDlg::Mode() const { return m_modes[1]->isChecked() ? 2 : 1; }

void TvqReportOpenDlg::SetMode(int mode) { m_modes[mode == 2 ? 1 : 0]->setChecked(true); }

QString TvqReportOpenDlg::StorageNoOf(const QString& name) const
{
    for (int i = 0; i < StoredList->count(); ++i)
        if (StoredList->item(i)->text() == name.trimmed())
            return StoredList->item(i)->data(Qt::UserRole).toString();
    return {};
}

int TvqReportOpenDlg::Execute() { return openRunner() ? openRunner()(*this) : exec(); }

void TvqReportOpenDlg::SetRunner(std::function<int(TvqReportOpenDlg&)> runner) { openRunner() = std::move(runner); }

} // namespace orvia
