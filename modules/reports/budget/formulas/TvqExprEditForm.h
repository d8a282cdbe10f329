#pragma once
// "设置公式参数": the parameters of one get-data function of a cell formula,
// each with its value, and the stored call they make
// (code[DateType=0;key=value;...]); "设置参数值" edits one value by its type:
//
//   B yes/no ("是" 1, "否" 0)   D a date yyyy-mm-dd   C a text of the parameter's length
//   R codes of a code table ("|" between them, names shown joined by ",")
//   0 the period type "本月" 0, "上月" 1, "上年同月" 2 (key DateType)
//
// ComNo, BeginDate and EndDate are never offered: the report run sets them.

#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTreeWidget;

namespace orvia {
class TADOConnection;
class TvqDM;
}

namespace orvia::modules::budget {

struct FunctionParameter {
    QString key, caption, value, display;
    QString table, noField, nameField, type, parentField, pathField, startStateField, dispatch;
    int length = 0;
};

// The keys the report run gives every function itself.
QString GetHiddenParams();
// The value of the key in a ";" list of key=value items (keys compared exactly); nullopt when absent.
std::optional<QString> FindParamValue(const QString& items, const QString& key);
// The text a stored value shows (R: the names of the codes, in the order the table gives them).
QString GetValueDisplay(TvqDM* dm, const FunctionParameter& parameter, const QString& value);

class TvqSetParaValueForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqSetParaValueForm(QWidget* parent = nullptr);
    int Execute(const FunctionParameter& parameter);
    void ShowParameter(const FunctionParameter& parameter);
    QString GetValue() const;

    QLabel* Label1 = nullptr;
    QComboBox* YesNoBox = nullptr;
    QDateEdit* DateEdit = nullptr;
    QLineEdit* TextEdit = nullptr;
    QTreeWidget* TreeView = nullptr;
    QListWidget* ListBox = nullptr;
    QComboBox* PeriodBox = nullptr;

private:
    void fillTree(const FunctionParameter& p, const QStringList& chosen);
    void fillList(const FunctionParameter& p, const QStringList& chosen);
    FunctionParameter m_parameter;
};

class TvqExprEditForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqExprEditForm(QWidget* parent = nullptr);

    int Execute(const QString& reportNo, const QString& functionText);
    void LoadFunction(const QString& reportNo, const QString& functionText);
    QString GetFunctionText() const;
    // "选择公式": another allowed function of the report, every value starting empty.
    void actSelExprExecute();
    // "设置参数值" on the current row.
    void actSetParaValueExecute();

    const QString& Code() const { return m_code; }
    const QString& Name() const { return m_name; }
    const std::vector<FunctionParameter>& Rows() const { return m_rows; }

    // The choices (tests answer them): a function among the allowed codes,
    // and a value of a parameter; nothing when cancelled.
    std::function<std::optional<QString>(const QStringList& allowed, const QString& current)> chooseFunction;
    std::function<std::optional<QString>(const FunctionParameter&)> chooseValue;
    // Runs the dialog (tests answer it); empty: shown modally.
    std::function<int(TvqExprEditForm&)> runModal;

    QLabel* panExprNm = nullptr;
    QTableWidget* gridPara = nullptr;

protected:
    void FormCreate() override;

private:
    void showRows();
    QString m_report, m_code, m_name;
    std::vector<FunctionParameter> m_rows;
};

} // namespace orvia::modules::budget
