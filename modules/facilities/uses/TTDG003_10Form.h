#pragma once
// "设施使用登记": use numbers lent to employees in one go: one employee with
// one number (one-to-one), one employee with several numbers (one-to-many),
// or pairs of employees and numbers in the order they were picked
// (many-to-many); an existing use bill edited in the same way; and
// "设施还入登记": the numbers of one use bill returned on a day. The dialog
// writes through the use bill's own form and rule, so a number another user
// lent meanwhile, or a returned row an edit would change, refuses the whole
// save; a refused save keeps the dialog open with what was typed.

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqDialog.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::facilities {

class TTDG007Form;
class TTDG003_8Form;
class TTDG003_9Form;

class TTDG003_10Form : public TvqDialog {
    Q_OBJECT
public:
    enum Mode { OneToOne = 1, OneToMul = 2, MulToMul = 3 };
    // A line of the grid: a use number and, in many-to-many, its employee.
    struct UseLine {
        QString usedNoNo, facilityNo, clsName, name, userNo, empNm, gh;
        QDate start;
    };

    explicit TTDG003_10Form(TvqDM& dm, QWidget* parent = nullptr);
    ~TTDG003_10Form() override;

    // The mode a stored bill is edited in: one row one-to-one, one employee one-to-many, else many-to-many.
    static int ModeOfBill(TADOConnection& connection, const QString& billNo);

    // Mode and action: "new" draws a bill number, "edit" loads EditBlNo, "stop" lays out a return.
    void SetRegMode(int mode, const QString& action);
    QString EditBlNo;
    // One-to-one: the number preset (the desk's current row).
    void PresetUseNumber(const QString& usedNoNo);
    // One-to-many and many-to-many: the free, enabled numbers of the listed facilities; false when there is none.
    bool LoadFreeUseNumbers(const QStringList& facilities);
    // A return: the bill's uses of the listed numbers (kind 1) or facilities (kind 2).
    bool LoadUsesToReturn(const QString& billNo, const QStringList& keys, int kind);
    // "选择设施" and "选择使用人": the picker, filled with the grid's rows, run; its choice paired with the grid's rows by position.
    void SelectFacilities();
    void SelectEmployees();
    // "确定" / "还入": checks and saves; an empty text, else the refusal shown (the dialog stays open).
    QString Post();

    int RegMode() const { return m_mode; }
    const QString& RegAction() const { return m_action; }
    const std::vector<UseLine>& Lines() const { return m_lines; }
    QLineEdit* BlNo() const { return m_billNo; }
    QLineEdit* BlKindName() const { return m_kind; }
    TvqLookUpComboBox2* RegManNo() const { return m_registrar; }
    TDateEdit* RegDt() const { return m_registered; }
    TvqLookUpComboBox2* UsedManNo() const { return m_user; }
    TvqLookUpComboBox2* UsedNoNo() const { return m_number; }
    // One-to-one, a kind without use numbers: the facility, whose single number the use takes.
    TvqLookUpComboBox2* EMentName() const { return m_facility; }
    TDateEdit* StartDt() const { return m_start; }
    TDateEdit* EndDt() const { return m_end; }
    QLineEdit* Memo() const { return m_memo; }
    QPushButton* PostButton() const { return m_post; }
    QTreeWidget* Grid() const { return m_grid; }
    // Runs the pickers (tests answer them); none: shown modally.
    std::function<int(TvqDialog&)> runPicker;

private:
    TTDG007Form& bills();
    QString refuse(const QString& text);
    void readLines(const QString& sql, const bills::SqlArgs& args);
    void showLines();
    void showRow(QWidget* control, bool shown);
    void showBillHead(const QString& billNo);
    // Shows the number or, for a facility of a kind without use numbers, the facility.
    void showNumberOrFacility();
    QString check();
    QString postBill();
    QString postReturn();
    int runDialog(TvqDialog& dialog);

    TvqDM& m_dm;
    int m_mode = OneToOne;
    QString m_action = QStringLiteral("new");
    QString m_returnBill;
    std::vector<UseLine> m_lines;
    std::unique_ptr<TTDG007Form> m_bills;
    std::unique_ptr<TTDG003_8Form> m_facilityPicker;
    std::unique_ptr<TTDG003_9Form> m_employeePicker;
    QLineEdit *m_billNo = nullptr, *m_kind = nullptr, *m_memo = nullptr;
    TvqLookUpComboBox2 *m_registrar = nullptr, *m_user = nullptr, *m_number = nullptr, *m_facility = nullptr;
    TDateEdit *m_registered = nullptr, *m_start = nullptr, *m_end = nullptr;
    QTreeWidget* m_grid = nullptr;
    QPushButton *m_post = nullptr, *m_pickFacilities = nullptr, *m_pickEmployees = nullptr;
};

} // namespace orvia::modules::facilities
