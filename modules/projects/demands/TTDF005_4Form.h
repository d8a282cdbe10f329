#pragma once
// "结案时间确认": when the service of a record being closed started and
// ended. The caller sets the four values and reads them back after OK; both
// dates are asked for, empty times are midnight.

#include "framework/forms/TvqDialog.h"
#include "modules/projects/demands/ServiceDemandClosing.h"

class QTimeEdit;

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::projects {

class TTDF005_4Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_4Form(QWidget* parent = nullptr);
    TCloseTimes Times;

    TDateEdit* StartDate() const { return m_startDate; }
    TDateEdit* EndDate() const { return m_endDate; }
    QTimeEdit* StartTime() const { return m_startTime; }
    QTimeEdit* EndTime() const { return m_endTime; }
    // "确定": the dates asked for, the values taken, the dialog closed with OK.
    void Confirm();

protected:
    void FormShow() override;

private:
    TDateEdit *m_startDate, *m_endDate;
    QTimeEdit *m_startTime, *m_endTime;
};

} // namespace orvia::modules::projects
