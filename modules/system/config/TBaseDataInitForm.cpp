/*
 * Offers a fixed list of tables with check boxes and hands the ticked codes, with the name of the
 * source account set, to a stored procedure. The check states are the only record of the choice:
 * Choose sets them, Synchronize reads them and clears them after success. Each way out of
 * Synchronize except a completed call returns false.
 */
#include "modules/system/config/TBaseDataInitForm.h"

#include "modules/system/config/CloseDialog.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// The tables the server copies, in its order.
const char* const Tables[][2] = {{"TAF066", "部门"}, {"TAF074", "员工"}, {"TAF075", "品牌类型编码设置"},
                                 {"TAF065", "商品系列设置"}, {"TAF068", "商品"}};

} // namespace

TBaseDataInitForm::TBaseDataInitForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("BaseDataInitForm"));
    setCaption(QStringLiteral("基础数据同步"));
    resize(460, 380);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("来源账套："), ClientArea()));
    edtSourceSuite = new QLineEdit(ClientArea());
    edtSourceSuite->setObjectName(QStringLiteral("edtSourceSuite"));
    top->addWidget(edtSourceSuite, 1);
    btnSync = new QPushButton(QStringLiteral("同    步"), ClientArea());
    btnSync->setObjectName(QStringLiteral("btnSync"));
    top->addWidget(btnSync);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("待选择数据表"), ClientArea()));
    lstTables = new QListWidget(ClientArea());
    lstTables->setObjectName(QStringLiteral("lstTables"));
    for (const auto& [code, name] : Tables) {
        auto* item = new QListWidgetItem(QString::fromLatin1(code) + QStringLiteral("  ") + QString::fromUtf8(name), lstTables);
        // The code is kept apart from the display text, so Choose and Synchronize never have to
        // parse the label.
        item->setData(Qt::UserRole, QString::fromLatin1(code));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(lstTables, 1);
    connect(btnSync, &QPushButton::clicked, this, [this] { Synchronize(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    Initialize();
}

// A code that is not in the list changes nothing.
void TBaseDataInitForm::Choose(const QString& code, bool on)
{
    for (int i = 0; i < lstTables->count(); ++i)
        if (lstTables->item(i)->data(Qt::UserRole).toString() == code) lstTables->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TBaseDataInitForm::Synchronize()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    // MB_DEFBUTTON2 puts the default on No, so pressing Enter by habit does not start a copy that
    // cannot be undone.
    if (MessageBox(this, QStringLiteral("同步数据会对本数据库数据产生一个无法恢复的、不可逆的转变。\r\n同步前请务必先备份好数据库。是否继续同步？"),
                   QStringLiteral("重要提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // Codes are gathered in list order, not in the order of ticking.
    QStringList chosen;
    for (int i = 0; i < lstTables->count(); ++i)
        if (lstTables->item(i)->checkState() == Qt::Checked) chosen << lstTables->item(i)->data(Qt::UserRole).toString();
    if (chosen.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择需要同步的基础表。"), captionHint(), MB_OK);
        return false;
    }
    try {
        // Ticking TAF068 and then TAF066 sends "TAF066,TAF068" as one parameter. The call blocks
        // until the server answers, and a failure arrives as an exception whose text is shown to
        // the user.
        bills::callProcedure(dm->DBConn, QStringLiteral("CopyBaseData"),
                             {{QStringLiteral("@SourceSuite"), edtSourceSuite->text().trimmed()},
                              {QStringLiteral("@Tables"), chosen.join(u',')}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("数据同步失败"), MB_OK | MB_ICONERROR);
        // The ticks stay after a failure, so the same choice can be tried again.
        return false;
    }
    // Cleared ticks keep a second press of the button from repeating the copy: it would end at the
    // request to choose a table.
    for (int i = 0; i < lstTables->count(); ++i) lstTables->item(i)->setCheckState(Qt::Unchecked);
    MessageBox(this, QStringLiteral("所有选中的数据表数据已同步。"), QStringLiteral("数据同步成功"), MB_OK);
    return true;
}

} // namespace orvia::modules::system
