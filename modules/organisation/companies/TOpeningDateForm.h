#pragma once
// The opening-date forms of the companies, one per business area, and the
// tax-rate form: the companies with the area's date, "开账" to set or change
// it and "取消开账" to clear it, each refused while the server finds the area
// closed, holding business data or (by area) opening stock, balances or
// asset registrations. Every change is a save of exactly that column
// through the company rule, which asks the server again inside the save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::organisation {

class TTAF022Rule;

struct TOpeningDateMember {
    const char* code;    // TAF022_1 ... TAF022_8, the rule's kind
    const char* caption;
    const char* column;  // the date (or Taxrate)
    const char* label;
    const char* setCaption, *cancelCaption; // "开账" / "开帐"
};

const std::vector<TOpeningDateMember>& OpeningDateMembers();
// The message of a refusal of OpeningRefusal ("closed", "stock", "balances",
// "business") for a change or a cancel of an opening date.
QString OpeningRefusalText(const QString& reason, bool cancelling);
const TOpeningDateMember* FindOpeningDateMember(QStringView code);

class TOpeningDateForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TOpeningDateForm(const TOpeningDateMember& member, QWidget* parent);
    static TBillFormDescriptor Describe(const TOpeningDateMember& member);
    const TOpeningDateMember& Member() const { return m_member; }
    bool IsTaxRate() const;

    // "取消开账": the current company's date cleared after the checks and the operator's yes.
    void CancelOpening();
    TAction* ActCancelOpening = nullptr;
    QLineEdit *QComNm = nullptr, *QComCode = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF022"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF022"), QStringLiteral("TAF022_1")}; }
    TSqlCondition GetQueryCondition() const override;
    bool FormEditBefore() override;
    bool CheckBeforePost() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    TTAF022Rule* rule() const;
    // The refusal of the current company's date for a change or a cancel, shown; false when refused.
    bool mayChange(bool cancelling);
    const TOpeningDateMember& m_member;
};

} // namespace orvia::modules::organisation
