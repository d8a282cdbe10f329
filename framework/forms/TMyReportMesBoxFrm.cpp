#include "framework/forms/TMyReportMesBoxFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TReportStore.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace orvia {

TMyReportMesBoxFrm::TMyReportMesBoxFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("MyReportMesBoxFrm"));
    setCaption(QStringLiteral("提示"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("是否将报表设置为常用报表?"), this), 0, 0, 1, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("是"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("否"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    grid->addWidget(CheckBox1, 1, 1);
    grid->addWidget(CheckBox2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("操作者:"), this), 2, 0);
    cbLoginID = new TvqLookUpComboBox2(this);
    cbLoginID->setObjectName(QStringLiteral("cbLoginID"));
    cbLoginID->setDispatchCode(QStringLiteral("TAF074_QX"));
    grid->addWidget(cbLoginID, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { ToggleYesNo(CheckBox1); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { ToggleYesNo(CheckBox2); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TMyReportMesBoxFrm::FormShow()
{
    TvqRootForm::FormShow();
    const QSignalBlocker yes(CheckBox1), no(CheckBox2);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    if (DataModule()) cbLoginID->SetValues(QString::number(DataModule()->LoginInfo.LoginID));
}

void TMyReportMesBoxFrm::ToggleYesNo(QCheckBox* clicked)
{
    QCheckBox* other = clicked == CheckBox1 ? CheckBox2 : CheckBox1;
    const QSignalBlocker quiet(other);
    other->setChecked(!clicked->isChecked());
}

QList<int> TMyReportMesBoxFrm::Operators() const
{
    QList<int> out;
    for (const QString& part : QString(cbLoginID->Values()).remove(u'\'').split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && !out.contains(id)) out << id;
    }
    return out;
}

QList<TMyReportMesBoxFrm::Item> TMyReportMesBoxFrm::items() const
{
    QList<Item> out;
    for (const QString& r : Reports) {
        bool okNo = false, okKind = false;
        const Item item{r.section(u',', 0, 0).trimmed().toInt(&okNo), r.section(u',', 1, 1).trimmed().toInt(&okKind)};
        if (okNo && okKind) out << item;
    }
    return out;
}

void TMyReportMesBoxFrm::btnOKClick()
{
    const QList<int> operators = Operators();
    if (operators.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择操作者！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QList<Item> reports = items();
    AddRelatedReports(operators, reports, CheckBox1->isChecked());
    setModalResult(mrOk);
}

void TMyReportMesBoxFrm::AddRelatedReports(const QList<int>& operators, const QList<Item>& reports, bool common)
{
    QStringList lines;
    for (const Item& r : reports)
        lines << QStringLiteral("%1,%2").arg(r.objectNo).arg(r.kind);
    // The data server writes them, for another operator only under the rights of the window that hands them over.
    const auto* owner = qobject_cast<const TvqRootForm*>(parentWidget());
    const int handOver = owner && owner->ObjectNo ? owner->ObjectNo : ObjectNo;
    for (int login : operators)
        TReportStore::SetMyReports(DataModule()->DBConn, login, lines, common, handOver);
}

} // namespace orvia
