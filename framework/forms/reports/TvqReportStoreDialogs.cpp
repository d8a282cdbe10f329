#include "framework/forms/reports/TvqReportStoreDialogs.h"

#include "framework/data/ado/TReportStore.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TLoadReportDataDlg.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QHBoxLayout>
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

const QString Hint = QStringLiteral("提示");
const QString RepoFilter = QStringLiteral("*.repo|*.repo");

// "确定" runs the window's check, which closes it when the input will do.
template <class Dialog> QDialogButtonBox* okCancel(Dialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    dialog->BitBtn1 = buttons->button(QDialogButtonBox::Ok);
    dialog->BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    dialog->BitBtn1->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] { dialog->CheckInput(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A file the window may take: named, and with its folder.
bool fileNamed(QWidget* owner, const QString& typed, const QString& emptyText)
{
    const QString file = typed.trimmed();
    if (file.isEmpty()) {
        ShowMsgBox(owner, emptyText, Hint, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    if (!file.contains(u'/')) {
        ShowMsgBox(owner, QStringLiteral("请输入有效的报表文件路径及报表名称。"), Hint, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    return true;
}

QLineEdit* namedBox(QDialog* dialog, const char* name)
{
    auto* box = new QLineEdit(dialog);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

template <class Dialog> struct viewers_save;
template <> struct viewers_save<TvqReportSaveDlg> {
    static constexpr bool value = true;
};
template <> struct viewers_save<TvqReportOpenDlg> {
    static constexpr bool value = false;
};

// The boxes below the list, the buttons, and a chosen entry naming the report to take.
template <class Dialog> void finishStoreDialog(Dialog* dialog, QVBoxLayout* layout, QLineEdit* viewers)
{
    auto* form = new QFormLayout;
    dialog->NameBox = namedBox(dialog, "NameBox");
    dialog->FileBox = namedBox(dialog, "FileBox");
    form->addRow(QStringLiteral("报表名称:"), dialog->NameBox);
    if (viewers)
        form->addRow(QStringLiteral("查看人:"), viewers);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(dialog->FileBox, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), dialog);
    choose->setObjectName(QStringLiteral("BitBtn2"));
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    fileRow->addWidget(choose);
    form->addRow(QStringLiteral("文件:"), fileRow);
    QObject::connect(choose, &QPushButton::clicked, dialog, [dialog] {
        const QString chosen = ChooseFile({viewers_save<Dialog>::value, dialog->FileBox->text().trimmed(), RepoFilter});
        if (!chosen.isEmpty()) {
            dialog->FileBox->setText(chosen);
            dialog->SetMode(viewers_save<Dialog>::value ? 3 : 2);
        }
    });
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
        item->setData(Qt::UserRole + 1, named.join(QStringLiteral(", ")));
    }
}

} // namespace

TvqReportSaveDlg::TvqReportSaveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TvqReportSaveDlg"));
    setWindowTitle(QStringLiteral("报表保存"));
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
    BitBtn3 = new QPushButton(QStringLiteral("删除"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    if (auto* buttons = findChild<QDialogButtonBox*>())
        buttons->addButton(BitBtn3, QDialogButtonBox::ActionRole);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { DeleteChosen(); });
    connect(NameBox, &QLineEdit::textEdited, this, [this](const QString& name) { followName(name); });
    for (QRadioButton* mode : m_modes)
        connect(mode, &QRadioButton::toggled, this, [this] { updateButtons(); });
    connect(NameBox, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(StoredList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            followName(item->text());
        updateButtons();
    });
    updateButtons();
}

void TvqReportSaveDlg::Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo)
{
    m_connection = connection;
    m_handlerNo = handlerNo;
    m_kindNo = kindNo;
    {
        const QSignalBlocker quiet(StoredList);
        listStored(StoredList, connection, handlerNo, kindNo, false);
    }
    // The oldest stands in the boxes; what becomes of it is decided by the name when "确定" is pressed.
    if (StoredList->count() > 0) {
        NameBox->setText(StoredList->item(0)->text());
        followName(NameBox->text());
    }
    updateButtons();
}

void TvqReportSaveDlg::followName(const QString& name)
{
    for (int i = 0; i < StoredList->count(); ++i)
        if (StoredList->item(i)->text() == name.trimmed()) {
            ViewerBox->setText(StoredList->item(i)->data(Qt::UserRole + 1).toString());
            return;
        }
    ViewerBox->clear();
}

void TvqReportSaveDlg::updateButtons()
{
    const bool toFile = Mode() == 3;
    BitBtn1->setText(toFile ? QStringLiteral("保存") : QStringLiteral("确定"));
    BitBtn3->setVisible(!toFile);
    BitBtn3->setEnabled(StoredList->currentItem() && StoredList->count() > 0 && !NameBox->text().trimmed().isEmpty());
}

bool TvqReportSaveDlg::CheckInput()
{
    if (Mode() == 3) {
        if (!fileNamed(this, FileBox->text(), QStringLiteral("请输入保存的报表文件路径及报表名称。")))
            return false;
        accept();
        return true;
    }
    const QString name = NameBox->text().trimmed();
    if (name.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请输入报表保存名称。"), Hint, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    // A new stored report named as a listed one is an overwrite of it.
    if (Mode() == 2)
        for (int i = 0; i < StoredList->count(); ++i)
            if (StoredList->item(i)->text() == name) {
                const QSignalBlocker quiet(StoredList);
                StoredList->setCurrentRow(i);
                SetMode(1);
            }
    if (Mode() == 1) {
        const QListWidgetItem* chosen = StoredList->currentItem();
        if (!chosen) {
            ShowMsgBox(this, QStringLiteral("请选择要覆盖的报表数据。"), Hint, MB_OK | MB_ICONINFORMATION, 0);
            return false;
        }
        if (ShowMsgBox(this, QStringLiteral("报表数据“%1”已存在，是否覆盖？").arg(chosen->text()), Hint, MB_YESNO | MB_ICONQUESTION, 0) != IDYES)
            return false;
    }
    accept();
    return true;
}

void TvqReportSaveDlg::DeleteChosen()
{
    const QListWidgetItem* chosen = StoredList->currentItem();
    if (!chosen || !m_connection)
        return;
    if (ShowMsgBox(this, QStringLiteral("您确定删除报表“%1”吗？").arg(chosen->text()), Hint, MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, 0) !=
        IDOK)
        return;
    // The data server deletes only a stored report the operator may see.
    TReportStore::Delete(*m_connection, chosen->data(Qt::UserRole).toInt(), 0, false);
    ShowMsgBox(this, QStringLiteral("删除成功！"), Hint, MB_OK | MB_ICONINFORMATION, 0);
    NameBox->clear();
    ViewerBox->clear();
    Prepare(m_connection, m_handlerNo, m_kindNo);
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
    setWindowTitle(QStringLiteral("打开报表"));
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
    for (QRadioButton* mode : m_modes)
        connect(mode, &QRadioButton::toggled, this, [this] { updateButtons(); });
    connect(FileBox, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(NameBox, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    updateButtons();
}

void TvqReportOpenDlg::updateButtons()
{
    BitBtn1->setEnabled(Mode() == 2 ? !FileBox->text().trimmed().isEmpty() : !StorageNoOf(NameBox->text()).isEmpty());
}

bool TvqReportOpenDlg::CheckInput()
{
    if (Mode() == 2) {
        if (!fileNamed(this, FileBox->text(), QStringLiteral("请选择报表文件后再点击确定")))
            return false;
    } else if (NameBox->text().trimmed().isEmpty() || StorageNoOf(NameBox->text()).isEmpty()) {
        ShowMsgBox(this, QStringLiteral("数据库没有当前种类的报表可打开。"), Hint, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    accept();
    return true;
}

void TvqReportOpenDlg::Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo)
{
    listStored(StoredList, connection, handlerNo, kindNo, true);
    updateButtons();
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
