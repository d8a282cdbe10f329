/*
 * Edits or shows one reminder. The constructor builds the controls, preselects the operator and,
 * for a non-zero id, loads the stored row over those defaults. followRepeat keeps the short
 * message and cycle controls in step with the repeat box and the edit mode, so changes to either
 * must go through it. Save gathers the controls into a DocReminder and adds or updates it; the id
 * of an added one stays in m_id, so a further Save updates the same reminder.
 */
#include "modules/documents/forms/TTAX062_EditForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace orvia::modules::documents {

TTAX062_EditForm::TTAX062_EditForm(TADOConnection& connection, const QString& docId, qint64 id, const QString& operatorNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_docId(docId), m_id(id)
{
    setObjectName(QStringLiteral("TAX062_EditForm"));
    setCaption(QStringLiteral("文档提醒 编辑窗"));
    resize(420, 360);
    auto* form = new QFormLayout(ClientArea());
    RemindManBox = new QComboBox(ClientArea());
    auto emps = bills::openRows(connection, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpNo"));
    // The name is shown and the trimmed number is kept as item data, which is what findData and
    // Save work with.
    for (emps->First(); !emps->Eof(); emps->Next()) RemindManBox->addItem(emps->Fields(1).AsString(), emps->Fields(0).AsString().trimmed());
    StartDtEdit = new QDateEdit(BusinessClock::today().date(), ClientArea());
    StartDtEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    RemindTimeEdit = new QTimeEdit(ClientArea());
    RemindTimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    RemindTextEdit = new QLineEdit(ClientArea());
    RemindTextEdit->setMaxLength(500);
    RepeatBox = new QCheckBox(ClientArea());
    RepeatBox->setToolTip(QStringLiteral("设置了重复提醒后不能设置短信提醒"));
    SmsBox = new QCheckBox(ClientArea());
    CycleKindBox = new QComboBox(ClientArea());
    CycleKindBox->addItems(DocReminderCycleCaptions());
    CycleEvery = new QSpinBox(ClientArea());
    CycleEvery->setRange(1, 999);
    CycleOn = new QSpinBox(ClientArea());
    // 0 is allowed because CycleText writes 0 here for the first cycle kind.
    CycleOn->setRange(0, 31);
    auto* cycle = new QHBoxLayout;
    cycle->addWidget(CycleKindBox);
    cycle->addWidget(CycleEvery);
    cycle->addWidget(CycleOn);
    EndBox = new QCheckBox(QStringLiteral("结束日期:"), ClientArea());
    EndDtEdit = new QDateEdit(BusinessClock::today().date(), ClientArea());
    EndDtEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* end = new QHBoxLayout;
    end->addWidget(EndBox);
    end->addWidget(EndDtEdit);
    form->addRow(QStringLiteral("提醒人:"), RemindManBox);
    form->addRow(QStringLiteral("提醒日期:"), StartDtEdit);
    form->addRow(QStringLiteral("提醒时间:"), RemindTimeEdit);
    form->addRow(QStringLiteral("提醒内容:"), RemindTextEdit);
    form->addRow(QStringLiteral("重复提醒:"), RepeatBox);
    form->addRow(QStringLiteral("短信提醒:"), SmsBox);
    form->addRow(QStringLiteral("周期:"), cycle);
    form->addRow(QString(), end);
    // Connected before the stored row is loaded, so ticking the box during loading already runs
    // followRepeat.
    connect(RepeatBox, &QCheckBox::toggled, this, [this] { followRepeat(); });
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    // findData gives -1 for an operator who is not in the list; the first employee is chosen then.
    RemindManBox->setCurrentIndex(std::max(0, RemindManBox->findData(operatorNo)));
    if (id) {
        auto row = bills::openRows(connection, QStringLiteral("SELECT RemindManNo, RemindText, RemindMeans, RepeatCyc, StartDt, RemindTime, EndDt FROM TAX062 WHERE ID = :Id"),
                                   {{QStringLiteral("Id"), Variant(id)}});
        if (!row->IsEmpty()) {
            RemindManBox->setCurrentIndex(std::max(0, RemindManBox->findData(row->Fields(0).AsString().trimmed())));
            RemindTextEdit->setText(row->Fields(1).AsString());
            // The commas around the text make the test match a whole item: "1,2" becomes ",1,2,"
            // and matches, "12" becomes ",12," and does not.
            SmsBox->setChecked(QString(u',' + row->Fields(2).AsString() + u',').contains(QStringLiteral(",2,")));
            const QStringList items = row->Fields(3).AsString().split(u',');
            // A cycle has three parts: "2,1,5" selects the second kind, every 1, on 5. An empty
            // text splits into a single part and leaves the reminder without repeat.
            if (items.size() > 2) {
                RepeatBox->setChecked(true);
                // Stored kinds count from 1, the box from 0. A text that is no number reads as 0
                // and is held at the first entry.
                CycleKindBox->setCurrentIndex(std::clamp(items[0].toInt() - 1, 0, 3));
                CycleEvery->setValue(items[1].toInt());
                CycleOn->setValue(items[2].toInt());
            }
            if (!row->Fields(4).IsNull()) StartDtEdit->setDate(row->Fields(4).AsDateTime().date());
            if (!row->Fields(5).IsNull()) RemindTimeEdit->setTime(row->Fields(5).AsDateTime().time());
            if (!row->Fields(6).IsNull()) {
                EndBox->setChecked(true);
                EndDtEdit->setDate(row->Fields(6).AsDateTime().date());
            }
        }
    }
    // The toggled signal comes only with a change, so a reminder that does not repeat needs this
    // call to disable its cycle controls.
    followRepeat();
}

// A repeating reminder sends no short message.
void TTAX062_EditForm::followRepeat()
{
    const bool on = RepeatBox->isChecked();
    // Unticked as well as disabled, since Save reads the tick and not whether the box is enabled.
    if (on) SmsBox->setChecked(false);
    SmsBox->setEnabled(!on && m_editing);
    for (QWidget* w : std::initializer_list<QWidget*>{CycleKindBox, CycleEvery, CycleOn, EndBox, EndDtEdit}) w->setEnabled(on && m_editing);
}

// Only mode 1 allows editing. m_editing has to be set before followRepeat, which combines it with
// the repeat box.
void TTAX062_EditForm::SetEditMode(int mode)
{
    m_editing = mode == 1;
    BtnOK->setVisible(m_editing);
    for (QWidget* w : std::initializer_list<QWidget*>{RemindManBox, StartDtEdit, RemindTimeEdit, RemindTextEdit, RepeatBox}) w->setEnabled(m_editing);
    followRepeat();
}

QString TTAX062_EditForm::CycleText() const
{
    if (!RepeatBox->isChecked()) return {};
    const int kind = CycleKindBox->currentIndex() + 1;
    // For the first kind the third part is fixed at 0: every 3 with 5 in the last box gives
    // "1,3,0", while the second kind gives "2,3,5".
    return QStringLiteral("%1,%2,%3").arg(kind).arg(CycleEvery->value()).arg(kind == 1 ? 0 : CycleOn->value());
}

bool TTAX062_EditForm::Save()
{
    if (!m_editing) return false;
    DocReminder r;
    r.remindManNo = RemindManBox->currentData().toString();
    r.remindText = RemindTextEdit->text().trimmed();
    // Item 1 is written in both cases; the short message adds item 2, which the constructor looks
    // for when loading.
    r.remindMeans = SmsBox->isChecked() ? QStringLiteral("1,2") : QStringLiteral("1");
    r.repeatCyc = CycleText();
    r.startDt = DateTime::fromQDate(StartDtEdit->date());
    const QTime t = RemindTimeEdit->time();
    // Only hour and minute count. The date part is 1899-12-30, day zero of the OLE date format, so
    // the value is a bare time.
    r.remindTime = DateTime::fromParts(1899, 12, 30, t.hour(), t.minute(), 0);
    // An end date left in the editor is dropped unless both the repeat box and the end box are
    // ticked.
    if (RepeatBox->isChecked() && EndBox->isChecked()) r.endDt = DateTime::fromQDate(EndDtEdit->date());
    const QDateTime at(StartDtEdit->date(), QTime(t.hour(), t.minute()), Qt::UTC);
    // Asked only for a single reminder, as a repeating one may well have begun in the past. Any
    // answer but Yes returns false and keeps the dialog open.
    if (!RepeatBox->isChecked() && at < BusinessClock::now().toQDateTime(Qt::UTC) &&
        messageBox(this, QStringLiteral("提醒日期小于当前日期，是否继续保存？"), captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    try {
        // If adding throws, m_id is still 0, so a second try adds again and does not update.
        if (m_id)
            UpdateDocReminder(m_connection, m_id, r);
        else
            m_id = AddDocReminder(m_connection, m_docId, r);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::documents
