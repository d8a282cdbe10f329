#pragma once
// "绩效收入登记": the measured values of a date range and assessment type,
// all of them or those no income bill holds yet; the values the user ticks
// are priced, each employee's summed, and open as an income registration
// bill, which claims them when it is saved.

#include "framework/forms/TvqRootForm.h"

#include <QList>
#include <QPointer>

class QComboBox;
class QTableWidget;

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::payroll {

class TTCE001Form;

class TTCE013_IncomeRegFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE013_IncomeRegFrm(QWidget* parent = nullptr);

    TDateEdit *DtFrom = nullptr, *DtTo = nullptr;
    QComboBox* QAssessTypeNo = nullptr;
    QTableWidget* Rows = nullptr;
    QList<QPointer<TTCE001Form>> IncomeForms;

    // "查询" (every value) and "未登记查询" (the values no income bill holds); false when refused.
    bool Query(bool unregisteredOnly);
    // Ticks the listed value of the TCE013 ID.
    void Tick(const QString& id, bool ticked = true);
    QStringList TickedIds() const;
    // "收入登记": the ticked values priced into a new income bill.
    void IncomeReg();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void loadTypes();
};

} // namespace orvia::modules::payroll
