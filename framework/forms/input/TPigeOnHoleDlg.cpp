/*
 * Shows a filing time, a person and a remark for editing and hands the three values back to the
 * caller. The constructor builds the fields and fills the person list from the database at once,
 * so the connection must be usable by then. SetValues may add to that list, and the getters read
 * straight from the widgets. Nothing is written to the database here: the caller reads the values
 * after the dialog ended with mrOk, which only Confirm sets.
 */
#include "framework/forms/input/TPigeOnHoleDlg.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia {

TPigeOnHoleDlg::TPigeOnHoleDlg(TADOConnection& connection, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PigeOnHoleDlg"));
    setWindowTitle(QStringLiteral("归档录入窗"));
    auto* layout = new QFormLayout(ClientArea());
    m_time = new QDateTimeEdit(ClientArea());
    m_time->setObjectName(QStringLiteral("PigeOnHoleTime"));
    m_time->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_time->setCalendarPopup(true);
    // The earliest time stands for none and shows as a blank.
    m_time->setMinimumDateTime(DateTime().toQDateTime(Qt::UTC));
    m_time->setSpecialValueText(QStringLiteral(" "));
    layout->addRow(new QLabel(QStringLiteral("归档时间:"), ClientArea()), m_time);
    m_man = new QComboBox(ClientArea());
    m_man->setObjectName(QStringLiteral("PigeOnHoleManNo"));
    layout->addRow(new QLabel(QStringLiteral("归档人:"), ClientArea()), m_man);
    m_memo = new QPlainTextEdit(ClientArea());
    m_memo->setTabChangesFocus(true);
    m_memo->setObjectName(QStringLiteral("Memo"));
    layout->addRow(new QLabel(QStringLiteral("备注:"), ClientArea()), m_memo);

    TADODataSet emps;
    emps.SetConnection(&connection);
    emps.SetCommandText(QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"));
    emps.Open();
    // The text shows number and name, but the item data is the number alone. SetValues searches by
    // that data and EmpNo returns it.
    for (emps.First(); !emps.Eof(); emps.Next())
        m_man->addItem(emps.FieldByName(QStringLiteral("EmpNo")).AsString() + u' ' +
                           emps.FieldByName(QStringLiteral("EmpNm")).AsString(),
                       emps.FieldByName(QStringLiteral("EmpNo")).AsString());

    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    QPushButton* cancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });
}

void TPigeOnHoleDlg::SetValues(const DateTime& time, const QString& empNo, const QString& memo)
{
    m_time->setDateTime(time.toQDateTime(Qt::UTC));
    int at = m_man->findData(empNo);
    // A number missing from the table gets an entry of its own, so an existing record keeps its
    // person when confirmed again. An empty number that is not listed leaves the index at -1,
    // which clears the selection.
    if (at < 0 && !empNo.isEmpty()) {
        m_man->addItem(empNo, empNo);
        at = m_man->count() - 1;
    }
    m_man->setCurrentIndex(at);
    m_memo->setPlainText(memo);
}

DateTime TPigeOnHoleDlg::Time() const
{
    QDateTime t = m_time->dateTime();
    // setTimeSpec changes the label and not the clock reading: 08:30 in the editor is still 08:30
    // in UTC, whatever the local zone.
    t.setTimeSpec(Qt::UTC);
    return DateTime::fromQDateTime(t);
}

QString TPigeOnHoleDlg::EmpNo() const { return m_man->currentIndex() < 0 ? QString() : m_man->currentData().toString(); }
QString TPigeOnHoleDlg::Memo() const { return m_memo->toPlainText(); }

void TPigeOnHoleDlg::Confirm()
{
    // The time is tested first, so with both fields empty only the time is reported. A person
    // number made of blanks counts as empty.
    const QString refusal = m_time->dateTime() <= m_time->minimumDateTime() ? QStringLiteral("归档时间不能为空!")
                            : EmpNo().trimmed().isEmpty()                    ? QStringLiteral("归档人不能为空!")
                                                                             : QString();
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
    close();
}

} // namespace orvia
