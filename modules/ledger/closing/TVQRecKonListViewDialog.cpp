/*
 * Shows a list of bills and lets the user give them all one new business date. SetVisibleFields
 * receives the dataset, keeps a pointer to it and proposes a date; ticking the box uncovers the
 * date and its button. The button leads to BatchDtExecute, which asks, and from there to
 * ApplyBatchDate, which sends the whole list to the server in a single procedure call.
 */
#include "modules/ledger/closing/TVQRecKonListViewDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvia::modules::ledger {

TVQRecKonListViewDialog::TVQRecKonListViewDialog(QWidget* parent) : TVQBlNoListViewDialog(parent)
{
    setObjectName(QStringLiteral("VQRecKonListViewDialog"));
    SetCaption(QStringLiteral("未生效单据列表"));
    VisibleFields = QStringLiteral("BlKindName,BlNo,OperationDt");
    DtBox = new QCheckBox(QStringLiteral("批量修改业务日期"), panButton());
    DtBox->setObjectName(QStringLiteral("DtBox"));
    BatchDt = new QDateEdit(panButton());
    BatchDt->setObjectName(QStringLiteral("BatchDt"));
    BatchDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    actBatchDt = new QPushButton(QStringLiteral("确定"), panButton());
    actBatchDt->setObjectName(QStringLiteral("actBatchDt"));
    if (auto* row = qobject_cast<QBoxLayout*>(panButton()->layout())) {
        row->insertWidget(0, DtBox);
        row->insertWidget(1, BatchDt);
        row->insertWidget(2, actBatchDt);
    }
    // All three start hidden; SetVisibleFields uncovers the check box once there are rows, and the
    // box uncovers the other two.
    for (QWidget* w : {static_cast<QWidget*>(DtBox), static_cast<QWidget*>(BatchDt), static_cast<QWidget*>(actBatchDt)}) w->setVisible(false);
    connect(DtBox, &QCheckBox::toggled, this, [this](bool on) {
        BatchDt->setVisible(on);
        actBatchDt->setVisible(on);
    });
    connect(actBatchDt, &QPushButton::clicked, this, [this] { BatchDtExecute(); });
}

void TVQRecKonListViewDialog::SetVisibleFields(TDataSet& dataSet)
{
    TVQBlNoListViewDialog::SetVisibleFields(dataSet);
    for (const auto& [field, label] : {std::pair{"BlNo", u"单据号"}, {"BlKindName", u"单据种类"}, {"OperationDt", u"业务日期"}})
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf16(label));
    // The dialog does not own this dataset, which has to stay alive as long as the button can be
    // pressed.
    m_bills = &dataSet;
    const bool rows = dataSet.Active() && !dataSet.IsEmpty();
    DtBox->setVisible(rows);
    if (!rows) return;
    dataSet.First();
    const QDate first = dataSet.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    // Going back to day 1 before adding the month avoids short months: a first bill of 2024-01-31
    // proposes 2024-02-01, and one in December proposes 1 January.
    BatchDt->setDate(QDate(first.year(), first.month(), 1).addMonths(1));
}

void TVQRecKonListViewDialog::BatchDtExecute()
{
    if (!m_bills || !BatchDt->date().isValid()) return;
    const QString question = QStringLiteral("是否将未生效单据的业务日期修改为\"%1\"？").arg(BatchDt->date().toString(QStringLiteral("yyyy-MM-dd")));
    if (MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Unticking the box hides the date and button again through its toggled signal; after a
    // failure they stay for another try.
    if (ApplyBatchDate(*m_bills)) DtBox->setChecked(false);
}

bool TVQRecKonListViewDialog::ApplyBatchDate(TDataSet& bills)
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    QStringList lines;
    // Builds one line per bill, kind number and bill number parted by a tab, such as K1, tab,
    // 0001. The kind goes by BlKindNo, not by the name shown in the list, and the walk leaves the
    // dataset at its end.
    for (bills.First(); !bills.Eof(); bills.Next())
        lines << bills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() + u'\t' + bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const DateTime day = DateTime::fromQDate(BatchDt->date());
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("ChangeBillDates;1"),
                             {{QStringLiteral("@Bills"), Variant(lines.join(u'\n'))}, {QStringLiteral("@NewDate"), Variant(day)}});
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("批量修改业务日期成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::ledger
