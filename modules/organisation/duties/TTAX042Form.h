#pragma once
// "职责承担人登记": the holder registrations, one a duty, each a duty, an
// employee and the time of the assignment (the server's time on a new one).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::organisation {

class TTAX042Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX042Form(QWidget* parent = nullptr);

    QLineEdit* QRegNo = nullptr;

protected:
    QString GetViewName() override { return QStringLiteral("VAX042"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAX040_DutyMan")}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
};

} // namespace orvia::modules::organisation
