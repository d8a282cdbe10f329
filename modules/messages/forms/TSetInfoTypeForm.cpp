#include "modules/messages/forms/TSetInfoTypeForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/types/TTDA016Form.h"
#include "platform/db/Field.h"

#include <QAction>

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::messages {

TSetInfoTypeForm::TSetInfoTypeForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("SetInfoTypeForm"));
    setWindowTitle(QStringLiteral("设置消息类型"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    TypeList = new QListWidget(ClientArea());
    TypeList->setObjectName(QStringLiteral("TypeList"));
    layout->addWidget(TypeList);
    auto* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    TypeList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* edit = new QAction(QStringLiteral("消息类型编码设置"), TypeList);
    edit->setObjectName(QStringLiteral("ActInfoTypeSet"));
    TypeList->addAction(edit);
    connect(edit, &QAction::triggered, this, [this] { EditTypes(); });
    // One line at most is ticked.
    connect(TypeList, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
        if (m_setting || changed->checkState() != Qt::Checked) return;
        m_setting = true;
        for (int i = 0; i < TypeList->count(); ++i)
            if (TypeList->item(i) != changed) TypeList->item(i)->setCheckState(Qt::Unchecked);
        m_setting = false;
    });
}

void TSetInfoTypeForm::LoadTypes(TADOConnection& connection)
{
    const QString keep = GetSelectedType();
    m_setting = true;
    TypeList->clear();
    auto rows = bills::openRows(connection, QStringLiteral("SELECT InfoTypeNo, InfoTypeName FROM TDA016 WHERE StopUseState = 1 ORDER BY InfoTypeNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->FieldByName(QStringLiteral("InfoTypeName")).AsString().trimmed(), TypeList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, rows->FieldByName(QStringLiteral("InfoTypeNo")).AsString().trimmed());
    }
    m_setting = false;
    SelectType(keep);
}

void TSetInfoTypeForm::SelectType(const QString& typeNo)
{
    m_setting = true;
    for (int i = 0; i < TypeList->count(); ++i) {
        const bool mine = !typeNo.isEmpty() && TypeList->item(i)->data(Qt::UserRole).toString() == typeNo;
        TypeList->item(i)->setCheckState(mine ? Qt::Checked : Qt::Unchecked);
        if (mine) TypeList->setCurrentRow(i);
    }
    m_setting = false;
}

QString TSetInfoTypeForm::GetSelectedType() const
{
    for (int i = 0; i < TypeList->count(); ++i)
        if (TypeList->item(i)->checkState() == Qt::Checked) return TypeList->item(i)->data(Qt::UserRole).toString();
    return {};
}

QString TSetInfoTypeForm::SelectedName() const
{
    for (int i = 0; i < TypeList->count(); ++i)
        if (TypeList->item(i)->checkState() == Qt::Checked) return TypeList->item(i)->text();
    return {};
}

QStringList TSetInfoTypeForm::TypeNames() const
{
    QStringList out;
    for (int i = 0; i < TypeList->count(); ++i) out << TypeList->item(i)->text();
    return out;
}

void TSetInfoTypeForm::EditTypes()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    const QString keep = GetSelectedType();
    {
        TTDA016Form types;
        types.setDataModule(dm);
        types.Permission = dm->Permission;
        types.ObjectNo = dm->GetObjectNoOfBillKind(QStringLiteral("TDA016"));
        RunModal(types);
    }
    LoadTypes(dm->DBConn);
    SelectType(keep);
}

void TSetInfoTypeForm::SetChecked(int line, bool on) { TypeList->item(line)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

} // namespace orvia::modules::messages
