/*
 * Lets the user choose who may read a document and whether reading is compulsory. The constructor
 * works out from the stored rows whether employees or departments were named, fills the list for
 * that range and ticks the stored numbers. From then on the widgets hold the whole state: a change
 * of range refills the list through fill(), and Choice() reads the answer back from the ticks.
 * Nothing is saved here; the caller takes Choice() after the dialog closes.
 */
#include "modules/documents/forms/TReadManNoFrm.h"

#include "framework/data/bills/BillSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::documents {

TReadManNoFrm::TReadManNoFrm(TADOConnection& connection, const QString& docId, bool mustRead, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("ReadManNoFrm"));
    setCaption(QStringLiteral("设置查看人"));
    resize(360, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    RangeBox = new QComboBox(ClientArea());
    RangeBox->addItems({QStringLiteral("按人员"), QStringLiteral("按部门"), QStringLiteral("所有人")});
    head->addRow(QStringLiteral("查看范围"), RangeBox);
    layout->addLayout(head);
    Readers = new QListWidget(ClientArea());
    layout->addWidget(Readers, 1);
    MustReadBox = new QCheckBox(QStringLiteral("必须阅读"), ClientArea());
    MustReadBox->setChecked(mustRead);
    layout->addWidget(MustReadBox);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    // The document's own readers: the list they are in and who they are.
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ReadManNo, ReadDeptNo FROM TAM008 WHERE DocNo = :Id ORDER BY ID"),
                                {{QStringLiteral("Id"), Variant(docId)}});
    // One row with a department and no employee is enough to open on departments. Rows naming both
    // or neither are passed over, so stored rows never open the dialog on range 2.
    int range = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString man = rows->Fields(0).AsString().trimmed(), dept = rows->Fields(1).AsString().trimmed();
        if (man.isEmpty() && !dept.isEmpty()) {
            range = 1;
            m_stored << dept;
        } else if (!man.isEmpty() && dept.isEmpty()) {
            m_stored << man;
        }
    }
    connect(RangeBox, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    // The range goes first: Tick() only finds items already in the list, and fill() makes them all
    // unticked.
    SetRange(range);
    Tick(m_stored);
}

void TReadManNoFrm::SetRange(int range)
{
    RangeBox->setCurrentIndex(std::clamp(range, 0, 2));
    // Needed although the signal also calls fill(): Qt reports no change when the index stays the
    // same, as with range 0 at opening.
    fill();
}

void TReadManNoFrm::fill()
{
    // The old items go with their ticks, so switching from employees to departments and back
    // leaves nothing ticked.
    Readers->clear();
    const int range = RangeBox->currentIndex();
    Readers->setEnabled(range != 2);
    if (range == 2) return;
    auto rows = bills::openRows(m_connection, range == 1 ? QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath")
                                                         : QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(1).AsString(), Readers);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TReadManNoFrm::Tick(const QStringList& numbers)
{
    for (int i = 0; i < Readers->count(); ++i) {
        QListWidgetItem* item = Readers->item(i);
        if (numbers.contains(item->data(Qt::UserRole).toString())) item->setCheckState(Qt::Checked);
    }
}

ReadListChoice TReadManNoFrm::Choice() const
{
    ReadListChoice c;
    c.range = RangeBox->currentIndex();
    c.mustRead = MustReadBox->isChecked();
    // For everybody the list of numbers stays empty and the range alone carries the choice.
    if (c.range != 2)
        for (int i = 0; i < Readers->count(); ++i)
            if (Readers->item(i)->checkState() == Qt::Checked) c.list << Readers->item(i)->data(Qt::UserRole).toString();
    return c;
}

} // namespace orvia::modules::documents
