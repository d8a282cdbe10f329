#pragma once
// "设施使用登记": use numbers lent to employees in one go, one employee with
// one number (one-to-one) or with the free numbers of the chosen facilities
// (one-to-many), and "设施还入登记": the numbers of one use bill returned on a
// day. The dialog writes through the use bill's own form and rule, so a
// number another user lent meanwhile refuses the whole registration; a
// refused save keeps the dialog open with what was typed.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {
class TDataSource;
class TDateEdit;
class TDBGrid;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::facilities {

class TTDG007Form;

class TTDG003_10Form : public TvqDialog {
    Q_OBJECT
public:
    enum Mode { OneToOne = 1, OneToMul = 2, MulToMul = 3 };
    explicit TTDG003_10Form(TvqDM& dm, QWidget* parent = nullptr);
    ~TTDG003_10Form() override;

    // Mode and action ("new", or "stop" for a return); a new registration draws its bill number.
    void SetRegMode(int mode, const QString& action);
    // One-to-one: the number preset (the desk's current row).
    void PresetUseNumber(const QString& usedNoNo);
    // One-to-many: the free, enabled numbers of the listed facilities; false when there is none.
    bool LoadFreeUseNumbers(const QStringList& facilities);
    // A return: the bill's uses of the listed numbers (kind 1) or facilities (kind 2).
    bool LoadUsesToReturn(const QString& billNo, const QStringList& keys, int kind);
    // "确定" / "还入": checks and saves; an empty text, else the refusal shown (the dialog stays open).
    QString Post();

    int RegMode() const { return m_mode; }
    const QString& RegAction() const { return m_action; }
    QLineEdit* BlNo() const { return m_billNo; }
    TvqLookUpComboBox2* UsedManNo() const { return m_user; }
    TvqLookUpComboBox2* UsedNoNo() const { return m_number; }
    TDateEdit* StartDt() const { return m_start; }
    TDateEdit* EndDt() const { return m_end; }
    QLineEdit* Memo() const { return m_memo; }
    QPushButton* PostButton() const { return m_post; }
    TADODataSet Rows;

private:
    TTDG007Form& bills();
    QString refuse(const QString& text);
    void openRows(const QString& sql, const QStringList& keys, const QString& bill = {});
    QString postNew();
    QString postReturn();

    TvqDM& m_dm;
    int m_mode = OneToOne;
    QString m_action = QStringLiteral("new");
    QString m_returnBill;
    QStringList m_returnNumbers;
    std::unique_ptr<TTDG007Form> m_bills;
    QLineEdit *m_billNo = nullptr, *m_memo = nullptr;
    TvqLookUpComboBox2 *m_user = nullptr, *m_number = nullptr;
    TDateEdit *m_start = nullptr, *m_end = nullptr;
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
    QPushButton* m_post = nullptr;
};

} // namespace orvia::modules::facilities
