/*
 * Asks when the service began and ended and returns the answer in Times. FormShow copies the
 * caller's values into the editors, so Times has to be set before the dialog is shown. Confirm
 * writes them back and closes with mrOk once both dates are there; until then Times keeps what the
 * caller gave.
 */
#include "modules/projects/demands/TTDF005_4Form.h"

#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTimeEdit>

namespace orvia::modules::projects {

namespace {

std::optional<DateTime> dayOf(const TDateEdit* edit)
{
    if (edit->isEmpty()) return std::nullopt;
    return DateTime::fromQDate(edit->date());
}

// The day is the zero day of OLE date values, so the result is a bare time of day: 12:00 is stored
// as 0.5. Seconds are set to zero.
DateTime timeOf(const QTimeEdit* edit)
{
    const QTime t = edit->time();
    return DateTime::fromParts(1899, 12, 30, t.hour(), t.minute(), 0);
}

} // namespace

TTDF005_4Form::TTDF005_4Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TDF005_4Form"));
    setWindowTitle(QStringLiteral("结案时间确认"));
    auto* rows = new QFormLayout(ClientArea());
    const auto date = [this](const char* name) {
        auto* edit = new TDateEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return edit;
    };
    const auto time = [this](const char* name) {
        auto* edit = new QTimeEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        return edit;
    };
    m_startDate = date("dtpStartDt");
    m_startTime = time("dtpStartTime");
    m_endDate = date("dtpEndDt");
    m_endTime = time("dtpEndTime");
    rows->addRow(QStringLiteral("开始日期:"), m_startDate);
    rows->addRow(QStringLiteral("开始时间:"), m_startTime);
    rows->addRow(QStringLiteral("结束日期:"), m_endDate);
    rows->addRow(QStringLiteral("结束时间:"), m_endTime);
    QPushButton* ok = AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize(QPoint(300, 200));
}

void TTDF005_4Form::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
    // A date without a value is shown as empty, not as some default day, so Confirm can still ask
    // for it.
    const auto showDay = [](TDateEdit* edit, const std::optional<DateTime>& v) {
        if (v) edit->setDate(v->date());
        else edit->clearDate();
    };
    showDay(m_startDate, Times.startDt);
    showDay(m_endDate, Times.endDt);
    // A QTimeEdit has no empty state, so a time that was not given appears as 00:00 and is
    // returned as such.
    m_startTime->setTime(Times.startTime ? Times.startTime->time() : QTime(0, 0));
    m_endTime->setTime(Times.endTime ? Times.endTime->time() : QTime(0, 0));
}

void TTDF005_4Form::Confirm()
{
    if (m_startDate->isEmpty()) {
        ShowMessage(QStringLiteral("请确认开始日期！"));
        return;
    }
    if (m_endDate->isEmpty()) {
        ShowMessage(QStringLiteral("请确认结束日期！"));
        return;
    }
    // All four values are replaced together, after both checks, so a refused confirmation leaves
    // none of them half changed.
    Times = {dayOf(m_startDate), timeOf(m_startTime), dayOf(m_endDate), timeOf(m_endTime)};
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
