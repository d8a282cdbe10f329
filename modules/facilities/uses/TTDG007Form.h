#pragma once
// "设施使用登记单": use bills lending use numbers of facilities to employees,
// registered by the operator on the server's day, each row from its lending
// day (the first of the month unless typed). The returns of a bill's uses
// ("还入") are registered on a day no earlier than their lending, by use
// number or by facility; a facility's numbers not lent under the bill are
// left as they are.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/facilities/bills/FacilityBillQuery.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace orvia {
class TDateEdit;
class TGridColumnAutoFit;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

class QLineEdit;

namespace orvia::modules::facilities {

class TTDG007Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG007Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Returns the uses of the listed use numbers (or, by facility, of every
    // number of the listed facilities, stopped ones too: a number stopped
    // while lent comes back) under the current bill on the day; an empty
    // text, else the refusal shown.
    QString ReturnUses(const QStringList& numbers, const QDate& on);
    QString ReturnFacilities(const QStringList& facilities, const QDate& on);

    // "一人一设施" (1), "一人多设施" (2), "多人多设施" (3): a new registration in the use registration dialog,
    // then the list read again on the new bill.
    void Register(int mode);
    // "修改登记": the current bill in the dialog, in the mode its rows make.
    void EditInDialog();
    // Runs the registration dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runDialog;

    // The query panel: a bill number alone, else the registrars, the registration days and a facility's name.
    QLineEdit* QBlNo() const { return m_query->BlNo(); }
    TvqLookUpComboBox2* QRegManNo() const { return m_query->RegManNo(); }
    TDateEdit* QRegDtFrom() const { return m_query->RegDtFrom(); }
    TDateEdit* QRegDtTo() const { return m_query->RegDtTo(); }
    QLineEdit* QEstablishmentName() const { return m_query->EstablishmentName(); }
    // Lists the bills of the panel's conditions; an empty text, else the refusal shown.
    QString QueryByPanel() { return m_query->Run(*this); }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetStartCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitGridAutoFit(TGridColumnAutoFit& fit) override;

private:
    bool m_shown = false;
    std::unique_ptr<FacilityBillQuery> m_query;
    Event<TDataSet&>::Connection m_lineNew;
};

} // namespace orvia::modules::facilities
