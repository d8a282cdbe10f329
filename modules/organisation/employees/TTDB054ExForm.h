#pragma once
// The input controls of an employee's personal data (sex, native place,
// nation, birth date, date of entry, memo): a panel the employee forms move
// into their own, fill from the employee's row, enable by their state and
// read back when the employee is saved. It reads and writes no data itself.

#include "framework/forms/TvqRootForm.h"
#include "platform/core/DateTime.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::organisation {

struct TPersonalValues {
    QString sex, nativePlace, memo;
    DateTime accessionTime, birthDt; // zero: none
    QString nationText, nationNo, nativePlaceText;
};

class TTDB054ExForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDB054ExForm(QWidget* parent = nullptr);

    static constexpr int MemoLength = 4000;

    // Empty texts and zero dates clear the controls.
    void SetPersonalValues(const QString& sex, const QString& nativePlace, const QString& memo, const DateTime& accessionTime,
                           const DateTime& birthDt, const QString& nationNo);
    TPersonalValues GetPersonalValues() const;
    void SetPersonalEditable(bool editable);
    // Offers only the areas without sub-areas.
    void NativePlaceEnter();

    QWidget* Panel1 = nullptr;
    TvqLookUpComboBox2* Sex = nullptr;
    TvqLookUpComboBox2* NativePlace = nullptr;
    TvqLookUpComboBox2* NationNo = nullptr;
    TDateEdit* BirthDt = nullptr;
    TDateEdit* AccessionTime = nullptr;
    QPlainTextEdit* EditMemo = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvia::modules::organisation
