#pragma once
// "公式设置窗": one measured pay formula edited as its kind, its sub-kind
// (unit price or percentage) and, for the range kinds, its ranges one after
// the other from 0, the last one open ("大于"). Only the last range is
// deleted; the formula is written by the caller once it is complete.

#include "modules/payroll/performance/MeasuredPayFormula.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTce015_SetExpressForm : public QDialog {
    Q_OBJECT
public:
    TTce015_SetExpressForm(TADOConnection& connection, QWidget* parent = nullptr);

    QComboBox* Kinds = nullptr;
    QRadioButton *ByPrice = nullptr, *ByRatio = nullptr;
    QLineEdit* Rate = nullptr; // kind "1"
    QTableWidget* Ranges = nullptr;
    QCheckBox* ContinueAdd = nullptr; // "连续新增"

    // Shows the stored formula.
    void LoadFormula(const QString& kind, const QString& text);
    // "新增": a range from the last upper bound (0 at first) up to `high` (none: open); the refusal, empty when added.
    QString AddRange(const QString& high, const QString& value);
    // "修改": the range's upper bound (the open top keeps none: its value only) and value; the next
    // range then starts at the new bound. The refusal, empty when changed.
    QString EditRange(int row, const QString& high, const QString& value);
    // "删除": the last range.
    QString DeleteLastRange();
    // "删除" of the range of the row: only the last one goes, after the user agrees.
    QString DeleteRange(int row);
    // The formula as typed, or the refusal that stops its saving.
    std::optional<MeasuredPayFormula> Formula(QString& refusal) const;
    // "确定": accepted with a complete formula; the refusal is shown otherwise.
    void Post();
    // Browse mode ("公式浏览窗"): the formula shown read-only, "修改" switches to editing for good.
    void SetBrowse(bool browse);
    bool Browsing() const { return m_browsing; }
    QPushButton *OkButton = nullptr, *CancelButton = nullptr, *EditButton = nullptr;

private:
    void showKind();
    Currency lowOfNext() const;
    QString valueRefusal(const QString& value) const;
    void setBounds(int row, Currency low, std::optional<Currency> high);
    bool closed() const;
    bool m_browsing = false;
    QWidget* m_rangeButtons = nullptr;
};

} // namespace orvia::modules::payroll
