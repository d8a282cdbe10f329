#pragma once
// The employees' personal records (grades, work and education history,
// titles, duties, home addresses, social relations, rewards and
// punishments, basic information): each a code table of one employee field, a list view with
// the names, an entry whose listed fields are required on append and modify,
// and a number drawn from the counter of its module code. One form serves
// them all; a member is a row of the table below and a heir that names it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QButtonGroup;
class QDateEdit;
class QLineEdit;

namespace orvia {
class TGridColumnAutoFit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::organisation {

// How a field of the entry is edited.
enum class TRecordControl { Text, Lookup, Date, Check, Choice };

struct TRecordEntryField {
    const char* field;
    const char* caption;
    TRecordControl control = TRecordControl::Text;
    const char* lookup = nullptr; // the dispatch code of a lookup, or a choice's items ("男\t1|女\t0")
};

struct TPersonRecordKind {
    const char* code;     // module code = table = counter key
    const char* caption;
    const char* empField; // EmpNo or ManNo
    const char* view;     // the list
    const char* written;
    const char* required;
    const char* todayField = nullptr; // set to the server's day on a new record
    bool newInUse = false;            // a new record is in use
    std::vector<TRecordEntryField> entry;
};

const std::vector<TPersonRecordKind>& PersonRecordKinds();
const TPersonRecordKind* FindPersonRecordKind(QStringView code);

class TPersonRecordForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TPersonRecordForm(const TPersonRecordKind& kind, QWidget* parent);
    static TBillFormDescriptor Describe(const TPersonRecordKind& kind);
    const TPersonRecordKind& Kind() const { return m_kind; }

    // The reward form's query panel (null in the others).
    TvqLookUpComboBox2* QEmpNo = nullptr;
    TvqLookUpComboBox2* QAwardPunishClsNo = nullptr;
    QLineEdit* QAwardPunishText = nullptr;
    QLineEdit* QAwardPunishCause = nullptr;
    QDateEdit* TimeFrom = nullptr;
    QDateEdit* TimeTo = nullptr;
    QButtonGroup* QIfAward = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QString::fromLatin1(m_kind.view); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    void makeRewardConditions();
    const TPersonRecordKind& m_kind;
    // The list's columns fit their titles and contents after each open.
    TGridColumnAutoFit* m_fitter = nullptr;
};

} // namespace orvia::modules::organisation
